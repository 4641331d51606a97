#pragma once
// Overlapped file reads: a read is started in one call and its end is seen by polling.
// The transfer is carried out by the first poll, which reports it finished; so a read
// started in one frame completes, at the earliest, in the next one, and runs the same way
// every time (no thread, no timing).
#include <cstdint>

namespace plat {

class OverlappedFile;

// Opens an existing file for reading (path as data paths are written, see ResolvePath);
// null when it cannot be opened.
OverlappedFile* OverlappedOpen(const char* path);

// Starts the read of size bytes from offset 0 into buffer; false when it could not be
// started (no file, no buffer, negative size, a read already started on this file). The
// buffer belongs to the read until OverlappedResult has reported it finished.
bool OverlappedRead(OverlappedFile* file, void* buffer, int32_t size);

// 1 when the read has finished, with *bytes the count transferred (fewer than asked when
// the file ended early; -1 on an I/O error); 0 while it is still running or when no read
// was started. wait true blocks until the read has finished.
int32_t OverlappedResult(OverlappedFile* file, int32_t* bytes, bool wait);

// Closes the file (a running read is waited for first). Null is ignored.
void OverlappedClose(OverlappedFile* file);

} // namespace plat
