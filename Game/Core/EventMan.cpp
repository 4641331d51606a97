// The talk player's run: script choice, loading, the preload pass, one opcode a frame,
// timed and key waits, skipping and the end of a scene.
#include "Game/Core/EventMan.h"

#include "Game/Core/EventRsc.h"
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageCode.h"
#include "Game/Core/TalkCalls.h"
#include "Game/hga/HgaRsc.h"
#include "Vrek/Kernel/DamagedFileNote.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <cstdio>

// Plays a talk script as a small state machine: StartScript picks a script name and sets run state
// 1, and HandleMain then loads the script (1), runs it (2) and cleans up (3) before falling back
// to 0. Running makes two passes over the same cursor: a preload pass reads the script in one
// frame and requests its pictures, then the play pass executes at most one opcode a frame. Opcodes
// mostly set small state variables that the Update methods advance afterwards. Those that hold the
// script raise m_pendingWaits, and fetching resumes when the Update methods have brought it back
// to 0. HandleInit must have run before a script starts.
EventMan* EventMan::s_active = nullptr;

// Gives 0 both when no player exists and when one is idle, so code that polls for the end of a
// talk does not hang without an EventMan.
int32_t TalkRunState() {
    EventMan* e = EventMan::Active();
    return e ? e->GetState() : 0;
}

namespace {

// A player of the Game that takes part in a talk: active, neither out nor game over.
bool TakesPart(Game& game, int32_t side) {
    // A side counts as absent when it is inactive or has no Player object, so the status is read
    // only behind both checks.
    if (!(side == 0 ? game.IsPlayer1Active() : game.IsPlayer2Active())) return false;
    const Player* player = game.GetPlayer(side);
    if (!player) return false;
    const int32_t state = player->GetStatus()->state;
    return state != PlayerStatus::kGameOver && state != PlayerStatus::kOut;
}

} // namespace

EventMan::EventMan() = default;

EventMan::~EventMan() {
    // A newer EventMan may have put itself in s_active since; its pointer must survive the end of
    // this one.
    if (s_active == this) s_active = nullptr;
}

// The snapshot is taken anew on each call, so it follows the players' present state. The factory
// index is filled in even for a side that does not take part; takesPart tells whether it counts.
// The Game must exist.
TalkCast EventMan::Cast() const {
    TalkCast cast;
    cast.kind = m_kind;
    Game* game = Game::Instance();
    for (int32_t s = 0; s < 2; ++s) {
        TalkSide& side = cast.sides[s];
        side.takesPart = TakesPart(*game, s);
        side.factoryIndex = game->GetPlayState()->factoryIndex[s];
        // Without a player the id keeps its default of 0.
        if (const Player* player = game->GetPlayer(s))
            side.characterId = player->GetStatus()->characterId;
    }
    return cast;
}

// Puts the bare table name for the participating characters into m_scriptName; SetScriptName then
// replaces it with the full name. An empty name is the sign of failure, as m_scriptRow keeps its
// earlier value.
void EventMan::SelectScriptBase() {
    const int32_t row = FindTalkScriptRow(Cast().CharacterMask());
    if (row < 0) {
        // Nobody takes part: no base, so no suffix is ever appended to an older name.
        m_scriptName.clear();
        return;
    }
    m_scriptRow = row;
    m_scriptName = TalkScriptTable()[row].name;
}

// The how-to-play name depends on neither cast nor stage, so it is built without a base. The other
// kinds need a base from the cast first, then the kind and the current stage code.
void EventMan::SetScriptName(int32_t kind) {
    if (kind == kTalkHowToPlay) {
        m_scriptName = TalkScriptName(nullptr, kind, kNoStage);
        return;
    }
    if (kind < kTalkOpening || kind > kTalkPrestart) return;
    SelectScriptBase();
    if (m_scriptName.empty()) return;
    Game* game = Game::Instance();
    const int32_t stageCode = game->GetPlayState()->stageCode;
    // The call is complete before the assignment changes m_scriptName, so the pointer to the base
    // stays valid while it is read.
    m_scriptName = TalkScriptName(m_scriptName.c_str(), kind, stageCode);
}

