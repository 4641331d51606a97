#pragma once
// The program's start-up and shutdown: one instance per user, the working folder beside
// the data, the settings, the window and device, the kernel with its managers and the
// root game process, the message loop, and the teardown in reverse order.
#include <cstdint>
#include <string>

// The name of the single-instance lock.
inline constexpr const char* kInstanceMutexName = "lixykakfmcanxv!!!";

// True when this is the first instance (the lock is now held); false when another holds it
// or the lock cannot be made, which SingleInstanceLockError then names (empty otherwise).
bool SingleInstanceLock();
const std::string& SingleInstanceLockError();
// Releases the lock taken by SingleInstanceLock.
void SingleInstanceRelease();

// Makes the program's folder the current directory, or its parent when the program's
// folder has no "Data"; false when the program's folder cannot be entered.
bool EnterDataFolder(const char* programPath);

// The program's objects, built in this order: kernel, I/O manager, resource manager,
// graphic manager, controller manager, the root game process, the application; destroyed
// in reverse. Create returns false when memory runs out.
bool CreateProgramObjects();
void DestroyProgramObjects();

// The entry: 0, also when another instance runs; 1 when the start fails (a box names the
// lock, the "Data" folder, the font or the sound when one of them is the cause). The
// instance handles and the command line are not used.
int32_t WinMain(void* instance, void* prevInstance, const char* commandLine, int32_t show);
