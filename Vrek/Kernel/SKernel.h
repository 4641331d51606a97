#pragma once
// The root of the process tree and the place where one frame is decided. Four child
// layers (graphics, controller, game, I/O and resources) receive the frame's events in a
// fixed order; the game layer stops for a pause or while the window lacks the input focus.
//
// One frame, in order:
//   DRAW         every layer; visible objects record their draw packets in the draw list
//   FRAME_START  graphics clears and begins the scene; the controllers poll the devices
//   BEGIN        graphics first: it executes the recorded packets, ends the scene, paces
//                the frame and presents it; then the game's BEGIN, then I/O
//   MAIN, END    the game moves its objects
// So a picture is drawn from the state the previous frame's MAIN and END left, before
// this frame's game code runs: what a player sees is one step behind what the game holds.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

// The kernel's child layers.
enum KernelLayer : uint32_t {
    KERNEL_LAYER_GRAPHICS = 0,
    KERNEL_LAYER_CONTROLLER = 1,
    KERNEL_LAYER_GAME = 2, // the only pausable layer
    KERNEL_LAYER_IO = 3,
};

// The step at which SKernel::Start failed, so the program can say what is wrong.
enum KernelStartFailure : int32_t {
    KERNEL_START_OK = 0,
    KERNEL_START_INIT = 1,   // the kernel's INIT (its layers)
    KERNEL_START_WINDOW = 2, // no window
    KERNEL_START_SOUND = 3,  // no sound system handed in, or it did not start
    KERNEL_START_FONT = 4,   // kFontFile could not be added to the font table
};

class SKernel : public SProc {
public:
    // The user event the kernel sends to the graphics, controller and I/O layers after DRAW
    // (the graphic manager begins the scene on it, the controller manager polls the
    // devices). Handlers test for this name, not for SProc::EVENT_USER.
    static constexpr int32_t EVENT_FRAME_START = 7;
    // The program's TrueType font, in the system's font table while the kernel runs.
    static constexpr const char* kFontFile = "Data\\Zivarav4.TTF";

    // Makes the kernel the root (its INIT runs), then starts sound and adds the font.
    // -1 when the INIT failed, the window is null, no sound system was handed in
    // (KernelSetSound), sound does not start or the font cannot be added; GetStartFailure
    // tells which. A font that fails stops the sound again, so that a program giving up
    // here ends at once instead of waiting on the sound thread.
    virtual int32_t Start(void* window);
    KernelStartFailure GetStartFailure() const { return m_startFailure; }
    virtual uint8_t IsPaused() { return m_paused; }
    // Takes effect at the end of the current frame.
    virtual void SetPause(uint8_t request) { m_pauseRequest = request; }

    // The application framework's has-focus flag, read every frame; null (the default)
    // counts as focused.
    void SetFocusFlag(const bool* hasFocus) { m_hasFocus = hasFocus; }
    bool HasFocus() const { return !m_hasFocus || *m_hasFocus; }

    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

private:
    void SendToLayers(int32_t event, int32_t arg);

    int32_t FailStart(KernelStartFailure step);

    uint8_t m_pauseRequest = 0;
    uint8_t m_paused = 0;
    const bool* m_hasFocus = nullptr;
    KernelStartFailure m_startFailure = KERNEL_START_OK;
};

// The program's one kernel. It is built and torn down explicitly (start-up, tests), never
// by static initialisation; KernelCreate returns the existing kernel when there is one.
SKernel* KernelCreate();
void KernelDestroy();
SKernel* GetKernel();

// The sound system the kernel starts with the window and stops on disposal. The sound
// layer stands above the engine, so the program hands its two calls in at start-up.
struct SKernelSound {
    int32_t (*startup)(void* window) = nullptr; // 0 on success, negative on failure
    void (*shutdown)() = nullptr;
};
void KernelSetSound(const SKernelSound& sound);

// Adds a manager to the kernel's layer 0 as a static child; its INIT moves it to its own
// layer. Returns the INIT result, or -1 when there is no kernel.
int32_t RegisterManager(SProc* manager, int32_t arg);
