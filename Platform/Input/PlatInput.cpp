/*
 * Holds the state that the input layer shares: which back end makes input objects, and the
 * 256-byte array of keys that are down. DirectInput8Create asks the installed back end for an
 * input object, or SDL when none is installed. Separately, two lookup tables built at compile
 * time, one for US and one for Japanese keyboards, turn an SDL scancode into a DirectInput key
 * code. Such a code is the index that InputSetKey writes in the key array, and readers look at the
 * same array through InputKeyState.
 */
#include "Platform/Input/PlatInput.h"

#include "Platform/Input/PlatInputKeys.h"
#include "Platform/Input/PlatInputSdl.h"

#include <SDL_scancode.h>

#include <array>
#include <utility>

namespace plat {

// These ids are matched as 16 raw bytes by DiGuid's operator==. The fake back end tests for the
// keyboard id before it searches its joysticks, so a joystick given the same id could not be
// opened.
const DiGuid GUID_SysKeyboard = {{0x61, 0x18, 0xf1, 0x6f, 0xc6, 0xb2, 0x4b, 0x9a, 0x8e, 0x2d, 0x4b,
                                  0x65, 0x79, 0x62, 0x64, 0x00}};
const DiGuid GUID_ConstantForce = {{0x43, 0x46, 0x6f, 0x72, 0x63, 0x65, 0x4b, 0x11, 0x80, 0x01,
                                    0x63, 0x6f, 0x6e, 0x73, 0x74, 0x00}};
// The size is all that tells one format from another: 256 bytes for the keyboard, 272 for the
// joystick. The fake joystick refuses a format by comparing it.
const DiDataFormat c_dfDIKeyboard = {256};
const DiDataFormat c_dfDIJoystick2 = {sizeof(DiJoyState2)};

namespace {

// Null stands for the SDL back end. The pointer is borrowed: nothing here deletes it, so an
// installed back end must stay alive until it is replaced.
InputBackend* g_backend = nullptr;
// Static storage starts zeroed, so every key is up before the first event.
uint8_t g_keys[256];

// One scancode and the key code it yields. Several scancodes may share a code, as Print Screen and
// SysRq do, but a scancode listed twice keeps its last row.
struct ScanRow {
    SDL_Scancode scancode;
    uint8_t dik;
};

// Physical key positions: the code a keyboard reports for the key at that place.
constexpr ScanRow kScanRows[] = {
    {SDL_SCANCODE_A, DIK_A},
    {SDL_SCANCODE_B, DIK_B},
    {SDL_SCANCODE_C, DIK_C},
    {SDL_SCANCODE_D, DIK_D},
    {SDL_SCANCODE_E, DIK_E},
    {SDL_SCANCODE_F, DIK_F},
    {SDL_SCANCODE_G, DIK_G},
    {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_I, DIK_I},
    {SDL_SCANCODE_J, DIK_J},
    {SDL_SCANCODE_K, DIK_K},
    {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_M, DIK_M},
    {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_O, DIK_O},
    {SDL_SCANCODE_P, DIK_P},
    {SDL_SCANCODE_Q, DIK_Q},
    {SDL_SCANCODE_R, DIK_R},
    {SDL_SCANCODE_S, DIK_S},
    {SDL_SCANCODE_T, DIK_T},
    {SDL_SCANCODE_U, DIK_U},
    {SDL_SCANCODE_V, DIK_V},
    {SDL_SCANCODE_W, DIK_W},
    {SDL_SCANCODE_X, DIK_X},
    {SDL_SCANCODE_Y, DIK_Y},
    {SDL_SCANCODE_Z, DIK_Z},
    {SDL_SCANCODE_1, DIK_1},
    {SDL_SCANCODE_2, DIK_2},
    {SDL_SCANCODE_3, DIK_3},
    {SDL_SCANCODE_4, DIK_4},
    {SDL_SCANCODE_5, DIK_5},
    {SDL_SCANCODE_6, DIK_6},
    {SDL_SCANCODE_7, DIK_7},
    {SDL_SCANCODE_8, DIK_8},
    {SDL_SCANCODE_9, DIK_9},
    {SDL_SCANCODE_0, DIK_0},
    {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, DIK_BACKSPACE},
    {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_SPACE, DIK_SPACE},
    {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, DIK_BACKSLASH},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE},
    {SDL_SCANCODE_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH},
    {SDL_SCANCODE_CAPSLOCK, DIK_CAPSLOCK},
    {SDL_SCANCODE_F1, DIK_F1},
    {SDL_SCANCODE_F2, DIK_F2},
    {SDL_SCANCODE_F3, DIK_F3},
    {SDL_SCANCODE_F4, DIK_F4},
    {SDL_SCANCODE_F5, DIK_F5},
    {SDL_SCANCODE_F6, DIK_F6},
    {SDL_SCANCODE_F7, DIK_F7},
    {SDL_SCANCODE_F8, DIK_F8},
    {SDL_SCANCODE_F9, DIK_F9},
    {SDL_SCANCODE_F10, DIK_F10},
    {SDL_SCANCODE_F11, DIK_F11},
    {SDL_SCANCODE_F12, DIK_F12},
    {SDL_SCANCODE_F13, DIK_F13},
    {SDL_SCANCODE_F14, DIK_F14},
    {SDL_SCANCODE_F15, DIK_F15},
    {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ},
    {SDL_SCANCODE_SYSREQ, DIK_SYSRQ},
    {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_INSERT, DIK_INSERT},
    {SDL_SCANCODE_HOME, DIK_HOME},
    {SDL_SCANCODE_PAGEUP, DIK_PGUP},
    {SDL_SCANCODE_DELETE, DIK_DELETE},
    {SDL_SCANCODE_END, DIK_END},
    {SDL_SCANCODE_PAGEDOWN, DIK_PGDN},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_DOWN, DIK_DOWN},
    {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, DIK_NUMPADSLASH},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_NUMPADSTAR},
    {SDL_SCANCODE_KP_MINUS, DIK_NUMPADMINUS},
    {SDL_SCANCODE_KP_PLUS, DIK_NUMPADPLUS},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, DIK_NUMPAD9},
    {SDL_SCANCODE_KP_0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, DIK_NUMPADPERIOD},
    {SDL_SCANCODE_KP_EQUALS, DIK_NUMPADEQUALS},
    {SDL_SCANCODE_KP_COMMA, DIK_NUMPADCOMMA},
    {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
    {SDL_SCANCODE_APPLICATION, DIK_APPS},
    {SDL_SCANCODE_POWER, DIK_POWER},
    {SDL_SCANCODE_SLEEP, DIK_SLEEP},
    {SDL_SCANCODE_STOP, DIK_STOP},
    {SDL_SCANCODE_MUTE, DIK_MUTE},
    {SDL_SCANCODE_VOLUMEUP, DIK_VOLUMEUP},
    {SDL_SCANCODE_VOLUMEDOWN, DIK_VOLUMEDOWN},
    {SDL_SCANCODE_INTERNATIONAL1, DIK_ABNT_C1}, // the Japanese "ro" key
    {SDL_SCANCODE_INTERNATIONAL2, DIK_KANA},
    {SDL_SCANCODE_INTERNATIONAL3, DIK_YEN},
    {SDL_SCANCODE_INTERNATIONAL4, DIK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, DIK_NOCONVERT},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_LALT, DIK_LALT},
    {SDL_SCANCODE_LGUI, DIK_LWIN},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_RALT, DIK_RALT},
    {SDL_SCANCODE_RGUI, DIK_RWIN},
    {SDL_SCANCODE_AUDIONEXT, DIK_NEXTTRACK},
    {SDL_SCANCODE_AUDIOPREV, DIK_PREVTRACK},
    {SDL_SCANCODE_AUDIOSTOP, DIK_MEDIASTOP},
    {SDL_SCANCODE_AUDIOPLAY, DIK_PLAYPAUSE},
    {SDL_SCANCODE_AUDIOMUTE, DIK_MUTE},
    {SDL_SCANCODE_MEDIASELECT, DIK_MEDIASELECT},
    {SDL_SCANCODE_MAIL, DIK_MAIL},
    {SDL_SCANCODE_CALCULATOR, DIK_CALCULATOR},
    {SDL_SCANCODE_COMPUTER, DIK_MYCOMPUTER},
    {SDL_SCANCODE_AC_SEARCH, DIK_WEBSEARCH},
    {SDL_SCANCODE_AC_HOME, DIK_WEBHOME},
    {SDL_SCANCODE_AC_BACK, DIK_WEBBACK},
    {SDL_SCANCODE_AC_FORWARD, DIK_WEBFORWARD},
    {SDL_SCANCODE_AC_STOP, DIK_WEBSTOP},
    {SDL_SCANCODE_AC_REFRESH, DIK_WEBREFRESH},
    {SDL_SCANCODE_AC_BOOKMARKS, DIK_WEBFABORITES},
};

