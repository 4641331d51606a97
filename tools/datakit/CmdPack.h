#pragma once
// Sub-commands that write and read packed-file containers.

// pack IN OUT [--tag N] [--store]: packs the file IN into the container OUT with tag N
// (default 0x0401, engine data), compressed unless --store or unless that does not shrink it.
int CmdPack(int argc, char** argv);

// unpack IN OUT: checks the container IN and writes its data to OUT.
int CmdUnpack(int argc, char** argv);
