#include "App/WinMain.h"

#include "App/GameApp.h"
#include "App/GameLink.h"
#include "Platform/App/PlatProcess.h"
#include "Platform/App/PlatWindow.h"
#include "Platform/PlatFont.h"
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
#include <string>

namespace {

plat::InstanceLock* g_instanceLock = nullptr;
std::string g_instanceLockError;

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
    g_instanceLock = plat::AcquireInstanceLock(kInstanceMutexName, &g_instanceLockError);
    return g_instanceLock != nullptr;
}

const std::string& SingleInstanceLockError() {
    return g_instanceLockError;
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
}

namespace {

// A start-up failure the player can act on: a box (stderr when headless) that names what
// is wrong, and the failure status.
int32_t StartError(const std::string& text) {
    plat::MessageBox(nullptr, text.c_str(), GameApp::kTitle, plat::MB_ICONERROR);
    return 1;
}

int32_t StartFailed(const char* text) {
    VREK_TRACE(text);
    return 1;
}

// After the kernel started, a failure takes it down again as the normal end does, so the
// program does not wait on a sound thread nobody stops.
int32_t StartFailedAfterKernel(SKernel* kernel, const char* text) {
    kernel->Kill(0);
    kernel->Dispose();
    return StartFailed(text);
}

std::string NoDataFolderText(const std::string& programPath) {
    const std::string beside = plat::FolderOf(programPath);
    return "The \"Data\" folder was not found beside the program (" + beside +
           ") or one level up (" + plat::FolderOf(beside) + ").";
}

std::string FontFileText() {
    const std::string path =
        plat::GetCurrentDirectory() + "/" + plat::ResolvePath(SKernel::kFontFile);
    std::string reason;
    const std::string file =
        std::string("The font file \"") + SKernel::kFontFile + "\" (" + path + ")";
    switch (plat::CheckFontFile(SKernel::kFontFile, &reason)) {
    case plat::FontFileStatus::Missing:
        return file + " is missing.";
    case plat::FontFileStatus::Unreadable:
        return file + " cannot be read: " + reason + ".";
    case plat::FontFileStatus::NotFont:
        return file + " is not a TrueType font.";
    case plat::FontFileStatus::Damaged:
        return file + " is damaged: " + reason + ".";
    default:
        return file + " could not be added to the font table.";
    }
}

} // namespace

int32_t WinMain(void* instance, void*, const char*, int32_t) {
    if (!SingleInstanceLock()) {
        // Another instance holds the lock: leave silently. A lock that cannot be made at
        // all is no second instance, and says so.
        if (g_instanceLockError.empty()) return 0;
        return StartError("The single-instance lock cannot be made (" + g_instanceLockError +
                          "). Point XDG_RUNTIME_DIR or TMPDIR at a writable folder.");
    }
    WindowClientWidth = 480;
    WindowClientHeight = 640;
    const std::string programPath = plat::GetModuleFileName();
    if (!EnterDataFolder(programPath.c_str()) || !plat::IsDirectory("Data")) {
        SingleInstanceRelease();
        return StartError(NoDataFolderText(programPath));
    }

    ProgramObjects& o = g_objects;
    GameApp& app = *o.app;
    LoadGameSettings();
    const int32_t* setting = GameWindowSizeSetting();
    const int32_t windowSize = setting ? *setting : 0;
    if (windowSize >= 1 && windowSize <= 4) ApplyWindowSizeIndex(windowSize + 3);

    // A failure has shown its message already; without a window the kernel start fails.
    app.CreateAppWindow(instance);
    plat::Window* window = app.GetWindow();
    o.ctrl->SetInitArgs(DinputInitArgs{window, instance});

    SKernel* kernel = GetKernel();
    kernel->SetFocusFlag(app.HasFocusFlag());
    GpSetHost(&app);
    KernelSetSound({&SSoundStartup, &SSoundShutdown});
    // A start that fails ends with a failure status rather than a silent success; what
    // the player can mend (the font, the sound) is named in a box.
    if (kernel->Start(window) < 0) {
        switch (kernel->GetStartFailure()) {
        case KERNEL_START_FONT:
            return StartError(FontFileText());
        case KERNEL_START_SOUND:
            return StartError("The sound system could not be started.");
        default:
            return StartFailed("kernel start error");
        }
    }
    if (RegisterManager(o.io, 0) < 0) return StartFailedAfterKernel(kernel, "manager start error");
    // The engine's image and model types register in the resource manager's INIT.
    InstallImageResource();
    InstallModelResource();
    if (RegisterManager(o.rsc, 0) < 0) return StartFailedAfterKernel(kernel, "manager start error");
    if (RegisterManager(o.gp, 0) < 0) return StartFailedAfterKernel(kernel, "manager start error");
    if (RegisterManager(o.ctrl, 0) < 0)
        return StartFailedAfterKernel(kernel, "manager start error");
    kernel->AddStaticChild(KERNEL_LAYER_GAME, o.game, 0);

    app.SetFrameMoving(false);
    app.RunLoop();
    SingleInstanceRelease();
    // An error box (damaged game data, a device that cannot be reset) ended the run: a
    // failure, not a success, for whoever started the program.
    return app.GetShownError() != 0 ? 1 : 0;
}
