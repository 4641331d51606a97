#include "Game/Screen/NowLoading.h"

#include "Game/Core/Game.h"
#include "Game/Screen/FrontEndDefs.h"
#include "Game/Screen/ScreenImage.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <new>

namespace {

// The picture: 260 x 74 units at the lower left, cut from its texture.
constexpr float kImageWidth = 260.0f;
constexpr float kImageHeight = 74.0f;
constexpr float kImageU0 = 0.0078125f, kImageU1 = 0.818359375f;
constexpr float kImageV0 = 0.03125f, kImageV1 = 0.9609375f;

// The bar: a white line with a blue glow at y 269, from the field's left edge.
constexpr uint32_t kBarInner = 0xFFFFFFFFu; // (255, 255, 255, 255), red in the low byte
constexpr uint32_t kBarOuter = 0xFFFF0101u; // (1, 1, 255, 255)
constexpr float kBarY = 269.0f;

void PutVertex(SGpObj_PrimD& prim, float x, float y, const SVec4& c) {
    prim.SetPosition(x, y, 0.0f);
    prim.SetColorV(&c);
    prim.NextVertex();
}

} // namespace

void NowLoading::HandleInit(int32_t) {
    SetName("NowLoading");
    m_state = kLoad;

    m_image.reset(new (std::nothrow) SGpObj_PrimDTQuad);
    if (m_image && m_image->Alloc(1) == 0) {
        const float x0 = ScreenLeft() + 16.0f, y0 = ScreenBottom() - 90.0f;
        PlaceScreenQuad(*m_image, {x0, y0, x0 + kImageWidth, y0 + kImageHeight, kImageU0, kImageV0,
                                   kImageU1, kImageV1});
    }

    m_bar.reset(new (std::nothrow) WindowBorder);
    if (m_bar) {
        m_bar->SetColorsRGBA(kBarInner, kBarOuter);
        m_bar->SetAlpha(1.0f);
        m_bar->SetPosition(ScreenLeft(), kBarY);
        m_bar->SetLineWidth(2.0f, 1.0f);
        m_bar->SetCornerRadius(0.0f);
    }
    m_frames = 0;

    if (m_background.AllocStrips(1, 4) == 0) {
        const SVec4 top(39.0f / 255.0f, 68.0f / 255.0f, 111.0f / 255.0f, 1.0f);
        const SVec4 bottom(0.0f, 0.0f, 0.0f, 1.0f);
        m_background.SetCursor(0, 0);
        PutVertex(m_background, ScreenLeft(), ScreenTop(), top);
        PutVertex(m_background, ScreenRight(), ScreenTop(), top);
        PutVertex(m_background, ScreenLeft(), ScreenBottom(), bottom);
        PutVertex(m_background, ScreenRight(), ScreenBottom(), bottom);
        m_background.SetDrawCount(1);
    }
    SetResult(0);
}

void NowLoading::HandleDispose(int32_t) {
    m_bar.reset();
    m_image.reset();
}

void NowLoading::HandleEnd(int32_t) {}

void NowLoading::HandleMain(int32_t) {
    if (m_bar) {
        // A height of 0 makes the border one straight line.
        m_bar->SetSize(kBarSpeed * static_cast<float>(m_frames), 0.0f);
        m_bar->Build();
    }
    switch (m_state) {
    case kLoad:
        LoadScreenList(0, NowLoadingRscList);
        m_state = kWaitLoad;
        break;
    case kWaitLoad:
        if (ScreenLoadsDone()) m_state = kPost;
        break;
    case kPost: {
        // The dispatcher takes one a frame, and only with no load pending: the residents
        // wait for the common resources.
        Game* game = Game::Instance();
        game->PostRequest(kRequestCommonLoad, 0, 0, 0, 0);
        game->PostRequest(kRequestResidents, 0, 0, 0, 0);
        game->PostRequest(kRequestBoot, kBootNotice, 0, 0, 0);
        m_state = kIdle;
        break;
    }
    default:
        break;
    }
}

void NowLoading::HandleDraw(int32_t) {
    if (m_state <= kWaitLoad) return;
    m_background.EntryPrio(kPrioFade);
    // Without its texture the quad would show whatever texture was set last.
    if (SGpObj_Texture* texture = ScreenTexture(NowLoadingTex); texture && m_image) {
        texture->EntryPrio(kPrioFade);
        m_image->EntryPrio(kPrioFade);
    }
    ++m_frames;
    if (m_bar) m_bar->Entry(kPrioFade);
}

SProc* CreateNowLoading() {
    return new (std::nothrow) NowLoading;
}
