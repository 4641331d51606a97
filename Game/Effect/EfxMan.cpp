#include "Game/Effect/EfxMan.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"

EfxMan* EfxMan::s_instance = nullptr;

EfxMan::EfxMan() {
    s_instance = this;
}

EfxMan::~EfxMan() {
    if (s_instance == this) s_instance = nullptr;
}

void EfxMan::SizeSpritePool() {
    // Resizing destroys every request in use, and when this manager starts, the screen
    // that asked for the residents still holds its requests for two more frames (and
    // deletes them when it is disposed). So a pool in use only grows, which never moves
    // a live request; one that is empty takes the size exactly.
    ObjPool<PrimEntryA>& pool = PrimPoolA();
    const int32_t capacity = pool.Capacity();
    if (pool.FreeCount() == capacity) {
        if (capacity != kSpritePoolSize) GpSpritePoolResize(kSpritePoolSize);
    } else if (capacity < kSpritePoolSize) {
        GpSpritePoolExtend(kSpritePoolSize);
    }
}

void EfxMan::HandleInit(int32_t) {
    SetName("EfxMan");
    SizeSpritePool();
    ForEachPool([](int32_t i, auto& pool) { pool.Pool().Resize(kPoolCapacities[i]); });
    m_streakQuads.Alloc(256);
    m_streakQuads.SetDrawCount(0);
    m_pixelLines.AllocStrips(256, 2);
    m_pixelLines.SetDrawCount(0);
    m_overlay = nullptr;
    BuildEffectMeshes();
    SetResult(0);
}

void EfxMan::HandleKill(int32_t) {
    KillAll();
}

void EfxMan::HandleEnd(int32_t) {
    // The Game sends no END while it is paused; the continue countdown is this manager's
    // own check. The explosions come first, so what they spawn moves in the same frame.
    Game* game = Game::Instance();
    if (game->IsContinuePhase()) return;
    UpdateExplosions();
    UpdateTimedRecords();
    UpdateGrowingSprites();
    UpdateSprites();
    UpdateStreaks();
    UpdateRings();
    UpdateDiscs();
    UpdateTrails();
    UpdateChargeGlows();
    UpdateMeshes();
    UpdateSparks();
    UpdatePixels();
    UpdateSwaying();
    UpdateLerpSprites();
    UpdateModels();
    UpdateTweenSprites();
}

void EfxMan::HandleDraw(int32_t) {
    // Entries of one priority run in the order entered: at 6 the rings come before the
    // discs and the discs before the overlay. Sprite kinds draw through the Game's
    // batches.
    DrawStreaks();
    DrawRings();
    DrawDiscs();
    DrawTrails();
    DrawMeshes();
    DrawPixels();
    DrawModels();
    DrawOverlay();
    m_meshList.EntryPrio(kPrioModelClear);
}

void EfxMan::KillAll() {
    m_chargeGlows.FreeAll();
    m_explosions.FreeAll();
    m_timedRecords.FreeAll();
    m_growingSprites.FreeAll();
    m_trails.FreeAll();
    m_streaks.FreeAll();
    m_rings.FreeAll();
    m_discs.FreeAll();
    m_sprites.FreeAll();
    m_meshes.FreeAll();
    m_sparks.FreeAll();
    m_pixels.FreeAll();
    m_pixelLines.SetDrawCount(0);
    m_swaying.FreeAll();
    m_models.FreeAll();
    m_tweenSprites.FreeAll();
    // The interpolated sprites are left as they are: nothing makes them, and what a
    // kill-all should do with them is not settled.
    m_overlay = nullptr;
}

namespace {

template <class R> void Cancel(LivePool<R>& pool, int32_t owner) {
    pool.ForEach([owner](R* r) {
        if (r->ownerId == owner) delete r;
    });
}

} // namespace

void EfxMan::CancelSprites(int32_t owner) {
    Cancel(m_sprites, owner);
}
void EfxMan::CancelStreaks(int32_t owner) {
    Cancel(m_streaks, owner);
}
void EfxMan::CancelRings(int32_t owner) {
    Cancel(m_rings, owner);
}
void EfxMan::CancelDiscs(int32_t owner) {
    Cancel(m_discs, owner);
}
void EfxMan::CancelSparks(int32_t owner) {
    Cancel(m_sparks, owner);
}
void EfxMan::CancelModels(int32_t owner) {
    Cancel(m_models, owner);
}
void EfxMan::CancelTweenSprites(int32_t owner) {
    Cancel(m_tweenSprites, owner);
}

void EfxMan::DrawOverlay() {
    if (m_overlay) m_overlay->EntryPrio(kPrioFieldAdd);
    m_spriteBatch.EntryPrio(kPrioFieldAdd);
    GetTransformPacket(1)->EntryPrio(kPrioFieldAdd);
}

void EfxMan::DrawPixels() {
    m_pixelLines.EntryPrio(kPrioFieldGlow);
}