// Loading begins at the next HandleMain, not here. StepLoading starts from m_step 0, which
// HandleInit and the last step of a run leave behind. With talk scripts off the run state is not
// touched.
void EventMan::StartScript(int32_t kind) {
    Game* game = Game::Instance();
    if (game->GetPlayState()->talkScriptsOn == 0) return;
    SetScriptName(kind);
    if (m_scriptName.empty()) {
        // Nobody takes part (or the kind names no script): no scene, so a caller waiting
        // for the run state 0 goes on at once.
        DebugPrintf("EventMan: no script for kind %d\n", kind);
        return;
    }
    m_kind = kind;
    SetState(1);
}

void EventMan::StartScriptAt(int32_t stageCode, int32_t kind, int32_t, int32_t) {
    Game* game = Game::Instance();
    game->GetPlayState()->talkScriptsOn = 1;
    // Must be set before StartScript, since SetScriptName reads the stage code from the play
    // state. Both values stay there after the talk.
    game->GetPlayState()->stageCode = stageCode;
    StartScript(kind);
}

void EventMan::HandleInit(int32_t) {
    SetName("EventMan");
    m_hidden = 1;
    m_runState = 0;
    m_step = 0;
    m_cursor.Reset(nullptr, 0);
    m_bgImage = nullptr;
    ResetRun();
    m_bgmStarted = 0;
    m_opcode = m_prevOpcode = 255;
    m_faceQuads[0].Alloc(1);
    m_faceQuads[1].Alloc(1);
    m_pageQuad.Alloc(2);
    m_windowQuad.Alloc(3);
    m_namePlateQuad.Alloc(2);
    m_captionQuad.Alloc(1);
    m_bgQuad.Alloc(1);
    // The key cursor sprite copies m_talkImage, so the lookup comes before SetUpKeyCursor.
    FindTalkResources();
    SetUpKeyCursor();
    // Published after the setup above, so TalkRunState and other users of Active find a player
    // that is ready.
    s_active = this;
    SetResult(0);
}

void EventMan::HandleDispose(int32_t) {
    // The sprite made by m_keyBatch is owned here and deleted by hand. s_active is left to the
    // destructor.
    delete m_keySprite;
    m_keySprite = nullptr;
}

void EventMan::FindTalkResources() {
    SRscMan* rsc = GetRscMan();
    if (!rsc) return;
    // Looked up only while unset: HandleInit tries first and StepRunning tries again before each
    // preload, in case the picture was not found at init.
    if (!m_talkImage)
        m_talkImage =
            dynamic_cast<SRsc_Image_Ex*>(rsc->FindByType(kRscTagImage, "\\common\\k3_eventdemo"));
}

void EventMan::SetUpKeyCursor() {
    // A repeated init would otherwise leak the earlier sprite.
    delete m_keySprite;
    m_keySprite = m_keyBatch.NewSprite();
    if (!m_keySprite) return;
    if (SRscMan* rsc = GetRscMan()) {
        const auto* anim =
            dynamic_cast<HgaRsc*>(rsc->FindByType(kRscTagHga, "\\common\\k3_eventdemo"));
        if (anim && anim->GetState() == RSC_LOADED)
            m_keyAnim.Parse(anim->GetData(), anim->GetSize());
    }
    // The cursor is given the address of m_keyAnim, so the animation is parsed before this and
    // must live as long as the sprite.
    m_keySprite->cursor.Init(&m_keyAnim, 1);
    // May still be null here; StepRunning fills it in once the picture is found.
    m_keySprite->image = m_talkImage;
    m_keySprite->textureIndex = 0;
    m_keySprite->textureSize = SVec2(512.0f, 256.0f);
    m_keySprite->position = SVec4(180.0f, 277.0f, 0.0f, 0.0f);
    m_keySprite->scale[0] = m_keySprite->scale[1] = 1.0f;
    m_keySprite->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    m_keySprite->rotation = 0.0f;
}

