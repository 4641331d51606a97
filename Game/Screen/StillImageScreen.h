#pragma once
// A scene that loads one full-screen image into resource group 1, shows it between fades
// on a four-key timeline, may be cut short by a button, and posts the next scene request.
// The boot notice, the publisher logo, the signature and the trial notice are its kinds.
#include "Game/Core/SceneRequest.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

class Game;

class StillImageScreen : public SProc {
public:
    // States.
    enum State : int32_t {
        kLoad = 0,
        kWaitLoad = 1,
        kShown = 2,
        kLeave = 3,
        kDone = 4,
        kSkipped = 10,
        kSkipDone = 11,
    };
    // Frames from the skip to the skip request: the request comes on the frame on which the
    // counter exceeds this.
    static constexpr int32_t kSkipFrames = 30;

    // What tells the kinds apart.
    struct Kind {
        const char* name;
        const SRscEntry* list;
        SRsc* const* image; // the list's handle slot
        // Texture coordinates of the bottom-right corner of the 512 x 1024 quad.
        float uRight, vBottom;
        // Fade-out length at the end of the hold; 0: the timeline's ends do nothing.
        int32_t fadeOutFrames;
        SceneRequest next, skip;
    };

    ~StillImageScreen() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

protected:
    explicit StillImageScreen(const Kind& kind) : m_kind(kind) {}

    // The long hold (keys at 360 and 450) or the short one (240 and 330). Default: the long
    // one on the first boot pass (the demo counter still 0).
    virtual bool LongTimeline(Game& game) const;
    virtual void OnInit(Game& game) { (void)game; }
    // Once the image has loaded. Default: the fade in over 30 frames.
    virtual void OnShown(Game& game);
    // Default: START pressed this frame on raw pad 0, 1 or 2.
    virtual bool SkipPressed(Game& game) const;
    virtual void OnSkip(Game& game) { (void)game; }

private:
    // Tests read the state below through it.
    friend class StillImageScreenProbe;

    void Show(Game& game);

    const Kind& m_kind;
    SGpObj_PrimDTQuad m_image;
    // Four keys; only its segment index and segment state time the screen.
    KeyCurve m_timeline;
    int32_t m_state = kLoad;
    int32_t m_counter = 0; // frames since the skip
};
