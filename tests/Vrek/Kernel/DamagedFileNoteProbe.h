#pragma once
// What tests do to the damage note beyond what the program asks of it: forget the files
// named so far, so that a test names its files as a fresh run would.
#include "Vrek/Kernel/DamagedFileNote.h"

class DamagedFileNoteProbe {
public:
    static void Reset() { DamagedFileNote::ForgetAll(); }
};
