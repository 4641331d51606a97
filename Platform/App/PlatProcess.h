#pragma once
// The running program: a machine-wide single-instance lock, the program file's path, the
// current folder, how its freed memory goes back to the system and its shutdown privilege.
#include <string>

namespace plat {

// A lock named by a text, held by at most one process (and one holder) at a time: a
// file in the user's runtime folder (or the temporary folder) locked with flock, so the
// test and the taking are one step and a crashed holder frees it. Null when another
// holder has it or the lock file cannot be made; in the second case error (when given)
// names the file and the system's reason, in the first it is left empty.
struct InstanceLock;
InstanceLock* AcquireInstanceLock(const char* name, std::string* error = nullptr);
void ReleaseInstanceLock(InstanceLock* lock);
// The lock file used for a name (for messages and tests).
std::string InstanceLockPath(const char* name);

// The full path of the program file; empty when it cannot be read.
std::string GetModuleFileName();
// The folder part of a path (up to the last '/'); "." when it has none.
std::string FolderOf(const std::string& path);
bool SetCurrentDirectory(const std::string& path);
std::string GetCurrentDirectory();

// Large blocks (decoded pictures, texture levels) go back to the system as soon as they
// are freed, so the resident size follows what is in use. The C library would otherwise
// keep blocks up to the largest it has freed in its heap, where a freed picture's memory
// stays resident until something reuses it.
void ReturnLargeBlocksWhenFreed();

// Switches on the program's privilege to shut the machine down, as a program does before
// it powers the machine off, and reports whether the process token it adjusted could be
// closed afterwards. Always false here: this system keeps no privileges in a process token
// for a program to switch on, so there is no token to open, adjust or close.
bool EnableShutdownPrivilege();

} // namespace plat
