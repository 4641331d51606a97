/*
 * Checks the parts of the input layer that need no joystick: the translation of SDL scancodes to
 * DirectInput key codes, the shared key state, the ids given to identical pads, and the creation
 * of the interface through a replaceable back end. Key translation takes a flag that selects the
 * Japanese layout, and InputHandleKey applies that translation before it changes the state that
 * InputKeyState exposes. The key state and the installed back end outlive a single test, so the
 * tests that touch them clear or restore them.
 */
#include "Platform/Input/PlatInput.h"

#include "Platform/Input/PlatInputFake.h"
#include "Platform/Input/PlatInputKeys.h"
#include "Platform/Input/PlatInputSdl.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace plat;

namespace {
// SDL scancodes are USB HID usage numbers.
enum : int32_t {
    SC_A = 4,
    SC_Z = 29,
    SC_1 = 30,
    SC_0 = 39,
    SC_RETURN = 40,
    SC_ESCAPE = 41,
    SC_EQUALS = 46,
    SC_LEFTBRACKET = 47,
    SC_RIGHTBRACKET = 48,
    SC_BACKSLASH = 49,
    SC_APOSTROPHE = 52,
    SC_GRAVE = 53,
    SC_CAPSLOCK = 57,
    SC_F1 = 58,
    SC_F12 = 69,
    SC_PRINTSCREEN = 70,
    SC_RIGHT = 79,
    SC_LEFT = 80,
    SC_DOWN = 81,
    SC_UP = 82,
    SC_KP_DIVIDE = 84,
    SC_KP_ENTER = 88,
    SC_KP_7 = 95,
    SC_NONUSBACKSLASH = 100,
    SC_INTERNATIONAL1 = 135,
    SC_INTERNATIONAL2 = 136,
    SC_INTERNATIONAL3 = 137,
    SC_INTERNATIONAL4 = 138,
    SC_INTERNATIONAL5 = 139,
    SC_LCTRL = 224,
    SC_RCTRL = 228,
    SC_RALT = 230,
    SC_RGUI = 231,
    SC_AUDIOPREV = 259,
};
} // namespace

TEST(DikFromScancode, PhysicalKeysOnAUsLayout) {
    struct Row {
        int32_t scancode;
        uint8_t dik;
    };
    // Rows pair a key position with its code, whatever character the user's layout prints there.
    // Print Screen, for example, shares its key with system request and gives DIK_SYSRQ.
    const Row rows[] = {
        {SC_A, DIK_A},
        {SC_Z, DIK_Z},
        {SC_1, DIK_1},
        {SC_0, DIK_0},
        {SC_RETURN, DIK_RETURN},
        {SC_ESCAPE, DIK_ESCAPE},
        {SC_EQUALS, DIK_EQUALS},
        {SC_LEFTBRACKET, DIK_LBRACKET},
        {SC_APOSTROPHE, DIK_APOSTROPHE},
        {SC_GRAVE, DIK_GRAVE},
        {SC_CAPSLOCK, DIK_CAPSLOCK},
        {SC_F1, DIK_F1},
        {SC_F12, DIK_F12},
        {SC_PRINTSCREEN, DIK_SYSRQ},
        {SC_UP, DIK_UP},
        {SC_DOWN, DIK_DOWN},
        {SC_LEFT, DIK_LEFT},
        {SC_RIGHT, DIK_RIGHT},
        {SC_KP_DIVIDE, DIK_NUMPADSLASH},
        {SC_KP_ENTER, DIK_NUMPADENTER},
        {SC_KP_7, DIK_NUMPAD7},
        {SC_NONUSBACKSLASH, DIK_OEM_102},
        {SC_INTERNATIONAL1, DIK_ABNT_C1},
        {SC_INTERNATIONAL2, DIK_KANA},
        {SC_INTERNATIONAL3, DIK_YEN},
        {SC_INTERNATIONAL4, DIK_CONVERT},
        {SC_INTERNATIONAL5, DIK_NOCONVERT},
        {SC_LCTRL, DIK_LCONTROL},
        {SC_RCTRL, DIK_RCONTROL},
        {SC_RALT, DIK_RALT},
        {SC_RGUI, DIK_RWIN},
        {SC_AUDIOPREV, DIK_PREVTRACK},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DikFromScancode(r.scancode, false), r.dik) << r.scancode;
}

