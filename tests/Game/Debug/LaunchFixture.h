#pragma once
// The test stages and launchers on the debug fixture: players of the six factory indices
// that have a class log their creation ("CreatePlayer(slot, factory, id, character)") and
// the calls the tests make on them; stand-ins can take the place of the stages a launcher
// creates, and of the bosses and captions, each logging its name, layer and argument.
#include "Game/Core/StageActorTable.h"
#include "Game/Debug/DebugScenes.h"
#include "tests/Game/Debug/DebugFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace debugtest {

inline constexpr int32_t kStart = 15;

inline std::vector<std::string>& PlayerLog() {
    static std::vector<std::string> log;
    return log;
}

class LoggedPlayer : public gametest::TestPlayer {
public:
    void HandleInit(int32_t arg) override {
        TestPlayer::HandleInit(arg);
        const PlayerStatus& s = *GetStatus();
        Game* game = Game::Instance();
        char text[64];
        std::snprintf(text, sizeof text, "CreatePlayer(%d, %d, %d, %d)",
                      game && game->GetPlayer(1) == this ? 1 : 0, s.factoryIndex, s.characterId,
                      s.character);
        PlayerLog().push_back(text);
    }
    // The state is only stored: the tests look at which states were asked for.
    void SetState(int32_t state, int32_t) override {
        PlayerLog().push_back("state " + std::to_string(state));
        m_status.state = state;
    }
    // The transform node, as a character has it once its model is set.
    SGpFrame* GetFrame() override { return &m_frameNode; }
    void SetSelectPose(int32_t pose) override {
        PlayerLog().push_back("pose " + std::to_string(pose));
        TestPlayer::SetSelectPose(pose);
    }
    void SetNextSelectPose(int32_t pose) override {
        PlayerLog().push_back("next pose " + std::to_string(pose));
        Player::SetNextSelectPose(pose);
    }
};

// A boss or caption in place of the real one: its INIT logs "name arg" and the play
// state's stage code and whether loads were pending then.
struct ActorLog {
    std::string name;
    uint32_t layer;
    int32_t arg;
    int32_t stageCode;
    bool loadsPending;
};
inline std::vector<ActorLog>& Actors() {
    static std::vector<ActorLog> log;
    return log;
}
template <int32_t A> class ActorStandIn : public SProc {
public:
    void HandleInit(int32_t arg) override {
        SetName(StageActorName(static_cast<StageActor>(A)));
        SRscMan* rsc = GetRscMan();
        Actors().push_back({GetName(), GetLayer(), arg, Game::Instance()->GetPlayState()->stageCode,
                            rsc && !rsc->WaitAll(false)});
        SetResult(0);
    }
};
template <int32_t A> SProc* MakeActorStandIn() {
    return new ActorStandIn<A>;
}

class LaunchFixture : public DebugFixture {
protected:
    void SetUp() override {
        DebugFixture::SetUp();
        PlayerLog().clear();
        Actors().clear();
        for (int32_t f : {0, 1, 4, 5, 16, 17})
            SetPlayerFactory(f, []() -> Player* { return new LoggedPlayer; });
        SetStageActorFactory(StageActor::Boss11, &MakeActorStandIn<int32_t(StageActor::Boss11)>);
        SetStageActorFactory(StageActor::Boss12, &MakeActorStandIn<int32_t(StageActor::Boss12)>);
        SetStageActorFactory(StageActor::StageTitle,
                             &MakeActorStandIn<int32_t(StageActor::StageTitle)>);
    }
    void TearDown() override {
        DebugFixture::TearDown();
        ResetStageActorFactories();
    }
    // The stages a launcher creates, as stand-ins that log into Made().
    void StandInStages() {
        SetSceneFactory(SceneClass::Stage01, &gametest::MakeStandIn<int32_t(SceneClass::Stage01)>);
        SetSceneFactory(DebugScene::StageTestHost,
                        &gametest::MakeStandIn<int32_t(DebugScene::StageTestHost)>);
        SetSceneFactory(DebugScene::StageHBoss,
                        &gametest::MakeStandIn<int32_t(DebugScene::StageHBoss)>);
    }
    // The player log's entries from the first CreatePlayer on, or all with states.
    static std::vector<std::string> Creations() {
        std::vector<std::string> out;
        for (const std::string& s : PlayerLog())
            if (s.rfind("CreatePlayer", 0) == 0) out.push_back(s);
        return out;
    }
    void Presses(std::initializer_list<int32_t> words) {
        for (int32_t w : words)
            Press(w);
    }
};

} // namespace debugtest
