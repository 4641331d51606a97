#include "Game/Screen/Notice.h"

#include "Game/Core/Game.h"
#include "Game/Screen/FrontEndDefs.h"

#include <new>

namespace {
const StillImageScreen::Kind kNotice = {
    .name = "Notice",
    .list = NoticeRscList,
    .image = &NoticeTex,
    .uRight = 1.0f,
    .vBottom = 1.0f,
    .fadeOutFrames = 30,
    .next = {kRequestBoot, kBootZirel, 0, 0, 0},
    .skip = {kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0},
};
} // namespace

Notice::Notice() : StillImageScreen(kNotice) {}

void Notice::OnInit(Game& game) {
    // The loading screen's picture is at full brightness; the notice comes in after a frame.
    game.Fade(0, 1.0f, 1);
}

void Notice::OnSkip(Game& game) {
    // The select screens then keep the music that is playing.
    game.GetPlayState()->leftWithStart = 1;
}

SProc* CreateNotice() {
    return new (std::nothrow) Notice;
}
