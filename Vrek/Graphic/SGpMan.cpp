/*
 * Builds, executes and presents a draw list frame by frame, and keeps outside the manager object
 * the host, the time mark, the skip flag and the saved system settings. INIT comes first: it makes
 * the list and the buffer and publishes m_target, through which drawables find the list. EndFrame
 * links one frame to the next: it waits on the mark left by the frame before, presents, then
 * renews the mark and settles the next frame's skip flag. The device hooks at the end set up
 * device defaults and need no manager.
 */
#include "Vrek/Graphic/SGpMan.h"

#include "Platform/App/PlatSystem.h"
#include "Platform/PlatTime.h"
#include "Vrek/Graphic/GpTicks.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

SGpMan* g_gpMan = nullptr;
SGpHost* g_host = nullptr;
// Tick count taken near the end of the last EndFrame; both the pacing and the display check
// measure from it.
uint32_t g_frameMark = 0;
// Settled at the end of EndFrame for the frame that follows, so it does not change while a frame
// is being drawn.
uint8_t g_frameSkipped = 0;
// The three saved flags become 1 only for a setting that was found on, so the restore does not
// switch on one that was off before.
uint32_t g_savedScreenSaver = 0;
uint32_t g_savedLowPower = 0;
uint32_t g_savedPowerOff = 0;
bool g_pacing = true;
GpSleepFn g_sleep = nullptr;
// Presented frames in a row that came sooner than a display of 60 Hz allows.
constexpr float kDisplayFrameMin = 0.9f;
constexpr int32_t kShortFramesToDistrust = 3;
int32_t g_shortFrames = 0;
// A short interval counts only when both of its ends are presented frames, so the previous frame's
// state is kept here.
bool g_presentedLast = false;

void SleepMs(uint32_t ms) {
    if (g_sleep)
        g_sleep(ms);
    else
        plat::Sleep(ms);
}

// Sleeps for the part of the wait the sleep can cover, then spins on the tick clock until
// more than target frames have passed since the mark. The sleep counts 16 ms a frame, but a
// frame is 16.7 ms: it is cut to the whole milliseconds left before the target less a
// margin, as the system's sleep ends late by a fraction of a millisecond (more under load),
// so that it does not end past the frame it waits for; the spin covers the rest.
constexpr int32_t kSleepMarginMs = 1;

void WaitPast(float target, int32_t sleepBase) {
    const float e = GpFramesSince(g_frameMark);
    // A frame that already ran past the target gets no wait at all.
    if (e >= target) return;
    const int32_t left = static_cast<int32_t>((target - e) * 1000.0f / float(kGpFramesPerSecond));
    // With target 1 and 0.25 frames gone, the base gives 16 - 4 = 12 ms, while 12 whole ms are
    // left less 1 of margin: the sleep is 11 ms.
    const int32_t n = std::min(sleepBase - static_cast<int32_t>(e * 16.0f), left - kSleepMarginMs);
    if (n > 0) SleepMs(static_cast<uint32_t>(n));
    // The empty loop is the wait itself. It needs the tick clock to keep running, and it ends
    // strictly past the target, not at it.
    while (GpFramesSince(g_frameMark) <= target) {
    }
}

// A device left to pace by the display is watched: a display that does not keep to its
// rate (a driver that takes the wait and ignores it) hands the pacing back.
void CheckDisplayWait(plat::Device* device, bool presented) {
    if (!device->PresentWaitsForDisplay()) {
        g_shortFrames = 0;
        return;
    }
    const bool shortFrame =
        presented && g_presentedLast && GpFramesSince(g_frameMark) < kDisplayFrameMin;
    // One frame of normal length, or a skipped one, starts the count again: only an unbroken run
    // of short frames ends the display's wait.
    g_shortFrames = shortFrame ? g_shortFrames + 1 : 0;
    if (g_shortFrames >= kShortFramesToDistrust) {
        DebugPrintf("the display does not pace the frames: the graphic manager paces them\n");
        device->StopDisplayWait();
        g_shortFrames = 0;
    }
}

