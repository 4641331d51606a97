#include "Vrek/Kernel/SDebug.h"

#include <cstdio>

// Placeholder start-up until the application shell lands: it proves the build and exits.
int VrekMain(int, char**) {
    std::fputs(EngineLogText(0), stdout);
    std::puts("The application shell is not built yet; see README.");
    return 0;
}
