/*
 * Edits a private copy of one device's key map and writes it back only in kSave. Start resets the
 * machine and Frame advances it by one state at a time: name the device, choose a row, capture an
 * input, return to the list. WaitRelease sits between steps so that one press is not read twice.
 * m_map holds the codes, m_texts their labels and m_rows the printable list, so a changed
 * assignment has to update all three, in that order.
 */
#include "Game/Screen/KeySetting.h"

#include "Game/Core/GameSettings.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Screen/OptionRules.h"
#include "Vrek/Input/SDinput.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kUnassigned = "----";
constexpr const char* kInitialTexts[kKeyFunctions] = {
    "BUTTON 1", "BUTTON 2", "----", "----", "BUTTON 3", "UP", "DOWN", "LEFT", "RIGHT"};
constexpr int32_t kStartPause = 4;

bool IsArrowKey(int32_t k) {
    return k == 0xC8 || k == 0xCB || k == 0xCD || k == 0xD0;
}

const KeyQueries kDinput = {&DinputGetKeyLabel, &DinputGetButtonName, &DinputGetJoystickGuid};

} // namespace

const KeyQueries& DinputKeyQueries() {
    return kDinput;
}

void KeySetting::Start(int32_t controller) {
    m_state = kStart;
    // Keeps the index to the two controllers whatever is passed in: 3 becomes 1.
    m_controller = controller & 1;
    m_device = 0;
    m_row = kKeyFirstRow;
    std::copy(std::begin(kInitialTexts), std::end(kInitialTexts), m_texts);
    BuildRows();
}

// The rows take the text pointers as they are now, so a change to m_texts shows only after another
// call. Function k has its label at index 2 + 2 * k and its value at 3 + 2 * k; with nine
// functions the closing row is index 20, the last of the array.
void KeySetting::BuildRows() {
    const OptionTexts& t = GetOptionTexts();
    int32_t n = 0;
    m_rows[n++] = t.keyTitle;
    m_rows[n++] = {340, 130, t.keyController[m_controller],
                   TextRecord::kAlignCentre | TextRecord::kMore};
    for (int32_t k = 0; k < kKeyFunctions; ++k) {
        m_rows[n++] = t.keyLabels[k];
        m_rows[n++] = {620, 250 + 60 * k, m_texts[k], TextRecord::kAlignRight | TextRecord::kMore};
    }
    m_rows[n] = t.keyDone;
}

// Changes only the text. A code without a label stays in m_map and is saved again unless the
// player replaces or clears it.
void KeySetting::SetText(int32_t function, const KeyQueries& q) {
    const int32_t code = m_map[function];
    const char* text = nullptr;
    if (code >= 0) text = m_device == 1 ? q.keyLabel(code) : q.buttonName(code);
    // A stored key without a label cannot be used: it reads as unassigned.
    m_texts[function] = text ? text : kUnassigned;
}

void KeySetting::Frame(const KeyInput& in, GameSettings& s, KeySettingHost& host,
                       const KeyQueries& q) {
    switch (m_state) {
    case kInactive:
        return;
    case kStart:
        // An input still held from before Start must not name the device.
        WaitRelease(kDevice);
        return;
    case kRelease:
        if (in.device == 0) m_state = m_after;
        return;
    case kDevice:
        NameDevice(in, s, host, q);
        return;
    case kChoose:
        Choose(in, host);
        return;
    case kCapture:
        Capture(in, host, q);
        return;
    case kSave:
        // Saving comes first because KeyApply binds the saved map. The state is cleared before the
        // host is called, so Active() is already false inside both calls.
        SaveKeyAssignment(s, m_controller, m_device, m_guid, m_map);
        m_state = kInactive;
        host.KeyApply();
        host.KeyEnd();
        return;
    default:
        m_state = kInactive;
        host.KeyEnd();
        return;
    }
}

