#pragma once
// What the game asks of the application shell and its graphic manager, filled by the
// shell when it links the game in (App/GameLink.cpp).
#include "Game/Core/LinkSlot.h"

#include <cstdint>

class SProc;

struct ShellLinks {
    // The window or full-screen mode: size index, windowed flag, quarter turns.
    LinkSlot<void(int32_t index, int32_t windowed, int32_t rotation)> setWindowSize{
        "setWindowSize"};
    LinkSlot<void(bool pause)> pauseSound{"pauseSound"};
    // The graphic manager's frame-skip request and frame wait.
    LinkSlot<void(bool skip)> setFrameSkip{"setFrameSkip"};
    LinkSlot<void(float wait)> setFrameWait{"setFrameWait"};
    LinkSlot<float()> getFrameWait{"getFrameWait"};
    // The title screen the application tells of a device restore (null: none) and its
    // cursor bytes, whose entry 2 the application sets when it shrinks the window.
    LinkSlot<void(SProc* title, uint8_t* cursorBytes)> setTitleScreen{"setTitleScreen"};
    // The message loop closes the window and the program ends.
    LinkSlot<void()> requestQuit{"requestQuit"};
    // Whether the program is closing (the quit flag is set): screens then post nothing.
    LinkSlot<bool()> quitRequested{"quitRequested"};
    // A transient silence of every voice of both sound banks (the mixer applies it after a
    // short wait, which the caller makes).
    LinkSlot<void()> silenceSounds{"silenceSounds"};
    // The largest WINDOW SIZE whose window fits the desktop (0 full screen only).
    LinkSlot<int32_t()> maxFittingWindowSize{"maxFittingWindowSize"};
    // Game data the game cannot play without is damaged: the application shows its
    // data-error box at its next idle turn and the program ends with status 1.
    LinkSlot<void()> postDataError{"postDataError"};
};