void GpDisableSystemSetting(uint32_t getAction, uint32_t setAction, uint32_t* flag) {
    int32_t value = 0;
    // A failed query or a value other than 1 leaves both the setting and the flag as they were.
    if (plat::SystemParametersInfoA(getAction, 0, &value, 0) && value == 1) {
        *flag = 1;
        plat::SystemParametersInfoA(setAction, 0, nullptr, plat::SPIF_SENDWININICHANGE);
    }
}

void GpRestoreSystemSetting(uint32_t setAction, uint32_t flag) {
    if (flag == 1) plat::SystemParametersInfoA(setAction, 1, nullptr, plat::SPIF_SENDWININICHANGE);
}

plat::D3DMATRIX ToD3D(const SMatrix& m) {
    plat::D3DMATRIX d;
    // The copy below is byte for byte, so the two matrix types must at least agree in size.
    static_assert(sizeof d == sizeof m);
    std::memcpy(&d, &m, sizeof d);
    return d;
}

} // namespace

// The default state set's packets, owned by the manager and released at DISPOSE.
struct SGpMan::DefaultPackets {
    SGpObj_StateSet set;
    SGpObj_Cull cull;
    SGpObj_Projection projection;
    SGpObj_Viewport viewport;
    SGpObj_ClipRange clipRange;
    SGpObj_View view;
    SGpObj_Light light;
    SGpObj_Ambient ambient;
    SGpObj_Fog fog;
    SGpObj_Depth depth;
    SGpObj_Blend blend;
};

void GpSetHost(SGpHost* host) {
    // Stored as a bare pointer: the host must outlive its use here, or be taken out with null.
    g_host = host;
}
SGpHost* GpGetHost() {
    return g_host;
}

SGpMan* GetGpMan() {
    return g_gpMan;
}

uint8_t GpIsFrameSkipped() {
    return g_frameSkipped;
}

const char* GpManText(int32_t index) {
    // Callers print the result with %s, so they must pass an index that has a text.
    switch (index) {
    case 0:
        return "VREK Graphic Manager";
    case -1:
        return "error";
    default:
        return nullptr;
    }
}

void GpMarkTime(uint32_t* mark) {
    *mark = GpTicks();
}

float GpFramesSince(uint32_t mark) {
    return GpTicksToFrames(GpTicks() - mark);
}

void GpSetPacing(bool on) {
    g_pacing = on;
}

void GpSetSleepFn(GpSleepFn fn) {
    g_sleep = fn;
}

int32_t GpSaveSystemSettings() {
    GpDisableSystemSetting(plat::SPI_GETSCREENSAVEACTIVE, plat::SPI_SETSCREENSAVEACTIVE,
                           &g_savedScreenSaver);
    GpDisableSystemSetting(plat::SPI_GETLOWPOWERACTIVE, plat::SPI_SETLOWPOWERACTIVE,
                           &g_savedLowPower);
    GpDisableSystemSetting(plat::SPI_GETPOWEROFFACTIVE, plat::SPI_SETPOWEROFFACTIVE,
                           &g_savedPowerOff);
    // Thread 0 stands for the calling thread. GpRestoreSystemSettings has no counterpart to this
    // call.
    plat::ImmDisableIME(0);
    return 0;
}

void GpRestoreSystemSettings() {
    // Undone in the reverse order of the save. Flags still at 0 make these calls do nothing, so
    // this may also run when nothing was saved.
    GpRestoreSystemSetting(plat::SPI_SETPOWEROFFACTIVE, g_savedPowerOff);
    GpRestoreSystemSetting(plat::SPI_SETLOWPOWERACTIVE, g_savedLowPower);
    GpRestoreSystemSetting(plat::SPI_SETSCREENSAVEACTIVE, g_savedScreenSaver);
}

SGpMan::SGpMan() {
    g_gpMan = this;
}

SGpMan::~SGpMan() {
    // Needed when the manager goes without a DISPOSE; after one the pointers are null and the
    // deletes do nothing. The target and the global pointer are cleared only while they are this
    // manager's own, so another manager's stay installed.
    if (GpGetDrawTarget() == &m_target) GpSetDrawTarget(nullptr);
    delete m_mainList;
    delete m_packetBuffer;
    ReleaseDefaultStateSet();
    if (g_gpMan == this) g_gpMan = nullptr;
}

