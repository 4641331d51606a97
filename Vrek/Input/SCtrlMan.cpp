/*
 * Runs the input pass of each frame and keeps the list of controllers that take part in it. A
 * controller is listed while at least one device is bound to it; the bind and unbind functions
 * keep its mask, its count and the list in step. At frame start the devices are polled, turned
 * into records and merged into each listed controller's words. Joystick input also gathers in a
 * shared accumulator, from which menu controllers are fed, so registration order matters.
 */
#include "Vrek/Input/SCtrlMan.h"

#include "Platform/Input/PlatInputKeys.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SKernel.h"

#include <algorithm>
#include <cstdlib>

namespace {
SCtrlMan* g_ctrlMan = nullptr;

bool ValidDevice(int32_t device) {
    return device >= 0 && device < SController::kDeviceCount;
}

void EraseLast(std::vector<SController*>& list, SController* controller) {
    auto it = std::find(list.rbegin(), list.rend(), controller);
    // A reverse iterator's base() lies one element behind it, hence the step with next. In {A, B,
    // A}, erasing A removes index 2 and keeps the first A.
    if (it != list.rend()) list.erase(std::next(it).base());
}
} // namespace

SCtrlMan* GetCtrlMan() {
    return g_ctrlMan;
}

SCtrlMan::SCtrlMan() {
    g_ctrlMan = this;
}

SCtrlMan::~SCtrlMan() {
    // A newer manager may have taken the global over; its registration must survive this one's
    // end.
    if (g_ctrlMan == this) g_ctrlMan = nullptr;
}

void SCtrlMan::HandleInit(int32_t) {
    DebugPrintf("%s %s", CtrlManText(0), EngineLogText(1));
    SetName(CtrlManText(0));
    MoveToLayer(1, 0);
    DinputInit(&m_initArgs);
    DebugPrintf("%s", EngineLogText(3));
    SetResult(0);
}

void SCtrlMan::HandleDispose(int32_t) {
    DebugPrintf("%s %s", CtrlManText(0), EngineLogText(4));
    DinputRelease();
}

void SCtrlMan::HandleUser(int32_t event, SEventArg) {
    if (event == SKernel::EVENT_FRAME_START) InputPass();
}

void SCtrlMan::AddDevice(int32_t device, SController* controller) {
    if (!ValidDevice(device)) return;
    // Tested before the count goes up, so only the first device lists the controller. Binding a
    // device twice changes neither mask nor count.
    if (controller->m_boundCount == 0) m_controllers.push_back(controller);
    if (!controller->m_boundMask.Test(device)) {
        controller->m_boundMask.Set(device);
        ++controller->m_boundCount;
    }
}

void SCtrlMan::RemoveDevice(int32_t device, SController* controller) {
    if (!ValidDevice(device) || controller->m_boundCount == 0) return;
    // Only a device that is bound counts down: otherwise the count would reach 0 with
    // bits still set and the controller would stay listed with nothing to unbind.
    if (!controller->m_boundMask.Test(device)) return;
    --controller->m_boundCount;
    controller->m_boundMask.Clear(device);
    if (controller->m_boundCount <= 0) EraseLast(m_controllers, controller);
}

void SCtrlMan::RemoveAll(SController* controller) {
    if (controller->m_boundCount == 0) return;
    controller->m_boundCount = 0;
    controller->m_boundMask.Reset();
    EraseLast(m_controllers, controller);
}

void SCtrlMan::Forget(SController* controller) {
    // Removes every occurrence and leaves the controller's own mask and count alone, so it suits
    // one being destroyed.
    m_controllers.erase(std::remove(m_controllers.begin(), m_controllers.end(), controller),
                        m_controllers.end());
}

void SCtrlMan::Merge(SController* controller) {
    int32_t* words = controller->InputWords();
    if (!words) return;
    // Words start from zero each frame; otherwise a released key would keep its old value, as the
    // merge only replaces smaller magnitudes.
    std::fill(words, words + SController::kInputWords, 0);
    const SBitFlags& mask = controller->m_boundMask;
    for (int32_t d = 0; d < SController::kDeviceCount; ++d) {
        const SDeviceRecord& rec = m_records[d];
        if (!mask.Test(d) || rec.kind == SDeviceRecord::KIND_ABSENT) continue;
        for (int32_t kind = 0; kind < 3; ++kind) {
            const SCtrlMapTable* map = controller->m_maps[kind];
            if (!map) continue;
            if (kind < 2) {
                const int32_t n = std::clamp(rec.count, 0, SController::kInputWords);
                for (int32_t i = 0; i < n; ++i) {
                    // The map is indexed by input word and yields the device element: with map[4]
                    // = 28, word 4 takes the device's value 28.
                    const int32_t val = rec.values[(*map)[i]];
                    // The larger magnitude wins; the first wins a tie.
                    if (std::abs(val) > std::abs(words[i])) words[i] = val;
                }
                // Only the joystick map feeds the accumulator. As it is OR-ed, a direction held on
                // one pad stays set whatever later pads report.
                if (kind == 0)
                    for (int32_t i = 0; i < 6; ++i)
                        m_accumulator[i] |= words[i];
            } else {
                words[0] = rec.values[plat::DIK_UP];
                words[1] = rec.values[plat::DIK_DOWN];
                words[2] = rec.values[plat::DIK_LEFT];
                words[3] = rec.values[plat::DIK_RIGHT];
                words[4] = rec.values[plat::DIK_RETURN];
                words[5] = rec.values[plat::DIK_ESCAPE];
                words[15] = rec.values[plat::DIK_ESCAPE];
                // A menu controller gets the raw last press as well, since its six words cannot
                // tell which key or button it was.
                controller->SetLastIn(m_lastCode, m_lastDevice);
                for (int32_t i = 0; i < 6; ++i)
                    words[i] |= m_accumulator[i];
            }
        }
    }
}

void SCtrlMan::InputPass() {
    // Polling must come first: it clears the last press and refreshes the states from which the
    // records are built. The refresh then sees this frame's values throughout.
    DinputPoll();
    for (int32_t d = 0; d < SController::kDeviceCount; ++d)
        DinputBuildDeviceRecord(d);
    RefreshControllers();
}

void SCtrlMan::RefreshControllers() {
    // Cleared once per frame rather than per controller, so that joystick input from controllers
    // refreshed earlier reaches the menu controllers behind them.
    std::fill(m_accumulator, m_accumulator + 6, 0);
    // By index: an update may bind or unbind controllers.
    for (size_t i = 0; i < m_controllers.size(); ++i) {
        SController* c = m_controllers[i];
        // The merge precedes the update so that Update works on this frame's words.
        Merge(c);
        c->Update();
    }
}
