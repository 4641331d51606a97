#include "Game/Core/PracticeSettings.h"

void PracticeSettings::Reset() {
    words[kState] = kOff;
    words[kGameChoice] = 0;
    words[kCharacter1P] = 0;
    words[kFamiliar1P] = 1;
    words[kCharacter2P] = kNoCharacter;
    words[kFamiliar2P] = 0;
    words[kStage] = 0;
    words[kArea] = 0;
    words[kTalkOff] = 1;
    words[kVoiceChoice] = 0;
}