// On a Japanese keyboard the keys whose characters differ from the US layout report
// codes of their own: "^", "@", "[", ":", "]", the half/full-width key and "\" ("ro").
constexpr ScanRow kJisRows[] = {
    {SDL_SCANCODE_EQUALS, DIK_CIRCUMFLEX},     {SDL_SCANCODE_LEFTBRACKET, DIK_AT},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_LBRACKET}, {SDL_SCANCODE_APOSTROPHE, DIK_COLON},
    {SDL_SCANCODE_BACKSLASH, DIK_RBRACKET},    {SDL_SCANCODE_NONUSHASH, DIK_RBRACKET},
    {SDL_SCANCODE_GRAVE, DIK_KANJI},           {SDL_SCANCODE_INTERNATIONAL1, DIK_BACKSLASH},
};

using ScanTable = std::array<uint8_t, SDL_NUM_SCANCODES>;

// Fills a whole table from the rows. The Japanese rows are written second so that they replace the
// base rows for the same scancodes: SDL_SCANCODE_EQUALS gives DIK_EQUALS in the US table and
// DIK_CIRCUMFLEX in the Japanese one. Scancodes without a Japanese row keep their base code.
constexpr ScanTable BuildTable(bool jis) {
    // The braces zero the table, which makes 0 the answer for each scancode that has no row.
    ScanTable t{};
    for (const ScanRow& r : kScanRows)
        t[r.scancode] = r.dik;
    if (jis)
        for (const ScanRow& r : kJisRows)
            t[r.scancode] = r.dik;
    return t;
}

