#pragma once
// The talk-script player, a persistent process on the Game's layer 5. A scene starts a
// script by kind; the player loads it and every picture it names into resource group 2,
// runs it one opcode a frame with its waits, and shows the scene: faces sliding in, the
// message window, the pages, the key cursor, the background picture, the narration voice
// and the ending music. Scenes poll GetState until it is 0 again.
#include "Game/Core/EventFaces.h"
#include "Game/Core/EventScript.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class EventRsc;
class SRsc_Image_Ex;

// Talk texture "\common\k3_eventdemo" (512 x 256): the cells of the window, name plates and
// caption; cell i, or null for 26 and outside 0..29.
inline constexpr int32_t kTalkCellCount = 30;
const SGpCell* TalkCell(int32_t i);
// The narration voices' folder.
inline constexpr const char* kTalkVoiceFolder = "Data\\Root\\voice\\";

// One picture of the face table.
struct TalkFaceEntry {
    SRsc_Image_Ex* image = nullptr;
    SRsc_Image_Ex* secondImage = nullptr;
    uint16_t chara = 0;
    uint16_t expres = 0;
    uint8_t side = 0; // 1 enters from the left as stored, 0 from the right mirrored
    uint8_t paired = 0;
    uint8_t pairOrder = 0; // 0: second picture first (behind), 1: after it
};

class EventMan : public SProc {
public:
    static constexpr int32_t kMaxFaces = 16;
    static constexpr int32_t kMaxPages = 16;
    static constexpr int32_t kAutoAdvanceFrames = 180;
    static constexpr int32_t kResourceGroup = 2;

    EventMan();
    ~EventMan() override;

    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t /*arg*/) override {}
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t /*arg*/) override {}
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t /*event*/, SEventArg /*arg*/) override {}

    virtual void StartScript(int32_t kind);
    // The debug script test's start: talk scripts on, the stage code set, then the kind.
    // The two character ids are taken and not read: the cast comes from the Game's players.
    virtual void StartScriptAt(int32_t stageCode, int32_t kind, int32_t id1, int32_t id2);
    void StartScriptAt(int32_t stageCode, int32_t kind) { StartScriptAt(stageCode, kind, -1, -1); }
    virtual int32_t GetState() const { return m_runState; }
    virtual void SetState(int32_t state) { m_runState = state; }
    virtual int32_t GetStep() const { return m_step; }
    virtual void FetchOpcode();
    virtual bool ExecOpcode();
    virtual bool PreloadOpcode();
    virtual void UpdateFaces();
    virtual void UpdateDialog();
    virtual void UpdateVoice();
    virtual void UpdateWindow();
    virtual void UpdateKeyWait();
    virtual void ResetRun();
    virtual void ResetPreload();
    virtual void UpdateBackground();
    virtual void UpdateWait();

    // The how-to-play lesson's controls.
    void RequestSkip() { m_skipRequest = 1; }
    void SignalAdvance() { m_advanceSignal = 1; }

    // Script choice.
    void SelectScriptBase();
    void SetScriptName(int32_t kind);

    // Who takes part in the talk, read from the Game.
    TalkCast Cast() const;
    int32_t MapFaceCharacter(int32_t chara) const { return Cast().MapFaceCharacter(chara); }

    void StartWait(int32_t frames);
    void RequestVoiceStop() { m_voiceStop = 1; }
    int32_t NameplateCell(int32_t talkChara) const;
    bool LoadBackground();
    void ShowBackground() { m_bgState = 1; }
    void HideBackground() { m_bgState = 0; }
    void FadeInBackground() {
        m_bgState = 2;
        m_bgCounter = 0;
    }
    void FadeOutBackground() {
        m_bgState = 3;
        m_bgCounter = 0;
    }
    // One step of a face slot's slide-in; the new state.
    int32_t AnimateFace(int32_t state, int32_t side, SGpObj_PrimDTQuad* quad, KeyCurve* xCurve,
                        KeyCurve* opacityCurve);

    SRsc_Image_Ex* GetPageImage(int32_t i) const {
        return i >= 0 && i < kMaxPages ? m_pageImages[i] : nullptr;
    }

    // The one that runs (its INIT has run and it is not destroyed); null otherwise.
    static EventMan* Active() { return s_active; }

