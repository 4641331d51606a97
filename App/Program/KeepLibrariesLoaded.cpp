// Built into the program only for the AddressSanitizer build. The leak report is made at
// exit, after the GL driver and the other system libraries loaded at run time have been
// unloaded; their frames then have no module name, so the suppressions of the system
// libraries' own leaks (scripts/lsan.supp) no longer match and a run fails at random on
// leaks that are not ours. Nothing is unloaded before exit, so every frame keeps its name.
extern "C" int dlclose(void*) {
    return 0;
}
