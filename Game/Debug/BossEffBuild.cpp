// The barrier test's resource lists and the scenes its modes build from them.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Debug/BossEffTest.h"
#include "Game/Debug/RingFlashEffect.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <initializer_list>
#include <iterator>
#include <new>

namespace {

constexpr uint32_t kImg = kRscTagImage, kMdl = kRscTagModel, kZak = RscTag("ZAK");
constexpr uint32_t kUnit = 65536; // 1.0 in 16.16
constexpr int32_t kObjectZakRows = 30;
constexpr int32_t kFlashFrames = 8;
// The largest hit-flash cells of the play screen's "\common\baku4", 60 to 64 texels.
constexpr int32_t kFirstFlashCell = 16;

// The list rows below hold the addresses of these pointers, and the builders read them once the
// wait step has passed. They are at file scope, so all instances of the viewer share them.
SRsc* g_damageImg = nullptr;
SRsc* g_damageMdl = nullptr;
SRsc* g_bxImg = nullptr;
SRsc* g_bxMdl[BossEffTest::kBarrierPieces] = {};
SRsc* g_bossImg = nullptr;
SRsc* g_bossMdl = nullptr;
SRsc* g_waveImg = nullptr;
SRsc* g_waveMdl = nullptr;
SRsc* g_waveBossImg = nullptr;
SRsc* g_waveBossMdl = nullptr;
SRsc* g_objMdl = nullptr;
SRsc* g_objImg = nullptr;
SRsc* g_objZak[kObjectZakRows] = {};

// The empty last row marks the end: RunStep passes the list without a row count, giving -1
// instead.
const SRscEntry kDamageList[] = {{&g_damageImg, kImg, "\\Common\\barrier_damage"},
                                 {&g_damageMdl, kMdl, "\\Common\\barrier_damage", kUnit},
                                 {}};

// The argument serves both as array index and, pasted as text, as the end of the path. A leading
// zero makes it an octal literal, so 00 to 07 work but 08 and 09 would not compile; those two rows
// are written out by hand.
#define VREK_BX(i)                                                                                 \
    { &g_bxMdl[i], kMdl, "\\Common\\k3_bx2" #i, kUnit }
const SRscEntry kBarrierList[] = {{&g_bxImg, kImg, "\\Common\\k3_bx200"},
                                  VREK_BX(00),
                                  VREK_BX(01),
                                  VREK_BX(02),
                                  VREK_BX(03),
                                  VREK_BX(04),
                                  VREK_BX(05),
                                  VREK_BX(06),
                                  VREK_BX(07),
                                  {&g_bxMdl[8], kMdl, "\\Common\\k3_bx208", kUnit},
                                  {&g_bxMdl[9], kMdl, "\\Common\\k3_bx209", kUnit},
                                  VREK_BX(10),
                                  VREK_BX(11),
                                  VREK_BX(12),
                                  VREK_BX(13),
                                  VREK_BX(14),
                                  VREK_BX(15),
                                  VREK_BX(16),
                                  VREK_BX(17),
                                  VREK_BX(18),
                                  VREK_BX(19),
                                  VREK_BX(20),
                                  {&g_bossImg, kImg, "\\Enemy\\boss_12\\k3_b12"},
                                  {&g_bossMdl, kMdl, "\\Enemy\\boss_12\\k3_b12"},
                                  {}};
#undef VREK_BX

// The shockwave model takes 20.0 in 16.16, which is 1310720, where the damage shell and the
// barrier pieces take 1.0.
const SRscEntry kShockwaveList[] = {{&g_waveImg, kImg, "\\Common\\shockwave_c2"},
                                    {&g_waveMdl, kMdl, "\\Common\\shockwave_c2", 20 * kUnit},
                                    {&g_waveBossImg, kImg, "\\Enemy\\boss_12\\k3_b12"},
                                    {&g_waveBossMdl, kMdl, "\\Enemy\\boss_12\\k3_b12"},
                                    {}};

// The stage object, the 30 enemy-file rows no code reads, and the object's own image list
// for the flash mode's copies.
const auto kObjectList = [] {
    // One model row, 30 enemy-file rows and one image row fill 32 of the 33 entries; the last
    // stays empty and ends the list.
    struct List {
        SRscEntry rows[kObjectZakRows + 3];
    } list{};
    list.rows[0] = {&g_objMdl, kMdl, "\\Stage\\1\\Obj\\st1_wac_b"};
    for (int32_t i = 0; i < kObjectZakRows; ++i)
        list.rows[1 + i] = {&g_objZak[i], kZak, "\\ZR\\stage1"};
    list.rows[1 + kObjectZakRows] = {&g_objImg, kImg, "\\Stage\\1\\Obj\\st1_wac_b"};
    return list;
}();

// The type tag is checked before the cast, so a null or differently typed resource gives null,
// which Hang leaves out of the frame.
SGpObj* TextureOf(SRsc* image, int32_t i) {
    auto* img =
        image && image->GetType() == kRscTagImage ? static_cast<SRsc_Image*>(image) : nullptr;
    return img ? img->GetTexture(i) : nullptr;
}

// Binds a model, puts the packets in front of its root frame's drawables and hangs the
// root under parent; false when the model is not there.
bool Hang(SGpObj_Model* model, SRsc* rsc, SGpFrame* parent, std::initializer_list<SGpObj*> front) {
    auto* m = rsc && rsc->GetType() == kRscTagModel ? static_cast<SRsc_Model*>(rsc) : nullptr;
    // Nothing has been attached at this point, so a failed bind leaves the parent frame as it was.
    if (!m || model->Bind(m) != 0 || !model->GetRootFrame()) return false;
    SGpFrame* root = model->GetRootFrame();
    // AttachFront puts each packet ahead of the earlier ones, so the list is walked backwards to
    // keep its written order. For {texture, blend} the blend goes in first and the texture then
    // lands before it.
    for (auto it = std::rbegin(front); it != std::rend(front); ++it)
        if (*it) root->AttachFront(*it);
    root->SetParent(parent);
    return true;
}

SRsc_Model* ModelOf(SRsc* rsc) {
    return rsc && rsc->GetType() == kRscTagModel ? static_cast<SRsc_Model*>(rsc) : nullptr;
}

// The sequence stores cell addresses as integers, and the readers cast them back to cells. The
// extra entry holds the zero that ends it.
SGpFrameEntry g_flashSeq[kFlashFrames + 1] = {};

const SGpFrameEntry* FlashSequence() {
    // Cells 16 to 23 get 1.0 each, the same amount by which AnimateFlash advances the sequence on
    // every call.
    for (int32_t i = 0; i < kFlashFrames; ++i)
        g_flashSeq[i] = {reinterpret_cast<uintptr_t>(&BakuCells[kFirstFlashCell + i]), 1.0f};
    g_flashSeq[kFlashFrames] = {0, 0.0f};
    return g_flashSeq;
}

} // namespace

// The copies mode gets null because its model and image come from the play screen's resources. The
// flash mode shares the stage object's list and also uses the image in it.
const SRscEntry* BossEffTest::ListOf(int32_t mode) {
    switch (mode) {
    case kDamage:
        return kDamageList;
    case kBarrier:
        return kBarrierList;
    case kShockwave:
        return kShockwaveList;
    case kStageObject:
    case kFlash:
        return kObjectList.rows;
    default:
        return nullptr;
    }
}

// RunStep calls this once, after the wait step. The current model is set before the mode is chosen
// because Animate poses the damage and shockwave models through that pointer.
void BossEffTest::Build() {
    m_currentFrame = &m_frameA;
    m_currentModel = &m_modelA;
    switch (m_mode) {
    case kDamage:
        BuildDamage();
        break;
    case kBarrier:
        BuildBarrier();
        break;
    case kShockwave:
        BuildShockwave();
        break;
    case kCopies:
        BuildPair(MdlK3Px00, ImgK3Px00);
        break;
    case kStageObject:
        Hang(&m_modelA, g_objMdl, &m_frameA, {});
        break;
    case kFlash:
        BuildPair(g_objMdl, g_objImg);
        // Counting from zero puts the first burst of rings on the 60th animation call.
        m_counter = 0;
        BuildFlash();
        break;
    default:
        break;
    }
}

void BossEffTest::BuildDamage() {
    m_blendA.SetMode(kGpBlendAdditiveByFactor);
    // This factor lasts only until the first Animate call, which replaces it with the curve's
    // value.
    m_blendA.SetFactor(0.7f);
    Hang(&m_modelA, g_damageMdl, &m_frameA, {TextureOf(g_damageImg, 0), &m_blendA});
    m_clockA.Init(ModelOf(g_damageMdl), 0);
    m_fadeCurve.Create(2, 1);
    // The factor falls in a straight line from 0.8 to 0.2 over 100 steps, passing 0.5 at step 50.
    m_fadeCurve.SetKey(0, 0.0f, 0.8f, kCurveLinear);
    m_fadeCurve.SetKey(1, 100.0f, 0.2f, kCurveLinear);
}

void BossEffTest::BuildBarrier() {
    for (int32_t i = kBarrierPieces - 1; i >= 0; --i) {
        m_barrierBlends[i].SetMode(kGpBlendAdditiveByFactor);
        // An additive blend with factor 0 adds nothing, so each piece stays invisible until
        // RevealBarrier starts its pulse.
        m_barrierBlends[i].SetFactor(0.0f);
        Hang(&m_barrierModels[i], g_bxMdl[i], &m_frameA,
             {TextureOf(g_bxImg, 0), &m_barrierBlends[i]});
    }
    m_counter = 0;
    m_growing = 1;
    // This curve works as a timer between pieces: RevealBarrier acts on its state and not on its
    // value.
    m_fadeCurve.Create(2, 1);
    m_fadeCurve.SetKey(0, 0.0f, 0.0f, kCurveLinear);
    m_fadeCurve.SetKey(1, 4.0f, 10.0f, kCurveLinear);
    // The boss hangs under a frame of its own, so HandleDraw can place it apart from the pieces.
    Hang(&m_bossModel, g_bossMdl, &m_frameC, {TextureOf(g_bossImg, 0)});
    m_bossClock.Init(ModelOf(g_bossMdl), 0);
    m_bossTime = 0.0f;
}

void BossEffTest::BuildShockwave() {
    Hang(&m_modelA, g_waveMdl, &m_frameA, {TextureOf(g_waveImg, 0), TextureOf(g_waveImg, 1)});
    m_clockA.Init(ModelOf(g_waveMdl), 0);
}

// Both models bind the same resource but hang under separate frames, which lets each copy have its
// own rotation.
void BossEffTest::BuildPair(SRsc* model, SRsc* image) {
    m_secondFrame = &m_frameB;
    m_secondModel = &m_modelB;
    Hang(&m_modelA, model, &m_frameA, {TextureOf(image, 0)});
    Hang(&m_modelB, model, &m_frameB, {TextureOf(image, 0)});
    m_secondAngles = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
}

void BossEffTest::BuildFlash() {
    m_flashSeq.Init(FlashSequence());
    Game* game = Game::Instance();
    // The sprite belongs to this module, which deletes it in HandleDispose. Without one, the later
    // steps skip the sprite and still spawn rings.
    m_flashSprite = game->GetSpriteBatch(kPrioFieldGlow)->AddRequest();
    if (m_flashSprite) {
        m_flashSprite->position = SVec4(0.0f, 0.0f, 0.0f, 1.0f);
        m_flashSprite->rotation = 0.0f;
        m_flashSprite->scale = SVec2(1.0f, 1.0f);
        m_flashSprite->colour = SVec4(1.0f, 1.0f, 0.2f, 1.0f);
        m_flashSprite->cell = reinterpret_cast<const SGpCell*>(m_flashSeq.GetFrame());
        m_flashSprite->billboard = 0;
    }
    // Without the rays the mode goes on with its sprite and rings.
    auto* rays = new (std::nothrow) RingFlashEffect;
    if (!rays) return;
    AddChildLayer0(rays, 0);
    // The parent pointer tells whether the child was taken. If it was not, nothing else owns the
    // rays, so they are deleted here.
    if (rays->GetParent() == this)
        m_rays = rays;
    else
        delete rays;
}