// A state of -1 means idle and 0 means just started. This runs at init, between the two passes and
// at the end of a scene. It leaves the face table and page pictures alone, because the play pass
// needs what the preload pass stored there.
void EventMan::ResetRun() {
    m_faceState[0] = m_faceState[1] = -1;
    m_windowState = m_keyState = m_dialogState = m_voiceState = m_waitState = -1;
    m_bgState = m_bgCounter = m_keyCounter = m_pendingWaits = m_page = 0;
    m_talkChara = m_windowStyle = 0;
    m_bgVisible = m_advanceSignal = m_skipRequest = 0;
}

// Forgets the pictures without deleting them, since they were created in the resource group.
// m_faceCount is not cleared here; StepRunning zeroes it before the next preload.
void EventMan::ResetPreload() {
    m_cursor.Reset(nullptr, 0);
    for (TalkFaceEntry& e : m_faces) {
        e.image = e.secondImage = nullptr;
        e.chara = e.expres = 0;
        e.paired = 0;
    }
    for (SRsc_Image_Ex*& image : m_pageImages)
        image = nullptr;
    m_bgVisible = 0;
    m_bgImage = nullptr;
}

void EventMan::HandleMain(int32_t) {
    switch (m_runState) {
    case 1:
        StepLoading();
        break;
    case 2:
        StepRunning();
        break;
    case 3:
        Finish();
        break;
    default:
        break;
    }
}

// Step 0 requests the script, step 1 waits for it and hands its data to the cursor, and the last
// step moves on to running.
void EventMan::StepLoading() {
    SRscMan* rsc = GetRscMan();
    switch (m_step) {
    case 0:
        m_script = nullptr;
        if (rsc) {
            rsc->SetupGroup(kResourceGroup, nullptr, 0);
            m_script = dynamic_cast<EventRsc*>(rsc->Create(
                kResourceGroup, kRscTagMes, ("\\mes\\" + m_scriptName).c_str(), 0, 0, 0, 0));
        }
        m_step = 1;
        break;
    case 1:
        // While the manager is not done, the step stays at 1 and the next frame asks again. The
        // data pointer and size are taken only after that.
        if (rsc && !rsc->WaitAll(false)) break;
        // A script that could not be read has no data and runs as an empty one.
        if (m_script)
            m_cursor.Reset(m_script->GetData(), m_script->GetSize());
        else
            m_cursor.Reset(nullptr, 0);
        m_step = 2;
        break;
    default:
        m_runState = 2;
        // StepRunning uses the same counter, so it has to start from 0.
        m_step = 0;
        break;
    }
}

// Step 0 preloads, step 1 waits for the pictures, step 2 plays, and the last step resets the run
// and hands over to Finish.
void EventMan::StepRunning() {
    switch (m_step) {
    case 0:
        FindTalkResources();
        if (m_keySprite && !m_keySprite->image) m_keySprite->image = m_talkImage;
        m_faceCount = 0;
        m_opcode = m_prevOpcode = 255;
        // Goes through the script in one frame, up to SC_END, SC_BREAK, an unknown opcode or cut
        // operands. The end of the data reads as SC_END, so a script without an end opcode stops
        // the loop too.
        do
            FetchOpcode();
        while (PreloadOpcode());
        m_cursor.Rewind();
        // Both passes count pages in m_page. After preloading three pages it is 3, and without
        // this reset the first text of the play pass would make it 4 instead of 1.
        ResetRun();
        m_step = 1;
        break;
    case 1:
        // The scene stays hidden until the requested pictures are in.
        if (SRscMan* rsc = GetRscMan(); rsc && !rsc->WaitAll(false)) break;
        m_step = 2;
        m_hidden = 0;
        break;
    case 2: {
        const bool skippable = m_kind >= kTalkOpening && m_kind <= kTalkPrestart;
        // TakeSkipRequest clears the request as it reads it. The kind is tested first, so in other
        // scenes a request stays unread until ResetRun drops it.
        if ((skippable && SkipPressed()) || (m_kind == kTalkHowToPlay && TakeSkipRequest())) {
            PlaySkipSe();
            m_step = 3;
            break;
        }
        // A pending wait stops only the fetching. The updates below still run, and they are what
        // counts the waits down.
        if (m_pendingWaits == 0) {
            FetchOpcode();
            if (!ExecOpcode()) {
                m_step = 3;
                break;
            }
        }
        UpdateFaces();
        UpdateWindow();
        UpdateDialog();
        // Stepped before the key wait, so a voice that goes idle in this frame can release the key
        // wait in the same frame.
        UpdateVoice();
        UpdateKeyWait();
        UpdateWait();
        UpdateBackground();
        break;
    }
    default:
        m_step = 0;
        m_runState = 3;
        ResetRun();
        break;
    }
}

