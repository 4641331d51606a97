#pragma once
// Small collision scenes on a running Game: named nodes with positions of their own,
// owners that record every contact event in order ("owner:node<partner"), stand-in
// players, shots and familiars, and one collision manager whose pass the test runs.
#include "Game/Core/Player.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Stage/HitCircleEx.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/PlayerNode.h"
#include "Game/Stage/PlayerShotNode.h"
#include "tests/Game/Core/GameFixture.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace collisiontest {

class Scene;

// Records its contacts and then runs its hook, if any, with the node it was told about.
class Owner : public SProc {
public:
    using Hook = std::function<void(HitCircle* node)>;
    Owner(Scene* scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}
    void HandleInit(int32_t) override {
        SetName(m_name.c_str());
        SetResult(0);
    }
    void HandleUser(int32_t event, SEventArg arg) override;
    Hook hook;

private:
    Scene* m_scene;
    std::string m_name;
};

class StandInPlayer : public gametest::TestPlayer {
public:
    void HandleUser(int32_t event, SEventArg arg) override;
    uint8_t IsInvincible() const override { return invincible; }
    int32_t GetAttackMode() const override { return attackMode; }
    Scene* scene = nullptr;
    uint8_t invincible = 0;
    int32_t attackMode = 0;
};

// A familiar, satellite or special attack of a player.
class Attacker : public Owner, public PlayerAttacker {
public:
    Attacker(Scene* scene, std::string name, Player* player)
        : Owner(scene, std::move(name)), m_player(player) {}
    Player* GetAttackingPlayer() const override { return m_player; }

private:
    Player* m_player;
};

class Scene : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Resident<HitGroups>().Build());
        StartGame();
        man.HandleInit(0);
    }
    void TearDown() override {
        m_nodes.clear();
        host.Shutdown();
        Resident<HitGroups>().Drop();
        GameFixture::TearDown();
    }

public:
    // An owner running in the Game's unused layer, so it receives events.
    template <class T, class... A> T* Make(A&&... args) {
        auto* p = new T(std::forward<A>(args)...);
        game->CreateChild(GAME_LAYER_UNUSED, p, 0);
        return p;
    }
    Owner* MakeOwner(const std::string& name) { return Make<Owner>(this, name); }
    StandInPlayer* MakePlayer(const std::string& name, int32_t side) {
        StandInPlayer* p = Make<StandInPlayer>();
        p->scene = this;
        p->SetFactoryIndex(side);
        m_names[p] = name;
        return p;
    }
    // Makes the owners made so far running.
    void Run() { Frame(); }

    // A node set up in its group: a sub-circle node for 3 and 12..22, a player shot of
    // the given type for 1, the player's own node for 0, a plain node otherwise.
    HitCircle* Node(const std::string& name, int32_t group, float x, float y, float r, SProc* owner,
                    int32_t shotType = 0, uint16_t interval = 1, float z = 0.0f) {
        std::unique_ptr<HitCircle> n;
        if (group == 3 || group >= 12) {
            n = std::make_unique<HitCircleEx>();
        } else if (group == 1) {
            auto shot = std::make_unique<PlayerShotNode>();
            shot->SetShotType(shotType);
            n = std::move(shot);
        } else if (group == 0) {
            n = std::make_unique<PlayerNode>(dynamic_cast<Player*>(owner));
        } else {
            n = std::make_unique<HitCircle>();
        }
        SVec4& p = m_positions.emplace_back(x, y, z, 1.0f);
        n->Setup(group, &p.x, r, owner, 0, interval);
        HitCircle* raw = n.get();
        m_nodes[raw] = std::move(n);
        m_nodeNames[raw] = name;
        return raw;
    }
    void AddSub(HitCircle* node, float x, float y, float r, float z = 0.0f) {
        SVec4& p = m_positions.emplace_back(x, y, z, 1.0f);
        static_cast<HitCircleEx*>(node)->AddSubCircle(&p.x, r);
    }
    float* Position(HitCircle* node) { return const_cast<float*>(node->GetPosition()); }
    // Destroys a node (it leaves its group).
    void Destroy(HitCircle* node) { m_nodes.erase(node); }

    void Record(const SProc* owner, HitCircle* node) {
        HitCircle* partner = node->GetPartner();
        log.push_back(OwnerName(owner) + ":" + m_nodeNames[node] + "<" +
                      (partner ? m_nodeNames[partner] : "-"));
    }
    std::string OwnerName(const SProc* owner) {
        auto it = m_names.find(owner);
        return it != m_names.end() ? it->second : owner->GetName();
    }
    const std::string& NameOf(const HitCircle* node) { return m_nodeNames[node]; }
    // One pass at frame f of the play state.
    void Pass(int32_t f = 0) {
        game->GetPlayState()->stageFrame = f;
        man.HandleBegin(0);
    }

    HitMan man;
    std::vector<std::string> log;

private:
    std::deque<SVec4> m_positions;
    std::map<const HitCircle*, std::unique_ptr<HitCircle>> m_nodes;
    std::map<const HitCircle*, std::string> m_nodeNames;
    std::map<const SProc*, std::string> m_names;
};

inline void Owner::HandleUser(int32_t event, SEventArg arg) {
    if (event != HitCircle::kEventContact) return;
    HitCircle* node = EventObject<HitCircle>(arg);
    m_scene->Record(this, node);
    if (hook) hook(node);
}

inline void StandInPlayer::HandleUser(int32_t event, SEventArg arg) {
    if (event == HitCircle::kEventContact) scene->Record(this, EventObject<HitCircle>(arg));
}

} // namespace collisiontest
