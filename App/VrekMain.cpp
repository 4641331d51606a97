#include "App/GameApp.h"
#include "App/GameLink.h"
#include "App/HeadlessRun.h"
#include "App/WinMain.h"
#include "Platform/App/PlatProcess.h"

#include <cstdio>
#include <string>

// The program's entry behind main: the headless options, the program's objects, WinMain
// and the teardown. The command line is not used.
int VrekMain(int, char**) {
    plat::ReturnLargeBlocksWhenFreed();
    HeadlessOptions options;
    std::string error;
    if (!ReadHeadlessOptions(&options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!CreateProgramObjects()) {
        // Out of memory, or installs whose clash is traced above.
        std::fputs("the program's objects could not be built\n", stderr);
        return 1;
    }
    GameApp& app = *GetGameApp();
    InstallGameLinks(app);
    SetDebugMenuEntry(options.debugMenu);
    if (!InstallHeadlessRun(app, options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        DestroyProgramObjects();
        return 2;
    }
    const int result = WinMain(nullptr, nullptr, "", 1);
    DestroyProgramObjects();
    return result;
}