// With the flag set, the brackets sit one key further along: the key that is "[" on a US board
// gives DIK_AT, the next one DIK_LBRACKET, and the US backslash key DIK_RBRACKET. DIK_BACKSLASH
// then comes from SC_INTERNATIONAL1, which gives DIK_ABNT_C1 without the flag.
TEST(DikFromScancode, JapaneseLayoutMovesThePunctuationKeys) {
    EXPECT_EQ(DikFromScancode(SC_EQUALS, true), DIK_CIRCUMFLEX);
    EXPECT_EQ(DikFromScancode(SC_LEFTBRACKET, true), DIK_AT);
    EXPECT_EQ(DikFromScancode(SC_RIGHTBRACKET, true), DIK_LBRACKET);
    EXPECT_EQ(DikFromScancode(SC_APOSTROPHE, true), DIK_COLON);
    EXPECT_EQ(DikFromScancode(SC_BACKSLASH, true), DIK_RBRACKET);
    EXPECT_EQ(DikFromScancode(SC_GRAVE, true), DIK_KANJI);
    EXPECT_EQ(DikFromScancode(SC_INTERNATIONAL1, true), DIK_BACKSLASH);
    // The rest stays where it is.
    EXPECT_EQ(DikFromScancode(SC_INTERNATIONAL3, true), DIK_YEN);
    EXPECT_EQ(DikFromScancode(SC_A, true), DIK_A);
}

// Zero means "no key". Negative and very large scancodes must give it too, so a caller can pass on
// whatever SDL reports.
TEST(DikFromScancode, UnknownAndOutOfRangeScancodesGiveNoKey) {
    EXPECT_EQ(DikFromScancode(0, false), 0);
    EXPECT_EQ(DikFromScancode(-1, false), 0);
    EXPECT_EQ(DikFromScancode(100000, true), 0);
    EXPECT_EQ(DikFromScancode(107, false), 0); // F16: no key code
}

TEST(DikFromScancode, NoTwoUsKeysShareACodeExceptTheHashKeys) {
    std::set<uint8_t> seen;
    std::vector<int32_t> dup;
    for (int32_t sc = 0; sc < 512; ++sc) {
        uint8_t d = DikFromScancode(sc, false);
        // Zero is skipped because many scancodes have no key. A scancode is recorded only when an
        // earlier one already took its code, so a pair sharing a code adds one entry, not two.
        if (d && !seen.insert(d).second) dup.push_back(sc);
    }
    // Non-US "#", the system-request key and the second mute key share their codes.
    EXPECT_EQ(dup.size(), 3u);
}

TEST(InputKeyState, SetAndClearKeepBitSeven) {
    InputClearKeys();
    // InputSetKey takes a DirectInput key code, while InputHandleKey below takes an SDL scancode
    // and translates it first. A held key reads 0x80 and a released one 0.
    InputSetKey(DIK_SPACE, true);
    EXPECT_EQ(InputKeyState()[DIK_SPACE], 0x80);
    InputHandleKey(SC_A, true); // no video: the US layout
    EXPECT_EQ(InputKeyState()[DIK_A], 0x80);
    InputHandleKey(SC_A, false);
    EXPECT_EQ(InputKeyState()[DIK_A], 0);
    InputClearKeys();
    EXPECT_EQ(InputKeyState()[DIK_SPACE], 0);
}

// The model bytes are 0, 7, 14 up to 105, all different, so a byte changed or moved in the first
// twelve would show. Occurrence 0 must return the model id itself, which keeps the id of a lone
// pad free of any numbering.
TEST(InstanceGuid, IdenticalPadsGetDistinctIdsAndTheFirstKeepsTheModelId) {
    DiGuid model{};
    for (int i = 0; i < 16; ++i)
        model.bytes[i] = uint8_t(i * 7);
    EXPECT_EQ(InstanceGuidFor(model, 0), model);
    std::set<std::vector<uint8_t>> ids;
    for (int32_t n = 0; n < 8; ++n) {
        DiGuid g = InstanceGuidFor(model, n);
        // Copied into a vector because std::set needs an ordering, which vectors of bytes have.
        // The set includes occurrence 0, so eight entries mean that no later pad collides with the
        // model id either.
        ids.insert(std::vector<uint8_t>(g.bytes, g.bytes + 16));
        // Only the last four bytes carry the occurrence.
        EXPECT_EQ(std::memcmp(g.bytes, model.bytes, 12), 0);
    }
    EXPECT_EQ(ids.size(), 8u);
}

TEST(DirectInput8Create, RefusesAnotherVersionAndUsesTheInstalledBackEnd) {
    FakeInput fake;
    // The previous back end is kept so that it can be put back at the end. The fake is a local,
    // and a pointer to it must not stay installed once the test returns.
    InputBackend* previous = SetInputBackend(&fake);
    DirectInput8* di = nullptr;
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, &di), DIERR_INVALIDPARAM);
    EXPECT_EQ(di, nullptr);
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, &di), DI_OK);
    // The fake counts its live objects: one after creation and none after Release, which shows
    // both that it was the back end used and that Release frees the object.
    EXPECT_EQ(fake.liveObjects, 1);
    di->Release();
    EXPECT_EQ(fake.liveObjects, 0);
    // An error from the back end has to reach the caller unchanged.
    fake.createResult = DIERR_GENERIC;
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, &di), DIERR_GENERIC);
    // Restores the earlier back end and, through the returned pointer, confirms that the fake was
    // still the installed one.
    EXPECT_EQ(SetInputBackend(previous), &fake);
}
