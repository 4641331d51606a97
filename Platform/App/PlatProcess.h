#pragma once
// The running program: a machine-wide single-instance lock, the program file's path and
// the current folder.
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

} // namespace plat
