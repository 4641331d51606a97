#pragma once
// Player shots on a running Game: the shot manager and the effect manager in the Game's
// manager layer, shooters that stand in for the characters (two options for OSPEL), and
// stand-in enemies: running processes that own one circle in an enemy group, a small enemy
// of a given definition type among them.
#include "Game/Core/Game.h"
#include "Game/Core/GameParamBlock.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Stage/HitCircleEx.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRecords.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace shottest {

class Shooter : public gametest::TestPlayer {
public:
    const SVec4* GetOptionPositions() const override { return hasOptions ? options : nullptr; }
    void MoveTo(float x, float y) {
        GetPosition()[0] = x;
        GetPosition()[1] = y;
    }
    void ForceCondition(int32_t c) { m_condition = c; }
    bool hasOptions = false;
    SVec4 options[2] = {{0, 0, 0, 1}, {0, 0, 0, 1}};
};

// An enemy definition of one type and nothing else.
class TypedDef : public ZakoDef {
public:
    explicit TypedDef(int32_t type) {
        m_words = m_bytes;
        SetWord(0, type);
    }

private:
    uint8_t m_bytes[kWords * 4] = {};
};

// A small enemy that only stands there with its definition.
class StandingZako : public Zako {
public:
    explicit StandingZako(int32_t type) : m_def(type) { SetSpawn(&m_def, 0, 0, 0); }
    void HandleInit(int32_t) override { SetResult(0); }
    void HandleBegin(int32_t) override {}
    void HandleMain(int32_t) override {}
    void HandleEnd(int32_t) override {}
    void HandleDraw(int32_t) override {}
    void HandleUser(int32_t, SEventArg) override { ++hits; }
    int32_t hits = 0;

private:
    TypedDef m_def;
};

// Any other owner of an enemy circle.
class Target : public SProc {
public:
    // As an enemy does, a killed target takes its circles out of their groups, so no later
    // search reaches an owner that is gone.
    ~Target() override {
        for (HitCircle* c : circles)
            c->Setup(-1, nullptr, 0.0f, nullptr, 0, 1);
    }
    void HandleInit(int32_t) override { SetResult(0); }
    void HandleMain(int32_t) override {}
    void HandleUser(int32_t, SEventArg) override { ++hits; }
    int32_t hits = 0;
    std::vector<HitCircle*> circles;
};

// What a test fixture on a running Game needs to fire and hit player shots. Init after
// the Game has started; Teardown after the kernel has shut down, before the Game goes.
class ShotScene {
public:
    void Init(Game* game) {
        m_game = game;
        ASSERT_TRUE(Resident<HitGroups>().Build());
        GpSpritePoolResize(1024);
        BuildPlayScreenSprites();
        ASSERT_TRUE(Resident<PShotMan>().Build());
        man = GetPShotMan();
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, man, 0), 0);
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        game->GetPlayState()->playerMargin = 32.0f;
        game->GetSettings()->gameMode = 0;
    }
    // Everything the shots and effects hold goes before the Game does.
    void Teardown() {
        if (man) man->ShotPool().Resize(0);
        m_nodes.clear();
        Resident<PShotMan>().Drop();
        efx.reset();
        Resident<HitGroups>().Drop();
    }

    // A shooter of a factory index at (x, y), running from the next frame.
    Shooter* MakeShooter(int32_t factoryIndex, float x, float y) {
        auto* p = new Shooter;
        p->SetFactoryIndex(factoryIndex);
        m_game->CreateChild(GAME_LAYER_UNUSED, p, 0);
        p->MoveTo(x, y);
        return p;
    }
    // A circle of an enemy group owned by a running process; the caller runs a frame.
    HitCircle* Enemy(float x, float y, float r, SProc* owner = nullptr, int32_t group = 3) {
        if (!owner) owner = new Target;
        if (!owner->GetParent()) m_game->CreateChild(GAME_LAYER_UNUSED, owner, 0);
        m_positions.emplace_back(x, y, 0.0f, 1.0f);
        auto& node = m_nodes.emplace_back(std::make_unique<HitCircleEx>());
        node->Setup(group, &m_positions.back().x, r, owner, 0, 1);
        if (auto* target = dynamic_cast<Target*>(owner)) target->circles.push_back(node.get());
        return node.get();
    }
    float* PositionOf(HitCircle* node) { return const_cast<float*>(node->GetPosition()); }

    std::vector<PShot*> Shots() {
        std::vector<PShot*> out;
        SList* list = HitMan::GroupList(PShotMan::kGroup);
        for (SNode* n = list ? list->GetHead() : nullptr; n; n = n->GetNext())
            out.push_back(static_cast<PShot*>(static_cast<HitCircle*>(n)));
        return out;
    }
    PlayerParam& Record(int32_t character) { return m_game->GetParamBlock()->player[character]; }
    void SetShotParams(int32_t character, int32_t nss, int32_t hss, int32_t nsp, int32_t hsp) {
        int32_t* w = Record(character).words;
        w[kNormalShotSpeed] = nss;
        w[kHtShotSpeed] = hss;
        w[kNormalShotPower] = nsp;
        w[kHtShotPower] = hsp;
    }

    PShotMan* man = nullptr;
    std::unique_ptr<EfxMan> efx;

private:
    Game* m_game = nullptr;
    std::deque<SVec4> m_positions;
    std::vector<std::unique_ptr<HitCircle>> m_nodes;
};

} // namespace shottest
