/*
 * Runs a small state machine around one loaded image. HandleMain goes from loading to kShown,
 * where the ends of timeline segments start the fade-out and then the leave; HandleEnd can divert
 * kShown to the skip path, which waits out its own fade. Both paths kill the process, post their
 * request and come to rest in a state HandleMain has no case for. Derived classes adjust this
 * through the virtual hooks and their Kind, which is held by reference and must outlive the
 * screen.
 */
#include "Game/Screen/StillImageScreen.h"

#include "Game/Core/Game.h"
#include "Game/Screen/ScreenImage.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

// The quad's corners: 512 x 1024 units from the play field's top-left corner, of which the
// 480 x 640 of the field are seen.
constexpr float kQuadWidth = 512.0f;
constexpr float kQuadHeight = 1024.0f;

void Post(Game& game, const SceneRequest& r) {
    game.PostRequest(r.id, r.p1, r.p2, r.p3, r.p4);
}

} // namespace

void StillImageScreen::HandleInit(int32_t) {
    SetName(m_kind.name);
    m_state = kLoad;
    m_image.Alloc(1);
    OnInit(*Game::Instance());
    SetResult(0);
}

void StillImageScreen::HandleDispose(int32_t) {}

void StillImageScreen::OnShown(Game& game) {
    game.Fade(0, 1.0f, 30);
}

bool StillImageScreen::LongTimeline(Game& game) const {
    return game.GetPlayState()->demoCounter == 0;
}

bool StillImageScreen::SkipPressed(Game&) const {
    for (int32_t slot = 0; slot <= kSystemPad; ++slot)
        if (const SPad* pad = Game::GetPadRaw(slot); pad && pad->GetStart() == 0) return true;
    return false;
}

void StillImageScreen::Show(Game& game) {
    PlaceScreenQuad(m_image,
                    {ScreenLeft(), ScreenTop(), ScreenLeft() + kQuadWidth,
                     ScreenTop() + kQuadHeight, 0.0f, 0.0f, m_kind.uRight, m_kind.vBottom});
    const bool full = LongTimeline(game);
    m_timeline.Create(4, 0);
    m_timeline.SetKey(0, 0.0f, 0.0f, kCurveLinear);
    m_timeline.SetKey(1, 60.0f, 1.0f, kCurveLinear);
    m_timeline.SetKey(2, full ? 360.0f : 240.0f, 1.0f, kCurveLinear);
    m_timeline.SetKey(3, full ? 450.0f : 330.0f, 0.0f, kCurveLinear);
    OnShown(game);
}

void StillImageScreen::HandleMain(int32_t) {
    Game* game = Game::Instance();
    switch (m_state) {
    case kLoad:
        LoadScreenList(1, m_kind.list);
        m_state = kWaitLoad;
        break;
    case kWaitLoad:
        // Only the queue is waited for: a missing image still runs the timeline.
        if (!ScreenLoadsDone()) break;
        m_state = kShown;
        Show(*game);
        break;
    case kShown: {
        m_timeline.Step();
        float value;
        int32_t segmentState = 0;
        m_timeline.Evaluate(&value, &segmentState);
        // State 1 marks a segment's end. The hold, segment 1, ends with the start of the fade-out;
        // segment 2 ends 90 frames later and leads to kLeave.
        if (m_kind.fadeOutFrames == 0 || segmentState != 1) break;
        if (m_timeline.GetSegment() == 1) {
            game->Fade(0, 0.0f, m_kind.fadeOutFrames);
        } else if (m_timeline.GetSegment() == 2) {
            m_state = kLeave;
        }
        break;
    }
    case kLeave:
        Kill(0);
        Post(*game, m_kind.next);
        m_state = kDone;
        break;
    case kSkipped:
        // The request goes out on the 31st frame counted, after the 30-frame fade begun in
        // HandleEnd.
        if (++m_counter > kSkipFrames) {
            Kill(0);
            Post(*game, m_kind.skip);
            m_state = kSkipDone;
        }
        break;
    default:
        break;
    }
}

void StillImageScreen::HandleEnd(int32_t) {
    Game* game = Game::Instance();
    // Limiting the skip to kShown means a screen posts either its next or its skip request, not
    // both.
    if (m_state != kShown || !SkipPressed(*game)) return;
    game->Fade(0, 0.0f, 30);
    m_counter = 0;
    m_state = kSkipped;
    OnSkip(*game);
}

void StillImageScreen::HandleDraw(int32_t) {
    // Relies on the numeric order of the states: those above kWaitLoad draw, the skip states 10
    // and 11 included.
    if (m_state <= kWaitLoad) return;
    SGpObj_Texture* texture = ScreenTexture(*m_kind.image);
    if (!texture) return;
    texture->EntryPrio(kPrioScreen);
    m_image.EntryPrio(kPrioScreen);
}
