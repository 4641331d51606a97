/*
 * Carries the practice choices, held as an array of words, into a play and ends it again. The
 * start copies the record into the play state, creates the chosen players and opens the prologue
 * or the stage. The end is a countdown: EndSection stores its length and the fade's, and
 * UpdateEnd, run once a frame, starts the fades when the frames left come down to the fade length.
 */
#include "Game/Core/PracticeSettings.h"

#include "Game/Core/Characters.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Sound/BgmMan.h"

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

void PracticeSettings::Start(Game& game) const {
    PlayState& play = *game.GetPlayState();
    play.practice = *this;
    const int32_t section = words[kArea];
    // Stage 2 with area 3 gives 2 x 10 + 11 + 3 = 34.
    play.stageCode = words[kStage] * 10 + 11 + section;
    game.ResetPlayRecord(0);
    game.ResetPlayRecord(1);
    play.talkScriptsOn = words[kTalkOff] == 0 ? 1 : 0;
    switch (words[kVoiceChoice]) {
    case 0:
        play.narrationVoiceOn = play.characterVoicesOn = 1;
        break;
    case 1:
        play.narrationVoiceOn = 0;
        play.characterVoicesOn = 1;
        break;
    case 2:
        play.narrationVoiceOn = play.characterVoicesOn = 0;
        break;
    default:
        break;
    }
    play.arrangedMusicOn = 0;
    // A choice outside 0..4 leaves the play mode as it was.
    if (words[kGameChoice] >= 0 && words[kGameChoice] <= 4) play.playMode = words[kGameChoice] + 1;
    play.progress = 0;
    for (int32_t side = 0; side < 2; ++side) {
        // The two sides' words lie two apart: character and familiar at 4 and 5 for 1P, 6 and 7
        // for 2P.
        const int32_t c = words[kCharacter1P + 2 * side];
        const int32_t familiar = words[kFamiliar1P + 2 * side];
        if (c >= 0 && c < kNoCharacter)
            game.CreatePlayer(side, FactoryIndexOf(c, side),
                              CharacterIdOf(c, familiar == 1 ? 0 : 1), c);
        if (c == kNoCharacter) {
            play.factoryIndex[side] = -1;
            continue;
        }
        play.joined[side] = 1;
        Seams<HudCalls>().setSlotValue(side, c);
        game.GetPlayRecord(side)->reachedProgress = play.progress;
    }
    for (int32_t side = 0; side < 2; ++side)
        Seams<HudCalls>().setPanelState(side, kPanelNone);
    if (play.talkScriptsOn && section == 0) {
        game.PostRequest(kRequestProlog, play.stageCode, 0, 0, 0);
        return;
    }
    game.SetSceneId(kRequestStage);
    game.CreateScene(SceneClass::Stage01, GAME_LAYER_STAGE, section + 9);
}

int32_t PracticeSettings::SectionChannel() const {
    static constexpr int32_t kChannels[4] = {1, 3, 2, 4};
    const int32_t section = words[kArea];
    return section >= 0 && section < 4 ? kChannels[section] : -1;
}

void PracticeSettings::EndSection(int32_t state, int32_t frames, int32_t fadeFrames) {
    // Repeating the current state must not restart the countdown.
    if (words[kState] == state) return;
    words[kState] = state;
    // With no fade pending, 120 frames and a fade of 30 only store the 30; UpdateEnd then starts
    // the fade once 30 frames are left.
    if (frames > words[kFadeLength]) {
        words[kFadeLength] = fadeFrames;
    } else {
        Game::Instance()->Fade(0, 0.0f, frames);
        words[kFadeLength] = 0;
    }
    words[kFramesLeft] = frames;
}

void PracticeSettings::UpdateEnd() {
    if (words[kFramesLeft] > 0) --words[kFramesLeft];
    const int32_t fade = words[kFadeLength];
    if (fade == 0 || words[kFramesLeft] > fade) return;
    if (BgmMan* bgm = GetBgmMan()) bgm->FadeOut(SectionChannel(), fade, -10000);
    Game::Instance()->Fade(0, 0.0f, fade);
    // Zero marks the fade as started, so later frames only count down.
    words[kFadeLength] = 0;
}

void PracticeSettings::SetCharacter(Game& game, int32_t side, int32_t character) {
    const int32_t own = side == 0 ? kCharacter1P : kCharacter2P;
    const int32_t other = side == 0 ? kCharacter2P : kCharacter1P;
    words[own] = character;
    if (character == kNoCharacter) {
        words[own + 1] = 0;
        return;
    }
    // The familiar's word follows its character's; a type already chosen is kept.
    if (words[own + 1] == 0) words[own + 1] = 1;
    if (!ControllersAssigned(game, 3)) {
        words[other] = kNoCharacter;
        words[other + 1] = 0;
    }
}

uint32_t PracticeSettings::CharacterMask(int32_t character) {
    if (character == kNoCharacter) return 0;
    // Characters 3 and 9 count as one another.
    constexpr uint32_t kPair = (1u << 3) | (1u << 9);
    // The mask keeps the shift within 32 bits. Character 3 gives 8, which meets the pair and
    // returns 8 + 512 = 520, as character 9 does.
    const uint32_t bit = 1u << (character & 31);
    return (bit & kPair) ? kPair : bit;
}

bool DebugPlayRecord::Word4Equals(int32_t v) const {
    return words[kCharacter1P] == v;
}

bool DebugPlayRecord::Word6Equals(int32_t v) const {
    return words[kCharacter2P] == v;
}
