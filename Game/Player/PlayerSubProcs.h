#pragma once
// The sub-processes the player's attack control and states drive: the hi-tension display,
// the item-score popup and the condition icon. The player holds each through a pointer
// that stays null until the sub-process is made, and every call is guarded.
#include "Game/Player/ConditionIcon.h"
#include "Game/Player/ScorePopup.h"
#include "Game/Player/UltraEffect.h"