void KeySetting::NameDevice(const KeyInput& in, GameSettings& s, KeySettingHost& host,
                            const KeyQueries& q) {
    const int32_t d = in.device;
    if (d <= 0) return;
    if (d == 1 && in.code == kKeyEscape) {
        host.KeySe(kSeCancel);
        m_state = kEnd;
        return;
    }
    // On the keyboard only Enter names the device; another key is refused and must be released
    // before the next try. Any joystick input is accepted.
    if (d == 1 && in.code != kKeyEnter) {
        host.KeySe(kSeCancel);
        WaitRelease(kDevice);
        return;
    }
    host.KeySe(kSeConfirm);
    m_device = d;
    // Cleared first so that choosing the keyboard keeps nothing of a joystick named earlier.
    // Device 2 is joystick 0.
    std::memset(m_guid, 0, sizeof m_guid);
    if (d >= 2) q.joystickGuid(d - 2, m_guid);
    DebugPrintf("guid : %02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x\n",
                m_guid[0], m_guid[1], m_guid[2], m_guid[3], m_guid[4], m_guid[5], m_guid[6],
                m_guid[7], m_guid[8], m_guid[9], m_guid[10], m_guid[11], m_guid[12], m_guid[13],
                m_guid[14], m_guid[15]);
    // The keyboard has one map whichever controller is being set, while joysticks have one for
    // each controller.
    const int32_t* source = d == 1 ? s.keyMap : s.padMap[m_controller];
    std::copy(source, source + kKeyMapEntries, m_map);
    for (int32_t k = 0; k < kKeyFunctions; ++k)
        SetText(k, q);
    BuildRows();
    m_row = kKeyFirstRow;
    host.KeyShowList();
    m_state = kChoose;
}

void KeySetting::Choose(const KeyInput& in, KeySettingHost& host) {
    if (in.vertical != 0) {
        host.KeySe(kSeMove);
        int32_t row = m_row;
        do {
            // Up is positive but rows count downwards, hence the reversed sign. The loop wraps at
            // both ends and steps again if it lands on the gap row.
            row += in.vertical < 0 ? 1 : -1;
            if (row > kKeyDoneRow) row = kKeyFirstRow;
            if (row < kKeyFirstRow) row = kKeyDoneRow;
        } while (row == kKeyGapRow);
        m_row = row;
        host.KeyRowChanged(m_row);
        return;
    }
    // Cancel does not leave: it only puts the cursor on the closing row, where a confirm saves.
    // Once the list is open there is no way out that discards the changes.
    if (in.cancel) {
        m_row = kKeyDoneRow;
        host.KeySe(kSeMove);
        host.KeyRowChanged(m_row);
        return;
    }
    if (!in.confirm) return;
    host.KeySe(kSeConfirm);
    if (m_row == kKeyDoneRow) {
        m_state = kSave;
        return;
    }
    host.KeyOpenCapture(m_row);
    // Without the wait, the press that opened the window could be captured as the new assignment.
    WaitRelease(kCapture);
}

void KeySetting::Capture(const KeyInput& in, KeySettingHost& host, const KeyQueries& q) {
    const int32_t d = in.device, k = in.code;
    const int32_t function = m_row - kKeyFirstRow;
    // These two keys work from the keyboard even when a joystick is being set, and so can never be
    // assigned: Escape clears the function, Enter leaves it as it was.
    if (d == 1 && (k == kKeyEnter || k == kKeyEscape)) {
        if (k == kKeyEscape) {
            m_map[function] = -1;
            m_texts[function] = kUnassigned;
            BuildRows();
            host.KeyRenderList();
        }
        host.KeySe(kSeCancel);
        host.KeyCloseCapture(m_row);
        m_state = kChoose;
        return;
    }
    if (function == kStartPause && d == 1 && IsArrowKey(k)) {
        host.KeySe(kSeCancel);
        host.KeyCloseCapture(m_row);
        m_state = kChoose;
        return;
    }
    // Input from a device other than the named one is ignored and the window stays open.
    if (d != m_device || k < 0) return;
    DebugPrintf("device : %d   keycode : %02x\n", d, k);
    const char* label = d == 1 ? q.keyLabel(k) : q.buttonName(k);
    if (d == 1 && !label) {
        host.KeySe(kSeCancel);
        WaitRelease(kCapture);
        return;
    }
    host.KeySe(kSeConfirm);
    // A code belongs to one function at most: giving function 1 the code of function 0 leaves
    // function 0 at -1. This must run before the store below, or it would wipe the new assignment
    // as well.
    for (int32_t f = 0; f < kKeyFunctions; ++f)
        if (m_map[f] == k) {
            m_map[f] = -1;
            m_texts[f] = kUnassigned;
        }
    m_map[function] = k;
    m_texts[function] = label ? label : kUnassigned;
    BuildRows();
    host.KeyRenderList();
    host.KeyCloseCapture(m_row);
    m_state = kChoose;
}