void EventMan::Finish() {
    m_hidden = 1;
    const SoundCalls& sound = Seams<SoundCalls>();
    if (sound.isStreamPlaying(5)) sound.stopMusic(5);
    if (m_bgmStarted) {
        // Music 0 is stopped only if this script started it; music from elsewhere plays on.
        sound.stopMusic(0);
        m_bgmStarted = 0;
    }
    ResetPreload();
    // Callers polling GetState go on from here.
    m_runState = 0;
    Game* game = Game::Instance();
    // Leaving the frozen phase gives the effects back the volume it took from them.
    if (game->IsContinuePhase()) SetPhase(*game, Game::kPhasePlay);
}

void EventMan::FetchOpcode() {
    // Both passes compare the previous opcode with SC_TEXT to tell a new page from a further line
    // of the same one.
    m_prevOpcode = m_opcode;
    uint8_t op = SC_END;
    // The end of the image counts as SC_END, so a script without one stops there.
    if (!m_cursor.ReadWord(&op)) {
        op = SC_END;
        NoteCutScript(nullptr);
    }
    m_opcode = op;
}

void EventMan::NoteCutScript(const char* inside) {
    if (m_cursor.IsNull()) return; // no image: the read failure was traced with its name
    char what[160];
    if (inside)
        std::snprintf(what, sizeof what,
                      "it ends after %zu bytes, inside the operands of %s, without its end "
                      "opcode: the talk ends there",
                      m_cursor.Size(), inside);
    else
        std::snprintf(what, sizeof what,
                      "it ends after %zu bytes without its end opcode: the talk ends there",
                      m_cursor.Size());
    const std::string file = m_script ? m_script->GetPath() : "\\mes\\" + m_scriptName;
    NoteDamagedFile(file.c_str(), what);
}

bool EventMan::ReadOpcode(UnknownOpcode unknown, uint8_t words[2], std::string* text) {
    const int32_t op = m_opcode;
    const char* name = TalkOpcodeName(op);
    if (!name) {
        if (unknown == UnknownOpcode::kQuiet) return false;
        // The cursor already stands behind the opcode, so the trace below goes back one two-byte
        // word: a cursor at offset 10 reports 8.
        DebugPrintf("ERROR - [%d]\n", op);
        // The line above names no script: a damaged one is found by this.
        DebugTrace("%s(%d) : %s : opcode %d at offset %zu of \\mes\\%s\n", __FILE__, __LINE__,
                   "unknown talk opcode", op, m_cursor.Offset() >= 2 ? m_cursor.Offset() - 2 : 0,
                   m_scriptName.c_str());
        return false;
    }
    DebugPrintf("%s\n", name);
    // Operands cut off by the end of the image end the script.
    if (!m_cursor.ReadOperands(op, words, text)) {
        NoteCutScript(name);
        return false;
    }
    return true;
}