void SGpMan::SetTargetList(SGpPacketList* list, int32_t prio) {
    // Copies m_mainList as it is now, so this must be called after the list is made; HandleInit
    // does so before publishing the target.
    m_target.mainList = m_mainList;
    m_target.targetList = list ? list : m_mainList;
    m_target.defaultPriority = prio;
}

void SGpMan::HandleInit(int32_t) {
    DebugPrintf("%s %s", GpManText(0), EngineLogText(1));
    SetName(GpManText(0));
    MoveToLayer(0, 1);
    const int32_t saved = GpSaveSystemSettings();
    if (saved < 0) {
        DebugPrintf("%s", EngineLogText(2));
        SetResult(saved);
        return;
    }
    // The manager cannot run without its list, buffer and default state: a missing one
    // fails INIT instead of being used later.
    m_mainList = new (std::nothrow) SGpPacketList;
    m_packetBuffer = new (std::nothrow) SGpPacketBuffer;
    // The checks stop at the first failure, so neither Init is called through a null pointer.
    // Whatever was made by then stays with the manager until DISPOSE or the destructor deletes it.
    if (!m_mainList || !m_packetBuffer || m_mainList->Init(kListBits) < 0 ||
        m_packetBuffer->Init(kPacketBufferSize, 16) < 0) {
        DebugPrintf("%s", EngineLogText(2));
        SetResult(-1);
        return;
    }
    m_mainList->Clear();
    m_packetBuffer->Reset();
    // Null selects the main list. The record is filled before it is published on the next line, so
    // no drawable meets a half-set target.
    SetTargetList(nullptr, 0);
    GpSetDrawTarget(&m_target);
    BuildDefaultStateSet();
    // m_stateSet is still null only when the packets could not be allocated.
    if (!m_stateSet) {
        DebugPrintf("%s", EngineLogText(2));
        SetResult(-1);
        return;
    }
    DebugPrintf("%s", EngineLogText(3));
    SetResult(0);
}

void SGpMan::BuildDefaultStateSet() {
    m_defaults = new (std::nothrow) DefaultPackets;
    if (!m_defaults) return;
    DefaultPackets& d = *m_defaults;
    // The set lives inside m_defaults and is not allocated on its own, so it must never be deleted
    // through this pointer.
    m_stateSet = &d.set;
    const struct {
        int32_t slot;
        SGpObj* packet;
    } slots[] = {{kGpSlotCull, &d.cull},         {kGpSlotProjection, &d.projection},
                 {kGpSlotViewport, &d.viewport}, {kGpSlotClipRange, &d.clipRange},
                 {kGpSlotView, &d.view},         {kGpSlotLight, &d.light},
                 {kGpSlotAmbient, &d.ambient},   {kGpSlotFog, &d.fog},
                 {kGpSlotDepth, &d.depth},       {kGpSlotBlend, &d.blend}};
    m_packetCount = 0;
    for (const auto& s : slots) {
        m_stateSet->SetPacket(s.slot, s.packet);
        // The table holds plain pointers into m_defaults. The ten packets fit its 64 places;
        // nothing here checks the bound when more are added.
        m_packetTable[m_packetCount++] = s.packet;
    }
    d.cull.SetMode(0);
    d.projection.Set(640.0f, 480.0f, 512.0f);
    // -320 and -240 are minus half of 640 and 480, which puts the origin in the middle of the
    // view.
    d.viewport.Set(-320.0f, -240.0f, 640.0f, 480.0f);
    d.clipRange.Set(8.0f, 4096.0f);
    // The identity with a translation in the last row: as row vectors are used, the world origin
    // lands at z = 512 in view space.
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 512, 1};
    d.view.SetMatrix(view);
    // 7 has bits 0 to 2 set, matching the three lights filled in below.
    d.light.SetEnables(7);
    d.light.SetDirection(0, 1.0f, 1.0f, -1.0f);
    d.light.SetColor(0, 1.0f, 0.5f, 0.25f);
    d.light.SetDirection(1, 0.25f, -1.0f, 0.25f);
    d.light.SetColor(1, 0.25f, 0.25f, 0.25f);
    d.light.SetDirection(2, -1.0f, 1.0f, 0.5f);
    d.light.SetColor(2, 0.25f, 0.25f, 0.25f);
    d.ambient.SetColor(0.1f, 0.1f, 0.1f);
    d.fog.SetEnable(0);
    d.depth.mode = kGpDepthLessEqual;
    d.blend.SetMode(kGpBlendOff);
    d.blend.SetFactor(0.25f);
}

