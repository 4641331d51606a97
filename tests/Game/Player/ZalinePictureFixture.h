#pragma once
// ZALINE on the kit's Data folder over a held stage-1 field, drawn by the OpenGL device,
// and how much a box of a frame is lighter than the same box of the field before.
#include "Game/Player/PZaline.h"
#include "Game/Player/PlayerFactories.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Stage/StagePlayFixture.h"

namespace playertest {

class ZalinePictureFixture : public stagetest::StagePlayFixture {
protected:
    // Her on side 0 in play at (x, y), with the familiar the factory makes (the program's
    // own when null).
    PZaline* Join(float x, float y, VelnoCreateFn velno = nullptr) {
        SetPlayerFactory(4, &MakePZaline);
        if (velno) SetVelnoFactory(4, velno);
        game->CreatePlayer(0, 4, 4, 2);
        auto* p = dynamic_cast<PZaline*>(game->GetPlayer(0));
        if (!p) return nullptr;
        Step();
        p->SetState(PlayerStatus::kInPlay, 0);
        p->SetVisible(1);
        p->GetPosition()[0] = x;
        p->GetPosition()[1] = y;
        GameProbe(*game).GetSidePoint(0)->Set(x, y, 0.0f, 1.0f);
        return p;
    }
    static int32_t Light(uint32_t c) {
        return testhost::Red(c) + testhost::Green(c) + testhost::Blue(c);
    }
    int32_t Gain(const testhost::Picture& now, float x, float y, float half) const {
        int32_t sum = 0;
        for (float v = y - half; v < y + half; v += 1.0f)
            for (float u = x - half; u < x + half; u += 1.0f)
                sum += Light(now.At(u, v)) - Light(before.At(u, v));
        return sum / int32_t(4.0f * half * half);
    }
    testhost::Picture before;
};

} // namespace playertest
