/*
 * Keeps the single kernel, starts sound and font for it and passes the root's events on to the
 * layers. Start reserves the layers through StartRoot and HandleInit and only then starts sound,
 * so KernelSetSound must come before it. From then on StepRoot drives the handlers, and
 * HandleDispose gives back the font and the sound.
 */
#include "Vrek/Kernel/SKernel.h"

#include "Platform/PlatFont.h"
#include "Vrek/Kernel/SDebug.h"

#include <new>

namespace {
SKernel* g_kernel = nullptr;
SKernelSound g_sound;
} // namespace

void KernelSetSound(const SKernelSound& sound) {
    g_sound = sound;
}

SKernel* KernelCreate() {
    if (!g_kernel) g_kernel = new (std::nothrow) SKernel;
    return g_kernel;
}

void KernelDestroy() {
    // The destructor does not run HandleDispose, so font and sound are given back only by a
    // Dispose before this. That call leaves the kernel allocated, because StartRoot marks it
    // static.
    delete g_kernel;
    g_kernel = nullptr;
}

SKernel* GetKernel() {
    return g_kernel;
}

int32_t RegisterManager(SProc* manager, int32_t arg) {
    if (!g_kernel) return -1;
    return g_kernel->AddStaticChild(KERNEL_LAYER_GRAPHICS, manager, arg);
}

int32_t SKernel::FailStart(KernelStartFailure step) {
    m_startFailure = step;
    return -1;
}

int32_t SKernel::Start(void* window) {
    m_startFailure = KERNEL_START_OK;
    if (StartRoot(0) < 0) return FailStart(KERNEL_START_INIT);
    if (!window) return FailStart(KERNEL_START_WINDOW);
    if (!g_sound.startup || g_sound.startup(window) < 0) return FailStart(KERNEL_START_SOUND);
    if (!plat::AddFontResource(kFontFile)) {
        if (g_sound.shutdown) g_sound.shutdown();
        return FailStart(KERNEL_START_FONT);
    }
    DebugPrintf("%s", EngineLogText(0));
    return 0;
}

void SKernel::HandleInit(int32_t) {
    DebugPrintf("%s %s", KernelText(0), EngineLogText(1));
    SetName(KernelText(0));
    int32_t result = ReserveLayers(4);
    DebugPrintf("%s", EngineLogText(result < 0 ? 2 : 3));
    SetResult(result);
}

void SKernel::HandleDraw(int32_t arg) {
    // Unlike SendToLayers, this reaches the game layer during a pause too, so a halted game is
    // still drawn.
    for (uint32_t layer = KERNEL_LAYER_GRAPHICS; layer <= KERNEL_LAYER_IO; ++layer)
        SendToLayer(layer, EVENT_DRAW, arg);
    SendToLayer(KERNEL_LAYER_GRAPHICS, EVENT_FRAME_START, arg);
    SendToLayer(KERNEL_LAYER_CONTROLLER, EVENT_FRAME_START, arg);
    SendToLayer(KERNEL_LAYER_IO, EVENT_FRAME_START, arg);
}

void SKernel::SendToLayers(int32_t event, int32_t arg) {
    SendToLayer(KERNEL_LAYER_GRAPHICS, event, arg);
    SendToLayer(KERNEL_LAYER_CONTROLLER, event, arg);
    if (IsPaused() == 0 && HasFocus()) SendToLayer(KERNEL_LAYER_GAME, event, arg);
    SendToLayer(KERNEL_LAYER_IO, event, arg);
}

void SKernel::HandleBegin(int32_t arg) {
    SendToLayers(EVENT_BEGIN, arg);
}
void SKernel::HandleMain(int32_t arg) {
    SendToLayers(EVENT_MAIN, arg);
}

void SKernel::HandleEnd(int32_t arg) {
    SendToLayers(EVENT_END, arg);
    // Copied after the game's END, so a pause requested in MAIN still lets that frame's END
    // through and BEGIN, MAIN and END see one value.
    m_paused = m_pauseRequest;
}

void SKernel::HandleKill(int32_t) {
    SendToChildren(EVENT_KILL, 0);
}

void SKernel::HandleDispose(int32_t) {
    DebugPrintf("%s %s", KernelText(0), EngineLogText(4));
    plat::RemoveFontResource(kFontFile);
    if (g_sound.shutdown) g_sound.shutdown();
}
