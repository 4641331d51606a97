#pragma once
// Data paths as the system opens them. Names in the data take '\' as separator and were
// written for a file system that ignores case; here both are settled at the boundary.
#include <string>

namespace plat {

// The path as the file system knows it: '\' becomes '/', and every component that does not
// exist under its exact name is matched against its folder's listing ignoring ASCII case
// (the exact name wins; among several case-insensitive matches the smallest name in byte
// order, so the result never depends on listing order). From the first component that
// matches nothing on, the rest is kept as given, so a file about to be created keeps the
// name it was asked for.
std::string ResolvePath(const char* path);

// The folder whose "Data" folder the program reads: programDir itself when it holds one,
// else its parent when that does; empty when neither has one. The folder name is matched
// like any data path component.
std::string FindDataBase(const char* programDir);

// True when path names an existing folder (after ResolvePath).
bool IsDirectory(const char* path);

} // namespace plat
