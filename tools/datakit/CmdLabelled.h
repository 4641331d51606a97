#pragma once
// The "labelled" command: lists the images of the stand-in Data that no table or painter
// draws, which still show a labelled panel or labelled boxes.

// labelled: one line an image, "LIST INDEX WIDTHxHEIGHT"; nothing when every image is drawn.
int CmdLabelled(int argc, char** argv);
