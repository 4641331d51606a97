#pragma once
// The effect manager, a persistent process on the Game's layer 7: sixteen fixed pools of
// effect records, each beside the list of its live records, the two shared primitives
// that streaks and line particles are written into, and a sprite batch of its own.
#include "Game/Effect/EfxRecords.h"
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

    void HandleInit(int32_t arg) override;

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

    // f (index, pool) for the sixteen pools in member order.
    template <class F> void ForEachPool(F&& f) {
        int32_t i = 0;
        f(i++, m_sprites), f(i++, m_streaks), f(i++, m_rings), f(i++, m_discs);
        f(i++, m_trails), f(i++, m_explosions), f(i++, m_timedRecords), f(i++, m_growingSprites);
        f(i++, m_chargeGlows), f(i++, m_meshes), f(i++, m_sparks), f(i++, m_pixels);
        f(i++, m_swaying), f(i++, m_lerpSprites), f(i++, m_models), f(i++, m_tweenSprites);
    }

    LivePool<EfxSprite>& Sprites() { return m_sprites; }
    LivePool<EfxStreak>& Streaks() { return m_streaks; }
    LivePool<EfxRing>& Rings() { return m_rings; }
    LivePool<EfxDisc>& Discs() { return m_discs; }
    LivePool<EfxTrail>& Trails() { return m_trails; }
    LivePool<EfxExplosion>& Explosions() { return m_explosions; }
    LivePool<EfxTimedRecord>& TimedRecords() { return m_timedRecords; }
    LivePool<EfxGrowingSprite>& GrowingSprites() { return m_growingSprites; }
    LivePool<EfxChargeGlow>& ChargeGlows() { return m_chargeGlows; }
    LivePool<EfxMesh>& Meshes() { return m_meshes; }
    LivePool<EfxSpark>& Sparks() { return m_sparks; }
    LivePool<EfxPixel>& Pixels() { return m_pixels; }
    LivePool<EfxSwaying>& Swaying() { return m_swaying; }
    LivePool<EfxLerpSprite>& LerpSprites() { return m_lerpSprites; }
    LivePool<EfxModel>& Models() { return m_models; }
    LivePool<EfxTweenSprite>& TweenSprites() { return m_tweenSprites; }
    SGpObj_PrimDTQuad& StreakQuads() { return m_streakQuads; }
    SGpObj_PrimLine& PixelLines() { return m_pixelLines; }
    SGpSpriteBatch& SpriteBatch() { return m_spriteBatch; }

private:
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

    static EfxMan* s_instance;
};
