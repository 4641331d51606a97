#pragma once
// The graphic manager: the process that owns the frame's draw list and packet buffer and
// drives the device's frame. DRAW empties the list and enters the engine's default render
// state first; the kernel's SKernel::EVENT_FRAME_START clears and begins the scene; BEGIN
// executes the list, ends the scene, paces the frame to 59.878 frames a second and
// presents it, before the game's own BEGIN, MAIN and END run (the frame's order is in
// SKernel.h), so every picture shows the state the previous frame left. It also keeps the
// screen saver and the display's power saving off while it runs.
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Headers/SGpPacket.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

// What the manager needs of the application framework above it. Without a host the
// frame counts as focused, after start-up, with nobody to tell.
class SGpHost {
public:
    virtual bool HostHasFocus() = 0;
    // Set until the start-up loading screen has gone; no frame is skipped before.
    virtual bool HostIsStartUp() = 0;
    // The present parameters a lost device is reset with.
    virtual const plat::D3DPRESENT_PARAMETERS* HostPresentParams() = 0;
    // The application's device-object restore after such a reset.
    virtual int32_t HostRestoreDeviceObjects() = 0;
    // The game's play-frame counter, once a frame after Present.
    virtual void HostCountPlayFrames() = 0;

protected:
    ~SGpHost() = default;
};
void GpSetHost(SGpHost* host);
SGpHost* GpGetHost();

class SGpMan : public SProc {
public:
    static constexpr int32_t kListBits = 6; // 64 buckets
    static constexpr int32_t kPacketBufferSize = 0x40000;
    static constexpr int32_t kDefaultStatePriority = 63;
    static constexpr int32_t kPacketTableSize = 64;
    static constexpr uint32_t kClearColor = 0xFF000000u;

    SGpMan();
    ~SGpMan() override;

    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t arg) override;
    void HandleMain(int32_t) override {}
    void HandleEnd(int32_t) override {}
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;

    // Clear and BeginScene (user event 7).
    void BeginFrame();
    // EndScene, pacing, Present, the play-frame counter and the next frame's skip flag.
    void EndFrame();

    SGpPacketList* GetMainList() { return m_mainList; }
    SGpPacketBuffer* GetPacketBuffer() { return m_packetBuffer; }
    SGpObj_StateSet* GetStateSet() { return m_stateSet; }
    SGpPacketList* GetTargetList() { return m_target.targetList; }
    // The list the entry forms without a list use (null: the main list), and their
    // default priority.
    void SetTargetList(SGpPacketList* list, int32_t prio);
    int32_t GetDefaultPriority() { return m_target.defaultPriority; }
    void SetDefaultPriority(int32_t prio) { m_target.defaultPriority = prio; }
    float GetFrameWait() { return m_frameWait; }
    void SetFrameWait(float wait) { m_frameWait = wait; }
    uint8_t GetSkipRequest() { return m_skipRequest; }
    void SetSkipRequest(uint8_t request) { m_skipRequest = request; }

private:
    friend class SGpManProbe;

    struct DefaultPackets;
    void BuildDefaultStateSet();
    void ReleaseDefaultStateSet();

    SGpPacketList* m_mainList = nullptr;
    SGpPacketBuffer* m_packetBuffer = nullptr;
    // Target list and default priority live in the record the entry forms read.
    SGpDrawTarget m_target{nullptr, nullptr, 0};
    SGpObj_StateSet* m_stateSet = nullptr;
    SGpObj* m_packetTable[kPacketTableSize] = {};
    int32_t m_packetCount = 0;
    DefaultPackets* m_defaults = nullptr;
    float m_frameWait = 0.0f;
    uint8_t m_skipRequest = 0;
};

// The one graphic manager while it exists.
SGpMan* GetGpMan();

// The frame-skip state of the current frame: draw operations draw nothing while it is set.
uint8_t GpIsFrameSkipped();

// Index to text: 0 "VREK Graphic Manager", -1 "error"; null for other indices.
const char* GpManText(int32_t index);

// Time marks on the engine's tick clock.
void GpMarkTime(uint32_t* mark);
float GpFramesSince(uint32_t mark);

// Frame pacing, the same in a window and in full screen: a whole frame passes between one
// frame's mark (after Present) and the next Present. Only a device whose Present waits
// for a 60 Hz display is left to the display, and only while the display keeps to it:
// three presented frames in a row shorter than 0.9 frames end that wait for good. Off
// (headless runs) EndFrame neither sleeps nor waits, nor lets Present wait. The sleep can
// be replaced for tests; null restores the system's.
void GpSetPacing(bool on);
using GpSleepFn = void (*)(uint32_t ms);
void GpSetSleepFn(GpSleepFn fn);

// The screen saver and display power settings: switched off at INIT when they were on,
// switched back on at DISPOSE.
int32_t GpSaveSystemSettings();
void GpRestoreSystemSettings();

// Device hooks of the application framework; 0 = success.
int32_t GpInitDeviceObjects(plat::Device* device);
int32_t GpRestoreDeviceObjects();
int32_t GpInvalidateDeviceObjects();
int32_t GpDeleteDeviceObjects();
int32_t GpFinalCleanup();
