#pragma once
// The effect manager, a persistent process on the Game's layer 7: sixteen fixed pools of
// effect records, each beside the list of its live records, the two shared primitives
// that streaks and line particles are written into, a sprite batch of its own and the 3-D
// glow list. Every other subsystem makes effects only through its spawn operations; END
// advances the records (never in the continue countdown), DRAW enters what they drew,
// also while the game is paused, so frozen effects stay on screen.
#include "Game/Core/EfxSpritePreset.h"
#include "Game/Effect/EffectMeshList.h"
#include "Game/Effect/EfxRecords.h"
#include "Game/Effect/EfxSpawn.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class EfxMan : public SProc {
public:
    static constexpr int32_t kPoolCount = 16;
    // Capacities in member order, which is also the order INIT sizes them in.
    static constexpr int32_t kPoolCapacities[kPoolCount] = {1024, 256, 64,  64,  64,  64,  64, 128,
                                                            32,   15,  512, 256, 128, 256, 8,  128};
    // The engine's sprite-request pool, shared by every sprite batch, once this manager
    // has started.
    static constexpr int32_t kSpritePoolSize = 10240;

    EfxMan();
    ~EfxMan() override;

    void HandleDraw(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;

    // The instance while one exists.
    static EfxMan* Instance() { return s_instance; }

    // Gives the engine's request pool its size without destroying requests in use.
    static void SizeSpritePool();

    // A record from the pool, linked at the tail of its live list; null when the pool is
    // full.
    template <class R> static R* TakeRecord(LivePool<R>& pool) { return pool.Take(); }
    // The same for a record that draws through a sprite request of the batch: when no
    // request can be had the fresh record is deleted at once (its slot goes back, and it
    // leaves the list) and the result is null.
    template <class R> static R* TakeSpriteRecord(LivePool<R>& pool, SGpSpriteBatch* batch) {
        R* record = pool.Take();
        if (!record) return nullptr;
        PrimEntryA* request = batch ? batch->AddRequest() : nullptr;
        if (!request) {
            delete record;
            return nullptr;
        }
        record->sprite = request;
        return record;
    }

    // --- Whole manager.
    // Ends every live record but the interpolated sprites', clears the line particles and
    // the overlay drawable.
    void KillAll();
    void KillAllTimedRecords() { m_timedRecords.FreeAll(); }
    void KillAllGrowingSprites() { m_growingSprites.FreeAll(); }
    // Each ends the records of one pool whose owner id is owner (-1: the ownerless ones).
    void CancelSprites(int32_t owner);
    void CancelStreaks(int32_t owner);
    void CancelRings(int32_t owner);
    void CancelDiscs(int32_t owner);
    void CancelSparks(int32_t owner);
    void CancelModels(int32_t owner);
    void CancelTweenSprites(int32_t owner);
    // One drawable entered at priority 6 every frame before the manager's own batch; null
    // clears it.
    void SetOverlayDrawable(SGpObj* drawable) { m_overlay = drawable; }
    SGpObj* GetOverlayDrawable() const { return m_overlay; }
    static void SetDiscPriority(EfxDisc* disc, int32_t priority) { disc->priority = priority; }
    static int32_t GetDiscPriority(const EfxDisc* disc) { return disc->priority; }

    // --- Sprite particles (pool 1). Null when the pool or the priority's sprite batch is
    // exhausted; the position, colours, drift and velocity are copied; the anchored forms
    // keep the position as the anchor they follow.
    EfxSprite* SpawnSprite(const EfxSpriteSpawn& a);
    EfxSprite* SpawnSpriteAnchored(const EfxSpriteSpawn& a);
    // Moves an offset (copied, or none) from the kept anchor.
    EfxSprite* SpawnSpriteAnchoredOffset(const EfxSpriteSpawn& a);
    // Starts at a random whole frame of its sequence (one RandUnit), drawn flat.
    EfxSprite* SpawnSpriteRandomPhase(const EfxSpriteSpawn& a);
    // Sequence and colours from a preset; turned with the screen's rotation. The offset
    // form with a null offset is the plain one.
    EfxSprite* SpawnEmitted(const EfxEmittedSpawn& a);
    EfxSprite* SpawnEmittedAnchored(const EfxEmittedSpawn& a);
    EfxSprite* SpawnEmittedAnchoredOffset(const EfxEmittedSpawn& a);
    void UpdateSprites();

    // --- Streaks (pool 2), quads of the streak primitive at priority 3.
    EfxStreak* SpawnStreak(const EfxStreakSpawn& a);
    EfxStreak* SpawnStreakAnchored(const EfxStreakSpawn& a);
    void UpdateStreaks();
    void DrawStreaks();

    // --- Rings (pool 3) and discs (pool 4), placed by a copied or a followed matrix.
    EfxRing* SpawnRing(const EfxRingSpawn& a);
    EfxRing* SpawnRingOnFrame(const EfxRingSpawn& a);
    // Drawn at priority 22 instead of 6.
    EfxRing* SpawnRingFront(const EfxRingSpawn& a);
    EfxDisc* SpawnDisc(const EfxDiscSpawn& a);
    EfxDisc* SpawnDiscOnFrame(const EfxDiscSpawn& a);
    // Follows only the translation: the disc stays unrotated.
    EfxDisc* SpawnDiscOnFramePos(const EfxDiscSpawn& a);
    // The record without its placement, owner or freeze flag (transform, freeze and owner
    // id are not read).
    EfxDisc* SpawnDiscBase(const EfxDiscSpawn& a);
    void UpdateRings();
    void UpdateDiscs();
    void DrawRings();
    void DrawDiscs();

    // --- Ribbon trails (pool 5): bands through the points their owner feeds, tapering
    // toward the older points; they live until the kill-all. Null when the pool is full.
    EfxTrail* SpawnTrail(const EfxTrailSpawn& a);
    void UpdateTrails();
    void DrawTrails();

    // --- Sparks (pool 11) and line particles (pool 12).
    EfxSpark* SpawnSpark(const EfxSparkSpawn& a);
    EfxSpark* SpawnSparkAnchored(const EfxSparkSpawn& a);
    EfxPixel* SpawnPixel(const EfxPixelSpawn& a);
    void UpdateSparks();
    void UpdatePixels();
    void DrawPixels();

    // --- Compound explosions (pool 6): a burst at once, then the pattern's timeline
    // (0..9) spawning into the other pools. Null for a pattern outside 0..9 (nothing is
    // spawned) or a full pool (the burst is spawned all the same). Patterns 8 and 9 read
    // *position and send user event 10 to notify until their climax.
    EfxExplosion* SpawnExplosion(const EfxExplosionSpawn& a);
    void UpdateExplosions();

    // --- Timed records (pool 7), growing sprites (pool 8) and charge glows (pool 9).
    void UpdateTimedRecords();
    EfxGrowingSprite* SpawnGrowingSprite(const EfxGrowingSpriteSpawn& a);
    void UpdateGrowingSprites();
    // The glow follows *position (kept) for its life.
    EfxChargeGlow* SpawnChargeGlow(const EfxChargeGlowSpawn& a);
    void UpdateChargeGlows();

    // --- Mesh flashes (pool 10): mesh 0..2 faced to the camera or under a placement (16
    // floats, row vectors; null faces the camera). The following form keeps the position
    // and placement pointers.
    EfxMesh* SpawnMesh(const EfxMeshSpawn& a);
    EfxMesh* SpawnMeshFollowing(const EfxMeshSpawn& a);
    void UpdateMeshes();
    void DrawMeshes();

    // --- Swaying sprites (pool 13) and interpolated sprites (pool 14).
    EfxSwaying* SpawnSwaying(const EfxSwayingSpawn& a);
    void UpdateSwaying();
    EfxLerpSprite* SpawnLerpSprite(const EfxLerpSpriteSpawn& a);
    void UpdateLerpSprites();
    // Ends the interpolated sprites whose sequence starts with the list's first frame.
    void CancelLerpSpritesByAnim(const SGpFrameEntry* frames);

    // --- Model effects (pool 15) and tween sprites (pool 16).
    EfxModel* SpawnModel(const EfxModelSpawn& a);
    void UpdateModels();
    void DrawModels();
    EfxTweenSprite* SpawnTweenSprite(const EfxTweenSpriteSpawn& a);
    EfxTweenSprite* SpawnTweenSpriteFollow(const EfxTweenSpriteSpawn& a);
    void UpdateTweenSprites();

    // --- Seven fixed compositions of slowly fading puffs at priority 31, scaled by size.
    void PuffPreset1(const SVec4* position, float size);
    void PuffPreset2(const SVec4* position, float size);
    void PuffPreset3(const SVec4* position, float size);
    void PuffPreset4(const SVec4* position, float size);
    void PuffPreset5(const SVec4* position, float size);
    void PuffPreset6(const SVec4* position, float size);
    void PuffPreset7(const SVec4* position, float size);

    // --- The small enemies' explosions: fixed mixtures of flashes, sparks, a ring and
    // smoke at one point, with their random draws in a fixed order.
    void ExplodeSmall(const SVec4* position);
    void ExplodeMedium(const SVec4* position);
    void ExplodeLarge(const SVec4* position);

    // --- The overlay layer at priority 6: the registered drawable, this manager's sprite
    // batch, the identity transform.
    void DrawOverlay();

    // f (index, pool) for the sixteen pools in member order.
    template <class F> void ForEachPool(F&& f) {
        int32_t i = 0;
        f(i++, m_sprites), f(i++, m_streaks), f(i++, m_rings), f(i++, m_discs);
        f(i++, m_trails), f(i++, m_explosions), f(i++, m_timedRecords), f(i++, m_growingSprites);
        f(i++, m_chargeGlows), f(i++, m_meshes), f(i++, m_sparks), f(i++, m_pixels);
        f(i++, m_swaying), f(i++, m_lerpSprites), f(i++, m_models), f(i++, m_tweenSprites);
    }

    EffectMeshList& MeshList() { return m_meshList; }

private:
    friend class EfxManProbe;

    enum class ColourRule : uint8_t { ByPointer, ByValue };
    // What the sprite spawns share: the record with its request, colours, motion and the
    // request's first fields. With an anchor, motion moves an offset from it.
    EfxSprite* MakeSprite(const EfxSpriteSpawn& a, const SVec4* anchor, const SVec4* offset,
                          ColourRule rule);
    EfxRing* MakeRing(const EfxRingSpawn& a, bool follow, uint32_t flags);
    EfxDisc* MakeDisc(const EfxDiscSpawn& a, bool follow, uint8_t positionOnly);
    void ExplosionSparks(int32_t target, int32_t priority, float lifeSpan, float lifeBase,
                         float speedSpan, float speedBase, float scaleSpan, float scaleBase,
                         float opacity, const SVec4* position);
    EfxMesh* MakeMesh(const EfxMeshSpawn& a, bool follow);
    EfxTweenSprite* MakeTweenSprite(const EfxTweenSpriteSpawn& a, bool follow);
    void ExplosionSmoke(int32_t count, float speedSpan, float speedBase, float scaleBase,
                        float damping, const SVec4* position);

    LivePool<EfxSprite> m_sprites;
    LivePool<EfxStreak> m_streaks;
    SGpObj_PrimDTQuad m_streakQuads;
    LivePool<EfxRing> m_rings;
    LivePool<EfxDisc> m_discs;
    LivePool<EfxTrail> m_trails;
    LivePool<EfxExplosion> m_explosions;
    LivePool<EfxTimedRecord> m_timedRecords;
    LivePool<EfxGrowingSprite> m_growingSprites;
    LivePool<EfxChargeGlow> m_chargeGlows;
    LivePool<EfxMesh> m_meshes;
    LivePool<EfxSpark> m_sparks;
    LivePool<EfxPixel> m_pixels;
    SGpObj_PrimLine m_pixelLines;
    LivePool<EfxSwaying> m_swaying;
    LivePool<EfxLerpSprite> m_lerpSprites;
    LivePool<EfxModel> m_models;
    LivePool<EfxTweenSprite> m_tweenSprites;
    SGpObj* m_overlay = nullptr;
    SGpSpriteBatch m_spriteBatch;
    EffectMeshList m_meshList;

    static EfxMan* s_instance;
};
