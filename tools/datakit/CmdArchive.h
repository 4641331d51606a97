#pragma once
// Data kit sub-commands on cache archives (".sca"). Each takes the arguments that follow
// its name and returns the exit status: 0, or 1 after one line on stderr.

// archive-list ARCHIVE: one line per entry: stored size, unpacked size, packing, name.
int CmdArchiveList(int argc, char** argv);
// archive-build DIR ARCHIVE [--level N] [--max-size N]: every file under DIR becomes an
// entry named "\sub\file"; level 0 stores raw, 1 to 5 packs with that LZ method when the
// block is not larger (default 1); files above max size are stored raw.
int CmdArchiveBuild(int argc, char** argv);
// archive-extract ARCHIVE DIR: writes every entry back as a file under DIR.
int CmdArchiveExtract(int argc, char** argv);
