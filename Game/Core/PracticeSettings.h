#pragma once
// The practice record inside the play state: built by the title's practice menu, applied
// by the practice start, counted down by the practice end.
#include <cstdint>

class Game;

struct PracticeSettings {
    // Word indexes.
    enum Word : int32_t {
        kFramesLeft = 0,
        kFadeLength = 1,
        kState = 2,      // 0 off, 1 running, 2 section cleared, 3 player down
        kGameChoice = 3, // 0..4, play mode - 1
        kCharacter1P = 4,
        kFamiliar1P = 5,
        kCharacter2P = 6, // 10: no second player
        kFamiliar2P = 7,
        kStage = 8,
        kArea = 9,
        kTalkOff = 10,
        kVoiceChoice = 11, // 0 all voices, 1 no narration, 2 no voices
        kWords = 12,
    };
    enum StateValue : int32_t { kOff = 0, kRunning = 1, kCleared = 2, kPlayerDown = 3 };
    static constexpr int32_t kNoCharacter = 10;

    int32_t words[kWords];

    // The default record; words 0 and 1 are left as they are.
    void Reset();
    // Copies this record into the play state and starts its practice play: its players,
    // then the stage prologue (talk scripts on in the first section) or the stage at once.
    void Start(Game& game) const;
    int32_t State() const { return words[kState]; }
    bool IsState(int32_t state) const { return words[kState] == state; }
    // The section ends once (cleared or player down): play ends frames from now, the music
    // and the screen fading out over its last fade frames; a countdown no longer than the
    // fade still pending fades the screen at once instead.
    void EndSection(int32_t state, int32_t frames, int32_t fadeFrames);
    // One frame of the end countdown (the Game's BEGIN while the state is 2 or 3).
    void UpdateEnd();
    // The music channel of the current section, faded out at its end.
    int32_t SectionChannel() const;
    // A side's character (0 player 1, 1 player 2): a character gets the first familiar
    // type when it had none and, without two controllers assigned, the other side is
    // removed; no character (10) clears the side's familiar word.
    void SetCharacter(Game& game, int32_t side, int32_t character);
    // 1 << character, characters 3 and 9 each with the other's bit; 0 for no character.
    static uint32_t CharacterMask(int32_t character);
    // Whether the 1P character word (4), or the 2P character word (6), holds v.
    bool Word4Equals(int32_t v) const;
    bool Word6Equals(int32_t v) const;
};

// The title's practice screens know the same record as the debug play record.
using DebugPlayRecord = PracticeSettings;
