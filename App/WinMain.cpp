#include "App/WinMain.h"

#include "App/AppLinks.h"
#include "App/GameApp.h"
#include "App/GameLink.h"
#include "Platform/App/PlatProcess.h"
#include "Platform/PlatPath.h"
#include "Sound/playsound.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Input/SCtrlMan.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SKernel.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include <new>

namespace {

plat::InstanceLock* g_instanceLock = nullptr;

struct ProgramObjects {
    SIOMan* io = nullptr;
    SRscMan* rsc = nullptr;
    SGpMan* gp = nullptr;
    SCtrlMan* ctrl = nullptr;
    SProc* game = nullptr;
    GameApp* app = nullptr;
};
ProgramObjects g_objects;

} // namespace

bool SingleInstanceLock() {
    // Taking the lock is the test: two programs started together cannot both pass it.
    if (g_instanceLock) return true;
    g_instanceLock = plat::AcquireInstanceLock(kInstanceMutexName);
    return g_instanceLock != nullptr;
}

void SingleInstanceRelease() {
    plat::ReleaseInstanceLock(g_instanceLock);
    g_instanceLock = nullptr;
}

bool EnterDataFolder(const char* programPath) {
    if (!plat::SetCurrentDirectory(plat::FolderOf(programPath))) return false;
    if (!plat::IsDirectory("Data")) plat::SetCurrentDirectory("..");
    return true;
}

bool CreateProgramObjects() {
    if (!KernelCreate()) return false;
    ProgramObjects& o = g_objects;
    if (!o.io) o.io = new (std::nothrow) SIOMan;
    if (!o.rsc) o.rsc = new (std::nothrow) SRscMan;
    if (!o.gp) o.gp = new (std::nothrow) SGpMan;
    if (!o.ctrl) o.ctrl = new (std::nothrow) SCtrlMan;
    if (!o.game) o.game = CreateGameRoot();
    if (!o.app) o.app = new (std::nothrow) GameApp;
    return o.io && o.rsc && o.gp && o.ctrl && o.game && o.app;
}

void DestroyProgramObjects() {
    ProgramObjects& o = g_objects;
    delete o.app;
    DestroyGameRoot();
    delete o.ctrl;
    delete o.gp;
    delete o.rsc;
    delete o.io;
    o = ProgramObjects{};
    KernelDestroy();
    ResetAppLinks();
}

static int32_t StartFailed(const char* text) {
    VREK_TRACE(text);
    return 1;
}

int32_t WinMain(void* instance, void*, const char*, int32_t) {
    if (!SingleInstanceLock()) return 0;
    WindowClientWidth = 480;
    WindowClientHeight = 640;
    EnterDataFolder(plat::GetModuleFileName().c_str());

    ProgramObjects& o = g_objects;
    GameApp& app = *o.app;
    AppGameLink& game = GetAppGameLink();
    if (game.loadSettings) game.loadSettings();
    const int32_t windowSize = game.windowSizeSetting ? *game.windowSizeSetting() : 0;
    if (windowSize >= 1 && windowSize <= 4) ApplyWindowSizeIndex(windowSize + 3);

    // A failure has shown its message already; without a window the kernel start fails.
    app.CreateAppWindow(instance);
    plat::Window* window = app.GetWindow();
    o.ctrl->SetInitArgs(DinputInitArgs{window, instance});

    SKernel* kernel = GetKernel();
    kernel->SetFocusFlag(app.HasFocusFlag());
    GpSetHost(&app);
    KernelSetSound({&SSoundStartup, &SSoundShutdown});
    // A start that fails (no window, no sound, no "Data\Zivarav4.TTF") says so and
    // ends with a failure status rather than a silent success.
    if (kernel->Start(window) < 0) return StartFailed("kernel start error");
    if (RegisterManager(o.io, 0) < 0) return StartFailed("manager start error");
    // The engine's image and model types register in the resource manager's INIT.
    InstallImageResource();
    InstallModelResource();
    if (RegisterManager(o.rsc, 0) < 0) return StartFailed("manager start error");
    if (RegisterManager(o.gp, 0) < 0) return StartFailed("manager start error");
    if (RegisterManager(o.ctrl, 0) < 0) return StartFailed("manager start error");
    kernel->AddStaticChild(KERNEL_LAYER_GAME, o.game, 0);

    app.SetFrameMoving(false);
    app.RunLoop();
    SingleInstanceRelease();
    return 0;
}