// Returns false to end the scene. A true result means the script goes on, either next frame or,
// after an opcode that raised m_pendingWaits, when the wait is over.
bool EventMan::ExecOpcode() {
    const int32_t op = m_opcode;
    uint8_t w[2] = {0, 0};
    std::string text;
    if (!ReadOpcode(UnknownOpcode::kReport, w, &text)) return false;
    switch (op) {
    case SC_END:
    case SC_BREAK:
        return false;
    case SC_TEXT:
        DebugPrintf("%s\n", text.c_str());
        // Consecutive SC_TEXT opcodes form one page. For example, TEXT, TEXT, KEY, TEXT gives two
        // pages. The preload pass uses the same test, so its picture numbers match this count.
        if (m_prevOpcode != SC_TEXT) {
            ++m_page;
            m_dialogState = 0;
        }
        break;
    case SC_FACEOPEN: {
        DebugPrintf("chara = [%d] expres = [%d]\n", w[0], w[1]);
        // PreloadFace stored the mapped code, so the search has to use the mapped code as well.
        const int32_t chara = MapFaceCharacter(w[0]);
        // Codes from 18 up are no single speaker (pair, none, two faces) and give 0.
        m_talkChara = chara < 18 ? chara : 0;
        // A face that the full table refused is not found, and the slots then keep the face and
        // state they had.
        for (int32_t i = 0; i < m_faceCount; ++i) {
            if (m_faces[i].chara == chara && m_faces[i].expres == w[1]) {
                m_currentFace = i;
                m_faceState[0] = m_faceState[1] = 0;
                break;
            }
        }
        break;
    }
    case SC_FACECLOSE:
        m_faceState[0] = m_faceState[1] = -1;
        m_talkChara = 0;
        break;
    case SC_WINDOWOPEN:
    case SC_WAKUOPEN1:
    case SC_WAKUOPEN2:
        m_windowState = 0;
        break;
    case SC_WINDOWCLOSE:
    case SC_WAKUCLOSE:
        m_windowState = -1;
        break;
    case SC_NARATION:
        DebugPrintf("%s\n", text.c_str());
        m_voiceName = text + ".ogg";
        // From here until the voice state is negative again, a key wait does not advance by
        // itself.
        m_voiceState = 0;
        break;
    case SC_KEY:
        m_keyState = 0;
        // Taken back by ReleaseKeyWait.
        ++m_pendingWaits;
        break;
    case SC_BGM_START:
        Seams<SoundCalls>().playMusic(0, Seams<SoundCalls>().trackVolume(20), 1);
        m_bgmStarted = 1;
        break;
    case SC_BGM_END:
        // m_bgmStarted stays set, so Finish still stops the music if the scene ends during the
        // fade.
        Seams<SoundCalls>().fadeOutMusic(0, 120, -10000);
        break;
    case SC_BG_ON:
        ShowBackground();
        break;
    case SC_BG_OFF:
        HideBackground();
        break;
    case SC_WAIT:
        DebugPrintf("wait time [%d]\n", w[0]);
        StartWait(w[0]);
        break;
    // The sizes have no effect on the window; they are read so that the cursor lands on the next
    // opcode.
    case SC_WINSIZE:
        DebugPrintf("szx = [%d] szy = [%d]\n", w[0], w[1]);
        break;
    case SC_SETTALKCHR:
        DebugPrintf("chr=[%d]\n", w[0]);
        m_talkChara = w[0] < 18 ? w[0] : 0;
        break;
    case SC_FADEIN_ALL:
    case SC_FADEOUT_ALL:
        Game::Instance()->Fade(0, op == SC_FADEIN_ALL ? 1.0f : 0.0f, 120);
        // The same length as the fade, so the next opcode does not run in the middle of it.
        StartWait(120);
        break;
    case SC_BG_FADEIN:
        FadeInBackground();
        StartWait(60);
        break;
    case SC_BG_FADEOUT:
        FadeOutBackground();
        StartWait(60);
        break;
    default: // the window and fade variants that do nothing
        break;
    }
    return true;
}

