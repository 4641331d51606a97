#pragma once
// What the player asks of the sub-processes its attack control drives: the hi-tension
// display, the item-score popup and the condition icon. The player holds each through a
// pointer that stays null until the sub-process is made, and every call is guarded.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class UltraEffect : public SProc {
public:
    // 1 starts the display and its loop, 3 plays the ending, 4 stops both at once.
    virtual void SetMode(int32_t mode) = 0;
    virtual int32_t GetMode() const = 0;
};

class ScorePopup : public SProc {
public:
    virtual void Show(int32_t kind, int32_t value) = 0;
};

class ConditionIcon : public SProc {
public:
    virtual void Show(int32_t kind, int32_t frames) = 0;
};
