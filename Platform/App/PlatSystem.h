#pragma once
// System-wide display settings the game switches off while it runs (screen saver and the
// display's power saving), and the input method.
#include <cstdint>
#include <functional>

namespace plat {

constexpr uint32_t SPI_GETSCREENSAVEACTIVE = 16;
constexpr uint32_t SPI_SETSCREENSAVEACTIVE = 17;
constexpr uint32_t SPI_GETLOWPOWERACTIVE = 83;
constexpr uint32_t SPI_GETPOWEROFFACTIVE = 84;
constexpr uint32_t SPI_SETLOWPOWERACTIVE = 85;
constexpr uint32_t SPI_SETPOWEROFFACTIVE = 86;
constexpr uint32_t SPIF_SENDWININICHANGE = 2;

// Get actions write a 32-bit BOOL to param; set actions take the value in uiParam. The
// three settings are one here: the display's screen saver, which also blanks and powers
// down the display. False for other actions, or without a video system.
bool SystemParametersInfoA(uint32_t action, uint32_t uiParam, void* param, uint32_t winIni);

// Tests keep the settings in a table of their own; an empty function restores the
// system's.
using SystemParametersFn = std::function<bool(uint32_t, uint32_t, void*, uint32_t)>;
SystemParametersFn SetSystemParametersFn(SystemParametersFn fn);

// Switches text input (the input method) off for the program.
bool ImmDisableIME(uint32_t threadId);

} // namespace plat
