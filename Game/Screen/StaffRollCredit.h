#pragma once
// One credit of the staff roll on screen: a rolling credit enters below the field and
// moves up 2 units a frame once its hold has run out; a centred one fades in, holds and
// fades out where it stands.
#include "Game/Toolkit/SpriteBatchRenderer.h"

#include <cstdint>

class StaffRollCredit : public SNode {
public:
    enum Mode : int32_t { kRoll = 0, kRollFadeIn = 1, kCentred = 2, kRollLow = 3, kRollLower = 4 };

    // Releases the sprite; the node leaves its list.
    ~StaffRollCredit() override;

    void Update();
    // The whole picture has left the top edge (60 units a piece of its first frame), or a
    // centred credit has faded out.
    bool IsFinished() const;
    // Where a credit of the mode starts.
    static SVec4 StartPosition(int32_t mode);

    int32_t mode = kRoll;
    int32_t hold = 0;
    HgaSprite* sprite = nullptr;
    SVec4 position;
};
