/*
 * Fills the tables through which the game reaches its screens. First it builds the definitions the
 * screens draw from, then it hands digit tables, fonts and cells to the HUD, and last it registers
 * creation functions under scene classes and stage actors. No screen is created here: the stored
 * functions are called later, so this has to run before one of these scenes is asked for.
 */
#include "Game/Screen/ScreenInstall.h"

#include "Game/Core/CountdownDigits.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/HudLinks.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Screen/BgmTitle.h"
#include "Game/Screen/CharSel.h"
#include "Game/Screen/ContinueScreen.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/FrontEndDefs.h"
#include "Game/Screen/GameOverDisplay.h"
#include "Game/Screen/GameResult.h"
#include "Game/Screen/HighScore.h"
#include "Game/Screen/Notice.h"
#include "Game/Screen/NowLoading.h"
#include "Game/Screen/Signature.h"
#include "Game/Screen/StaffRoll.h"
#include "Game/Screen/StageEpilog.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "Game/Screen/StageProlog.h"
#include "Game/Screen/StageResult.h"
#include "Game/Screen/StageTitle.h"
#include "Game/Screen/Taiken.h"
#include "Game/Screen/Title.h"
#include "Game/Screen/Tutorial.h"
#include "Game/Screen/TutorialDefs.h"
#include "Game/Screen/Zirel.h"

void InstallScreen() {
    // The screens' definitions exist before any screen is created.
    BuildFrontEndDefs();
    BuildStageOverlayCells();
    BuildStaffRollDefs();
    BuildTutorialDefs();
    SetCountdownDigitTables(CountdownDigitCells, kCountdownDigitCells, CountdownStyles, 7);
    // The HUD's prompts and join selector draw with the select screen's type tabs and
    // arrows (cells 22 to 25).
    GameInterface::SetScreenTables(&SpriteFontSmall, &SpriteFontSmallSp, &CharSelectCells[22]);
    // Links gives a reference, so the assignments below change the table itself and not a copy.
    HudLinks& hud = Links<HudLinks>();
    // The cast gives the lambda the base class as its return type; when memory runs out, nothrow
    // makes the result null instead of throwing.
    hud.newContinue = [] { return static_cast<Continue*>(new (std::nothrow) ContinueScreen); };
    hud.newGameOverDisplay = &CreateGameOverDisplay;
    SetSceneFactory(SceneClass::NowLoading, &CreateNowLoading);
    SetSceneFactory(SceneClass::Notice, &CreateNotice);
    SetSceneFactory(SceneClass::Zirel, &CreateZirel);
    SetSceneFactory(SceneClass::Signature, &CreateSignature);
    SetSceneFactory(SceneClass::Taiken, &CreateTaiken);
    SetSceneFactory(SceneClass::Title, &CreateTitle);
    SetSceneFactory(SceneClass::CharSel, &CreateCharSel);
    SetSceneFactory(SceneClass::Tutorial, &CreateSceneOf<Tutorial>);
    SetSceneFactory(SceneClass::StageProlog, &CreateSceneOf<StageProlog>);
    SetSceneFactory(SceneClass::StageEpilog, &CreateSceneOf<StageEpilog>);
    SetSceneFactory(SceneClass::StageResult, &CreateSceneOf<StageResult>);
    // These two go into the stage actor table, not the scene table, so they are looked up by a
    // StageActor id.
    SetStageActorFactory(StageActor::BgmTitle, &CreateSceneOf<BgmTitle>);
    SetStageActorFactory(StageActor::StageTitle, &CreateSceneOf<StageTitle>);
    SetSceneFactory(SceneClass::GameResult, &CreateGameResult);
    SetSceneFactory(SceneClass::HighScore, &CreateHighScore);
    SetSceneFactory(SceneClass::StaffRoll, &CreateSceneOf<StaffRoll>);
}