private:
    friend class EventManProbe;

    void StepLoading();
    void StepRunning();
    void Finish();
    bool SkipPressed();
    bool AdvancePressed();
    bool TakeSkipRequest();
    bool TakeAdvanceSignal();
    bool TickAutoAdvance();
    void ReleaseKeyWait();
    void AdvanceKeyWait();
    void PlaySkipSe();
    // Requests an image of group 2; null when it cannot be created.
    SRsc_Image_Ex* RequestImage(const std::string& name);
    void PreloadFace(int32_t chara, int32_t expres);
    void SetUpKeyCursor();
    void BuildNamePlate();
    void FindTalkResources();
    // A script whose image ends before its end opcode was cut: named once (the file), and
    // it plays to the cut as an ended one does. inside: the opcode whose operands the end
    // cut off, or null when the end came where an opcode was due.
    void NoteCutScript(const char* inside);
    // An unknown opcode ends both passes: the running pass reports it, the preload pass
    // ends quietly.
    enum class UnknownOpcode : uint8_t { kReport, kQuiet };
    // The start both passes share: the opcode's name printed and its operands read, alike
    // in both so the cursor stays in step. False ends the pass: an unknown opcode or
    // operands cut off by the image's end.
    bool ReadOpcode(UnknownOpcode unknown, uint8_t words[2], std::string* text);

    uint8_t m_hidden = 1;
    int32_t m_kind = 0;
    int32_t m_runState = 0;
    int32_t m_step = 0;
    int32_t m_scriptRow = -1;
    std::string m_scriptName;
    std::string m_voiceName;
    EventRsc* m_script = nullptr;
    TalkScriptCursor m_cursor;
    uint16_t m_opcode = 255;
    uint16_t m_prevOpcode = 255;
    int32_t m_pendingWaits = 0;
    TalkFaceEntry m_faces[kMaxFaces];
    int32_t m_faceCount = 0;
    int32_t m_currentFace = 0;
    SGpObj_PrimDTQuad m_pageQuad;
    SRsc_Image_Ex* m_pageImages[kMaxPages] = {};
    int32_t m_page = 0;
    int32_t m_bgState = 0;
    int32_t m_bgCounter = 0;
    uint8_t m_bgVisible = 0;
    SRsc_Image_Ex* m_bgImage = nullptr;
    SGpObj_PrimDTQuad m_bgQuad;
    int32_t m_faceState[2] = {-1, -1};
    int32_t m_windowState = -1;
    int32_t m_keyState = -1;
    int32_t m_dialogState = -1;
    int32_t m_voiceState = -1;
    uint8_t m_voiceStop = 0;
    int32_t m_waitState = -1;
    uint8_t m_bgmStarted = 0;
    int32_t m_keyCounter = 0;
    int32_t m_waitFrames = 0;
    uint8_t m_skipRequest = 0;
    uint8_t m_advanceSignal = 0;
    int32_t m_talkChara = 0;
    int32_t m_windowStyle = 0;
    KeyCurve m_windowCurve;
    SGpObj_PrimDTQuad m_windowQuad;
    SGpObj_PrimDTQuad m_namePlateQuad;
    SGpObj_PrimDTQuad m_captionQuad;
    HgaAnim m_keyAnim;
    SpriteBatchRenderer m_keyBatch;
    HgaSprite* m_keySprite = nullptr;
    KeyCurve m_faceX[2];
    KeyCurve m_faceOpacity[2];
    SGpObj_PrimDTQuad m_faceQuads[2];
    // The resident talk texture and key-cursor animation of the common resources.
    SRsc_Image_Ex* m_talkImage = nullptr;

    static EventMan* s_active;
};
