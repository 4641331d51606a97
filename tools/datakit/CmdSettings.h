#pragma once
// The sub-command that writes a settings file, for runs that need a display mode of their
// own (the frame-rate measurement runs full screen and in a window).

// settings OUT [--window-size N]: writes the default settings to OUT, with WINDOW SIZE N
// (0 full screen, 1 to 4 windows) when given.
int CmdSettings(int argc, char** argv);