// Requests what ExecOpcode will use later and changes nothing on screen. Its page count and face
// codes must be formed the same way as there, or the play pass would look up other entries.
bool EventMan::PreloadOpcode() {
    const int32_t op = m_opcode;
    uint8_t w[2] = {0, 0};
    std::string text;
    if (!ReadOpcode(UnknownOpcode::kQuiet, w, &text)) return false;
    switch (op) {
    case SC_END:
    case SC_BREAK:
        return false;
    case SC_TEXT:
        if (m_prevOpcode != SC_TEXT) {
            // Pages are numbered from 0 here, so the first picture name is the script name
            // followed by 0.
            const std::string page = "\\dialog\\" + m_scriptName + std::to_string(m_page);
            DebugPrintf("SC_TEXT:%s\n", page.c_str());
            // The table has room for 16 pages; later ones are counted but show nothing.
            if (m_page < kMaxPages)
                m_pageImages[m_page] = RequestImage(page);
            else
                DebugPrintf("EventMan: page %d refused, the table holds %d\n", m_page, kMaxPages);
            ++m_page;
        }
        break;
    case SC_FACEOPEN:
        DebugPrintf("chara = [%d] expres = [%d]\n", w[0], w[1]);
        PreloadFace(w[0], w[1]);
        break;
    case SC_BGM_START:
        // Opens the same slot and track that SC_BGM_START plays in the second pass.
        Seams<SoundCalls>().openTrack(0, 20, 1);
        break;
    case SC_BG_ON:
    case SC_BG_FADEIN:
        LoadBackground();
        break;
    case SC_WAIT:
        DebugPrintf("wait time [%d]\n", w[0]);
        break;
    case SC_WINSIZE:
        DebugPrintf("szx = [%d] szy = [%d]\n", w[0], w[1]);
        break;
    case SC_SETTALKCHR:
        DebugPrintf("chr [%d]\n", w[0]);
        break;
    default:
        break;
    }
    return true;
}

// The picture may still be loading when this returns; step 1 of StepRunning waits for it. A
// resource of another type gives null.
SRsc_Image_Ex* EventMan::RequestImage(const std::string& name) {
    SRscMan* rsc = GetRscMan();
    if (!rsc) return nullptr;
    return dynamic_cast<SRsc_Image_Ex*>(
        rsc->Create(kResourceGroup, kRscTagImage, name.c_str(), 0, 0, 0, 0));
}

void EventMan::PreloadFace(int32_t rawChara, int32_t expres) {
    const TalkCast cast = Cast();
    // One snapshot serves both the table key and the picture names, so they agree. FacePictures
    // gets the raw code because it does the mapping itself.
    const int32_t chara = cast.MapFaceCharacter(rawChara);
    // A face opened again shares its entry. The test comes before the size check, so a full table
    // still accepts repeats.
    for (int32_t i = 0; i < m_faceCount; ++i)
        if (m_faces[i].chara == chara && m_faces[i].expres == expres) return;
    if (m_faceCount >= kMaxFaces) {
        DebugPrintf("EventMan: face %d/%d refused, the table holds %d\n", chara, expres, kMaxFaces);
        return;
    }
    const TalkFacePictures f = cast.FacePictures(rawChara, expres);
    if (chara == kFacePair && f.first.empty())
        DebugPrintf("C_PAIR: Illegal Expression(%d).\n", expres);
    // An entry is made even when there is no picture name; the play pass then finds the face with
    // null images.
    TalkFaceEntry& e = m_faces[m_faceCount++];
    e = TalkFaceEntry{};
    e.chara = static_cast<uint16_t>(chara);
    e.expres = static_cast<uint16_t>(expres);
    e.side = f.side;
    e.paired = f.paired;
    e.pairOrder = f.pairOrder;
    if (!f.first.empty()) e.image = RequestImage(f.first);
    if (!f.second.empty()) e.secondImage = RequestImage(f.second);
}

// True only when this call requested a picture. A later SC_BG_ON or SC_BG_FADEIN returns false and
// keeps the first one, and a scene with both players has none.
bool EventMan::LoadBackground() {
    if (m_bgImage) return false; // one picture a script
    const std::string name = Cast().BackgroundName();
    if (name.empty()) return false;
    m_bgImage = RequestImage(name);
    return m_bgImage != nullptr;
}

// There is one frame counter, which is enough because no further opcode is executed while a wait
// is pending.
void EventMan::StartWait(int32_t frames) {
    m_waitState = 0;
    m_waitFrames = frames;
    ++m_pendingWaits;
}

// A wait of n frames lets the next opcode run n + 3 frames after its own. With n = 2: state 0
// becomes 1 in the opcode's frame, the next two frames count 2 to 1 and 1 to 0, the third sets
// state 2, the fourth releases the wait, and the fifth fetches again.
void EventMan::UpdateWait() {
    switch (m_waitState) {
    case 0:
        m_waitState = 1;
        break;
    case 1:
        if (m_waitFrames < 1) {
            m_waitState = 2;
            m_waitFrames = 0;
        } else {
            --m_waitFrames;
        }
        break;
    case 2:
        if (m_pendingWaits > 0) --m_pendingWaits;
        m_waitState = -1;
        break;
    default:
        break;
    }
}