void SGpMan::ReleaseDefaultStateSet() {
    delete m_defaults;
    m_defaults = nullptr;
    // Points into the block just deleted, so it has to go along with it. All of this also works
    // when nothing was built, as after a failed INIT.
    m_stateSet = nullptr;
    for (SGpObj*& p : m_packetTable)
        p = nullptr;
    m_packetCount = 0;
}

void SGpMan::HandleDraw(int32_t) {
    // Without a list, after DISPOSE or a failed allocation, DRAW does nothing.
    if (!m_mainList) return;
    m_mainList->Clear();
    m_packetBuffer->Reset();
    // Goes to the current target list, which SetTargetList may have pointed away from the main
    // list cleared above. 63 is the last of the 64 buckets.
    m_stateSet->EntryPrio(kDefaultStatePriority);
}

void SGpMan::HandleUser(int32_t event, SEventArg) {
    if (event == SKernel::EVENT_FRAME_START) BeginFrame();
}

void SGpMan::BeginFrame() {
    plat::Device* device = GpGetDevice();
    if (!device) return;
    // Runs on skipped frames as well: the skip flag is not looked at here.
    device->Clear(0, nullptr,
                  plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER | plat::D3DCLEAR_STENCIL,
                  kClearColor, 1.0f, 0);
    device->BeginScene();
}

void SGpMan::HandleBegin(int32_t) {
    // EndFrame is called even without a list, so that a scene begun at the frame's start is still
    // ended.
    if (m_mainList) m_mainList->Execute();
    EndFrame();
}

void SGpMan::EndFrame() {
    plat::Device* device = GpGetDevice();
    if (device) device->EndScene();
    // Frames run unpaced: Present must not wait for the display either.
    if (device && !g_pacing && device->PresentWaitsForDisplay()) device->StopDisplayWait();
    // A skipped frame neither waits nor presents, but it is still counted and still renews the
    // mark.
    const bool presented = g_frameSkipped == 0;
    if (presented) {
        if (g_pacing) {
            // This platform's display does not pace a full-screen game: the manager paces
            // every mode as a window, unless the device's Present waits for the display.
            if (!device || !device->PresentWaitsForDisplay()) WaitPast(1.0f, 16);
            // This wait runs from the same mark as the one above, so it extends that wait and does
            // not add to it. A frame wait of 0.5 gives target 1, while 1.0 and 1.5 give 2. For 2.0
            // the target is 3: with one frame gone, the sleep covers 33 - 16 = 17 ms and the spin
            // the rest.
            if (m_frameWait > 0.0f) WaitPast(std::trunc(m_frameWait) + 1.0f, 33);
        }
        if (device && plat::Failed(device->Present(nullptr, nullptr, nullptr, nullptr))) {
            // Taken as a lost device: reset it and let the application restore its objects.
            if (g_host) {
                // Without parameters the reset is left out, but the restore is still called. The
                // frame that failed is not presented again.
                if (const plat::D3DPRESENT_PARAMETERS* pp = g_host->HostPresentParams())
                    device->Reset(pp);
                g_host->HostRestoreDeviceObjects();
            }
        }
    }
    // Has to come before g_presentedLast and the mark are renewed, since it reads the values of
    // the frame before.
    if (device) CheckDisplayWait(device, presented);
    g_presentedLast = presented;
    if (g_host) g_host->HostCountPlayFrames();
    // Taken after Present, so time spent inside Present or in the host's restore does not shorten
    // the next frame's wait.
    GpMarkTime(&g_frameMark);
    // Start-up overrides both the skip request and a lost focus. Without a host, only the skip
    // request can skip a frame.
    if (g_host && g_host->HostIsStartUp())
        g_frameSkipped = 0;
    else
        g_frameSkipped = (m_skipRequest || (g_host && !g_host->HostHasFocus())) ? 1 : 0;
}

