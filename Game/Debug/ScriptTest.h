#pragma once
// Plays any talk scene on demand: the tester picks a stage (or the ending, the pre-start
// or the how-to-play scene), a scene kind and the characters of both sides; the test
// creates those players and hands the choice to the talk player, which picks the script
// from them. Debug text on a dark quad; C returns to the debug menu while no scene runs.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class EventMan;
class Game;
class SPad;

class ScriptTest : public SProc {
public:
    enum Step : int32_t {
        kStage = 0,
        kScene = 1,
        kPlayer1 = 2,
        kPlayer2 = 3,
        kConfirm = 4,
        kRunning = 5,
        kWaiting = 6,
    };
    enum StageRow : int32_t { kEnding = 5, kPrestart = 6, kHowToPlay = 7 };
    static constexpr int32_t kStages = 8, kScenes = 3, kCharacters = 11;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDispose(int32_t) override {}

    static const char* StageName(int32_t i);
    static const char* SceneName(int32_t i);
    static const char* CharacterName(int32_t i);
    // The id of a character row's first variant (2 x character), -1 for "NULL".
    static int32_t CharacterId(int32_t i);

protected:
    // The talk player the test drives; a test puts a recorder in its place.
    virtual EventMan* TalkPlayer() const;

private:
    friend class ScriptTestProbe;

    void RunStep(const SPad& pad, Game& game);
    // Moves the index of a choosing step and shows its value; bomb steps back and empties it.
    void Choose(const SPad& pad, int32_t count, const char* (*name)(int32_t));
    void StartScene(Game& game);
    // A scene request is queued, or a screen other than the test runs in the Game's
    // screen layer.
    bool ScreenBesideRuns(Game& game) const;
    void EndScene(Game& game);

    int32_t m_index[4] = {}; // stage, scene, 1P, 2P
    int32_t m_step = kStage;
    SGpObj_PrimDQuad m_background;
    std::string m_text[4];
};
