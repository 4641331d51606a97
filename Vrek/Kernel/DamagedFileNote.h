#pragma once
// A damaged file that the program plays on without, or plays only in part. The readers
// trace their own detail for the log; this gives a player's terminal one line naming the
// file, the first time each file is found, however often it is read again.

// Writes "damaged data, played on : <file>: <what>" on the debugger output (stderr) unless
// the file was named before (paths compared without regard to case or separator). True
// when the line was written. Safe from any thread.
bool NoteDamagedFile(const char* file, const char* what);

// The files named so far are kept for the whole run and never destroyed: a stream thread
// may still name a file while the program exits.
class DamagedFileNote {
    friend class DamagedFileNoteProbe;
    // Every file unnamed again.
    static void ForgetAll();
};