// Being constexpr, the tables cost no start-up work, and a row whose scancode lay outside the
// array would stop the build.
constexpr ScanTable kUsTable = BuildTable(false);
constexpr ScanTable kJisTable = BuildTable(true);

} // namespace

uint8_t DikFromScancode(int32_t scancode, bool jisLayout) {
    // The tables have exactly SDL_NUM_SCANCODES entries, so both ends are checked. A caller gets 0
    // for an out-of-range scancode as well as for an unmapped one and cannot tell them apart.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return (jisLayout ? kJisTable : kUsTable)[scancode];
}

// Affects later DirectInput8Create calls only; input objects already made keep working with their
// own back end. A test can keep the returned pointer and pass it back afterwards to restore what
// was there.
InputBackend* SetInputBackend(InputBackend* backend) {
    return std::exchange(g_backend, backend);
}

DiResult DirectInput8Create(void* instance, uint32_t version, DirectInput8** out) {
    (void)instance;
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    // Only an exact match is accepted, and by now *out is null, so a refused caller holds no stale
    // pointer.
    if (version != DIRECTINPUT_VERSION) return DIERR_INVALIDPARAM;
    return g_backend ? g_backend->Create(out) : CreateSdlDirectInput(out);
}

void InputSetKey(uint8_t dik, bool down) {
    // Bit 7 alone marks a key as down. Presses are not counted: the last call wins, so where two
    // keys share a code, one call with down false clears it for both. The uint8_t index cannot
    // leave the 256 entries.
    g_keys[dik] = down ? 0x80 : 0;
}
void InputClearKeys() {
    for (uint8_t& k : g_keys)
        k = 0;
}
const uint8_t* InputKeyState() {
    // This is the live array, not a snapshot: its contents change with later key calls, so a
    // caller that compares two moments must copy it. The pointer stays valid for the whole run.
    return g_keys;
}

} // namespace plat
