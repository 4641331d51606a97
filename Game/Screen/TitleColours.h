#pragma once
// The colours of the title's menu windows, shared by the main menu, the option menu and
// the key setting.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

namespace titlecolours {

constexpr float Byte(int32_t v) {
    return static_cast<float>(v) / 255.0f;
}
constexpr SVec4 Rgb(int32_t r, int32_t g, int32_t b) {
    return SVec4(Byte(r), Byte(g), Byte(b), 1.0f);
}

// The windows' common look.
constexpr SVec4 kBorderInner(1, 1, 1, 1);
constexpr SVec4 kBorderOuter(0, 0, 1, 1);
constexpr float kWindowRadius = 6.0f;
// The main and value windows, and the exit dialog's body.
constexpr SVec4 kMainShade = Rgb(32, 52, 102);
constexpr SVec4 kMainTop = Rgb(90, 122, 169);
constexpr SVec4 kMainBottom = Rgb(32, 52, 102);
constexpr SVec4 kExitTop = Rgb(255, 122, 169);
// The help window.
constexpr SVec4 kHelpShade = Rgb(69, 49, 76);
constexpr SVec4 kHelpTop = Rgb(138, 119, 138);
constexpr SVec4 kHelpBottom = Rgb(69, 49, 76);
// The cursors.
constexpr SVec4 kCursorInner(0.7f, 1, 1, 1);
constexpr SVec4 kCursorOuter(0, 0, 1, 1);
// The backdrop behind the menu, at most half opaque.
constexpr SVec4 kBackdropTop = Rgb(128, 201, 233);
constexpr SVec4 kBackdropBottom = Rgb(47, 49, 199);

} // namespace titlecolours
