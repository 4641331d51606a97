#pragma once
// Animation lists of sprite frames and the cursor that walks one in time. A list is an
// array of {frame, duration, flag} closed by the end entry (frame null, flag 0); an entry
// with a null frame and a nonzero flag is a zero-length marker passed over forwards.
#include <cstdint>

struct SpriteFrame;

struct AnimEntry {
    const SpriteFrame* frame;
    float duration; // frames
    uint32_t flag;

    // Makes this the end entry; the duration word is left as it is.
    void InitEnd(int /*ignored*/) {
        frame = nullptr;
        flag = 0;
    }
};

// Embedded in its owner, which reads the current frame, entry and loop count directly.
struct AnimCursor {
    const AnimEntry* list = nullptr;
    uint8_t loop = 1;
    const AnimEntry* entry = nullptr;
    const SpriteFrame* frame = nullptr; // frame of the current entry, null when none
    float time = 0.0f;                  // frames since the start of the list
    float entryStart = 0.0f;
    float entryEnd = 0.0f;
    int32_t entryCount = 0; // entries before the first null frame
    float total = 0.0f;     // sum of their durations
    int32_t loopCount = 0;  // whole loops forwards; 1 once a non-looping cursor clamped

    // Binds the cursor to a list and rewinds it.
    void Init(const AnimEntry* first, uint8_t loopFlag);
    // Moves the time by dt frames (dt may be negative). A cursor on a list without
    // entries, or whose durations add up to 0 or less, does not move: it could never leave
    // the loop.
    void Advance(float dt);
};
