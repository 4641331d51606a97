#pragma once
// The stage boss's barrier on a test owner: a stage boss that records each call the
// barrier makes on it with the frame it came in, carries the barrier on its layer 3 and
// follows the boss convention for its go-operations. The kit's stand-in barrier models
// are built into their handles, the frame wait is recorded per frame, and each test
// frame is one MAIN of the owner (which forwards it to the barrier).
#include "Game/Boss/BossBarrier.h"
#include "Game/Core/ShellLinks.h"
#include "tests/Game/Boss/BarrierModels.h"
#include "tests/Game/Boss/BossBarrierProbe.h"
#include "tests/Game/Boss/BossFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bosstest {

inline int32_t& BarrierFrame() {
    static int32_t frame = 0;
    return frame;
}
inline float& FrameWait() {
    static float wait = 0.0f;
    return wait;
}

class BarrierOwner : public BossBase {
public:
    std::vector<std::string> calls; // "GoEntrance 202", ...
    BossBarrier* barrier = nullptr;

    void OnInitBegin(int32_t) override { ReserveLayers(4); }
    void OnInitEnd(int32_t) override {
        SetKind(kStageBoss);
        GetTransform()->LoadPreset(1).SetTranslation(20.0f, -120.0f, 0.0f);
        barrier = BossBarrier::AttachTo(this);
    }
    void GoEntrance() override { Note("GoEntrance", kEntrance); }
    void GoOpeningTalk() override { Note("GoOpeningTalk", kOpeningTalk); }
    void GoFight() override { Note("GoFight", kFight); }
    void GoClosingTalk() override { Note("GoClosingTalk", kClosingTalk); }
    void GoDestruction() override { Note("GoDestruction", kDestruction); }
    void GoExit() override { Note("GoExit", kExit); }
    void GoFinish() override {
        Note("GoFinish", kFinished);
        Kill(0);
    }
    void ShieldOn() override { calls.push_back("ShieldOn " + std::to_string(BarrierFrame())); }
    void ShieldOff() override { calls.push_back("ShieldOff " + std::to_string(BarrierFrame())); }
    // The calls named, without their frames.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            out.push_back(c.substr(0, c.find(' ')));
        return out;
    }
    // The frame of the first call named, -1 without one.
    int32_t FrameOf(const std::string& name) const {
        for (const std::string& c : calls)
            if (c.rfind(name + " ", 0) == 0) return std::stoi(c.substr(name.size() + 1));
        return -1;
    }

private:
    void Note(const char* name, int32_t state) {
        calls.push_back(std::string(name) + " " + std::to_string(BarrierFrame()));
        SetState(state, 0);
    }
};

class BarrierFixture : public BossFixture {
protected:
    void BeforeStart() override {
        BossFixture::BeforeStart();
        Links<BossLinks>().setBarrierState = [](BossBarrier* b, int32_t s) {
            if (b) b->SetState(s);
        };
        Links<ShellLinks>().setFrameWait = [](float w) { FrameWait() = w; };
        Links<ShellLinks>().getFrameWait = [] { return FrameWait(); };
    }
    void SetUp() override {
        BossFixture::SetUp();
        FrameWait() = 0.0f;
        BarrierFrame() = 0;
        ps->talkScriptsOn = 0;
        models = std::make_unique<BarrierModels>();
    }
    void TearDown() override {
        BossFixture::TearDown();
        models.reset();
    }
    BarrierOwner* MakeOwner() {
        auto* owner = new BarrierOwner;
        EXPECT_EQ(holder->AddChildLayer0(owner, 1), 0);
        EXPECT_NE(owner->barrier, nullptr);
        Frame(); // both running from here on
        Calls().clear();
        return owner;
    }
    // One frame: the owner's MAIN; the wait it leaves is appended to waits.
    void Step(BarrierOwner* owner, int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            ++BarrierFrame();
            owner->DispatchEvent(SProc::EVENT_MAIN, 0);
            waits.push_back(FrameWait());
            ++ps->stageFrame;
        }
    }
    // Runs the formation to the standing barrier.
    BarrierOwner* StandingOwner() {
        BarrierOwner* owner = MakeOwner();
        Step(owner, 323);
        EXPECT_EQ(BossBarrierProbe(*owner->barrier).GetState(), BossBarrier::kStanding);
        owner->calls.clear();
        waits.clear();
        BarrierFrame() = 0;
        return owner;
    }

    std::unique_ptr<BarrierModels> models;
    std::vector<float> waits;
};

} // namespace bosstest