void SGpMan::HandleDispose(int32_t) {
    DebugPrintf("%s %s", GpManText(0), EngineLogText(4));
    GpRestoreSystemSettings();
    // The global target points at m_target, whose lists are deleted next: from here on, entries
    // that rely on the target enter nothing.
    if (GpGetDrawTarget() == &m_target) GpSetDrawTarget(nullptr);
    // The list goes before the default packets, as it may still hold the state set entered by the
    // last DRAW.
    delete m_mainList;
    m_mainList = nullptr;
    delete m_packetBuffer;
    m_packetBuffer = nullptr;
    m_target = {nullptr, nullptr, 0};
    // Every pointer is null by now, so a later DRAW or the destructor finds nothing left to use or
    // free.
    ReleaseDefaultStateSet();
}

int32_t GpInitDeviceObjects(plat::Device*) {
    return 0;
}

int32_t GpRestoreDeviceObjects() {
    plat::Device* device = GpGetDevice();
    // Having no device counts as success: there is nothing to set up.
    if (!device) return 0;
    using namespace plat;
    // This runs after every reset, and a reset device has no texture bound.
    GpForgetBoundTexture();
    SMatrix m;
    // A field of view of pi / 4, 45 degrees, at 4:3, with depths from 1 to 500.
    MatrixPerspectiveFovRH(&m, 3.14159265358979f / 4.0f, 4.0f / 3.0f, 1.0f, 500.0f);
    D3DMATRIX d = ToD3D(m);
    device->SetTransform(D3DTS_PROJECTION, &d);
    const SVec3 eye(0.0f, 0.0f, -7.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    MatrixLookAtLH(&m, &eye, &at, &up);
    d = ToD3D(m);
    device->SetTransform(D3DTS_VIEW, &d);

    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    // Stage 1 adds the texture factor to the colour of stage 0. The factor is set to zero below,
    // so it adds nothing until it is changed.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x00000000u);

    // Four records are cleared, but only the first three are made into lights below.
    for (int32_t i = 0; i < 4; ++i)
        std::memset(GpGetLightRecord(i), 0, sizeof(D3DLIGHT8));
    for (int32_t i = 0; i < 3; ++i) {
        D3DLIGHT8* light = GpGetLightRecord(i);
        light->Type = D3DLIGHT_DIRECTIONAL;
        light->Diffuse = {0.0f, 0.0f, 0.0f, 1.0f};
        // A directional light needs a direction of non-zero length, which the cleared record does
        // not have. The lights start black and switched off.
        light->Direction = {0.0f, 0.0f, 1.0f};
        device->SetLight(uint32_t(i), light);
        device->LightEnable(uint32_t(i), false);
    }
    device->SetRenderState(D3DRS_DITHERENABLE, 1);
    device->SetRenderState(D3DRS_COLORVERTEX, 1);
    // Ambient light is multiplied by the vertex's diffuse colour instead of the material's; this
    // works only with COLORVERTEX on, as set above.
    device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);

    D3DMATERIAL8* material = GpGetMaterialRecord();
    // Specular, emissive and power stay zero; only diffuse and ambient are set to white.
    std::memset(material, 0, sizeof *material);
    material->Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material->Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(material);

    device->SetRenderState(D3DRS_FOGENABLE, 1);
    device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFFu);
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    // Render states take 32-bit integers, so a float is passed by its bits: 1.0 goes in as
    // 0x3F800000.
    device->SetRenderState(D3DRS_FOGSTART, FloatAsDword(1.0f));
    device->SetRenderState(D3DRS_FOGEND, FloatAsDword(1024.0f));
    device->SetRenderState(D3DRS_FOGDENSITY, FloatAsDword(0.0f));
    return 0;
}

int32_t GpInvalidateDeviceObjects() {
    return 0;
}
int32_t GpDeleteDeviceObjects() {
    return 0;
}
int32_t GpFinalCleanup() {
    return 0;
}
