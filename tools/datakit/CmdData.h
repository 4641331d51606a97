#pragma once
// The "data" command: writes a complete stand-in Data folder.

// data OUTDIR [--font FILE]: OUTDIR is the Data folder to write.
int CmdData(int argc, char** argv);