namespace {
// True on the frame a side that takes part presses the button (its counter reads 0).
bool PressedByParticipant(int32_t (SPad::*button)() const) {
    Game* game = Game::Instance();
    for (int32_t side = 0; side < 2; ++side) {
        if (!TakesPart(*game, side)) continue;
        const SPad* pad = game->GetPad(side);
        if (pad && (pad->*button)() == 0) return true;
    }
    return false;
}
} // namespace

bool EventMan::SkipPressed() {
    return PressedByParticipant(&SPad::GetStart);
}

bool EventMan::AdvancePressed() {
    return PressedByParticipant(&SPad::GetShot);
}

// Reading clears the flag, so one request skips once.
bool EventMan::TakeSkipRequest() {
    const bool set = m_skipRequest != 0;
    m_skipRequest = 0;
    return set;
}

bool EventMan::TakeAdvanceSignal() {
    const bool set = m_advanceSignal != 0;
    m_advanceSignal = 0;
    return set;
}

// The counter also runs while a voice plays. Without a voice the page advances on the 181st tick;
// with a voice that lasts 300 ticks, it advances as soon as the voice is idle.
bool EventMan::TickAutoAdvance() {
    ++m_keyCounter;
    return m_keyCounter > kAutoAdvanceFrames && m_voiceState < 0;
}

void EventMan::PlaySkipSe() {
    Game* game = Game::Instance();
    const GameSettings* s = game->GetSettings();
    // Percent to a scale where 65536 is full: a volume of 50 gives 32768. The balance below is cut
    // to three tenths first, so 50 gives 9830.
    const float volume = static_cast<float>(s->seVolume) / 100.0f * 1.0f * 65536.0f;
    const float pan = static_cast<float>(s->soundBalance) * 0.3f / 100.0f * 65536.0f;
    Seams<SoundCalls>().playSe(kSeTalkSkip, static_cast<int32_t>(volume),
                               static_cast<int32_t>(pan));
}

void EventMan::ReleaseKeyWait() {
    // The test keeps the count from going below 0, which would stop fetching for good, as
    // StepRunning compares with exactly 0.
    if (m_pendingWaits > 0) --m_pendingWaits;
    m_keyState = -1;
    m_keyCounter = 0;
    // A leftover signal would otherwise advance the next page at once.
    m_advanceSignal = 0;
}

// With a voice still active the page is not released yet: the voice is asked to stop, and state 2
// waits for it to go idle, so it does not run on into the next page.
void EventMan::AdvanceKeyWait() {
    if (m_voiceState < 0) {
        ReleaseKeyWait();
    } else {
        RequestVoiceStop();
        m_keyState = 2;
    }
}

// State 0 restarts the cursor animation, 1 waits for an advance, 2 waits for the voice to end, and
// -1 is idle.
void EventMan::UpdateKeyWait() {
    switch (m_keyState) {
    case 0:
        m_keyState = 1;
        if (m_keySprite) m_keySprite->cursor.Init(&m_keyAnim, 1);
        return;
    case 1:
        // Until the window reaches state 2, button presses are ignored and the automatic advance
        // does not count. A signal from SignalAdvance stays set and is taken once the window is
        // there.
        if (m_windowState != 2) return;
        if (m_kind == kTalkHowToPlay) {
            if (TakeAdvanceSignal()) AdvanceKeyWait();
        } else if (AdvancePressed()) {
            PlaySkipSe();
            AdvanceKeyWait();
        } else if (TickAutoAdvance()) {
            AdvanceKeyWait();
        }
        break;
    case 2:
        if (m_voiceState < 0) ReleaseKeyWait();
        break;
    default:
        return;
    }
    // The state is tested again because the switch may just have released the wait, and the cursor
    // must not move on after that. It also needs an open window and a page that has begun.
    if ((m_keyState == 1 || m_keyState == 2) && m_dialogState >= 0 && m_windowState == 2 &&
        m_page > 0 && m_keySprite)
        m_keySprite->cursor.Advance(1.0f);
}
