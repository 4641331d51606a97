#pragma once
// The effect manager, a persistent process on the Game's layer 7: sixteen fixed pools of
// effect records, each beside the list of its live records, the two shared primitives
// that streaks and line particles are written into, and a sprite batch of its own.
#include "Game/Effect/EfxRecords.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

// One pool with the list of its live records.
template <class R> struct EfxPoolOf {
    ObjPool<R> pool;
    SList live;
};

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
    template <class R> static R* TakeRecord(EfxPoolOf<R>& pair) {
        R* record = pair.pool.Alloc();
        if (record) pair.live.PushBack(record);
        return record;
    }
    // The same for a record that draws through a sprite request of the batch: when no
    // request can be had the fresh record is deleted at once (its slot goes back) and
    // the result is null.
    template <class R> static R* TakeSpriteRecord(EfxPoolOf<R>& pair, SGpSpriteBatch* batch) {
        R* record = pair.pool.Alloc();
        if (!record) return nullptr;
        PrimEntryA* request = batch ? batch->AddRequest() : nullptr;
        if (!request) {
            delete record;
            return nullptr;
        }
        record->sprite = request;
        pair.live.PushBack(record);
        return record;
    }

    // f (index, pool pair) for the sixteen pools in member order.
    template <class F> void ForEachPool(F&& f) {
        int32_t i = 0;
        f(i++, m_sprites), f(i++, m_streaks), f(i++, m_rings), f(i++, m_discs);
        f(i++, m_trails), f(i++, m_explosions), f(i++, m_timedRecords), f(i++, m_growingSprites);
        f(i++, m_chargeGlows), f(i++, m_meshes), f(i++, m_sparks), f(i++, m_pixels);
        f(i++, m_swaying), f(i++, m_lerpSprites), f(i++, m_models), f(i++, m_tweenSprites);
    }

    EfxPoolOf<EfxSprite>& Sprites() { return m_sprites; }
    EfxPoolOf<EfxStreak>& Streaks() { return m_streaks; }
    EfxPoolOf<EfxRing>& Rings() { return m_rings; }
    EfxPoolOf<EfxDisc>& Discs() { return m_discs; }
    EfxPoolOf<EfxTrail>& Trails() { return m_trails; }
    EfxPoolOf<EfxExplosion>& Explosions() { return m_explosions; }
    EfxPoolOf<EfxTimedRecord>& TimedRecords() { return m_timedRecords; }
    EfxPoolOf<EfxGrowingSprite>& GrowingSprites() { return m_growingSprites; }
    EfxPoolOf<EfxChargeGlow>& ChargeGlows() { return m_chargeGlows; }
    EfxPoolOf<EfxMesh>& Meshes() { return m_meshes; }
    EfxPoolOf<EfxSpark>& Sparks() { return m_sparks; }
    EfxPoolOf<EfxPixel>& Pixels() { return m_pixels; }
    EfxPoolOf<EfxSwaying>& Swaying() { return m_swaying; }
    EfxPoolOf<EfxLerpSprite>& LerpSprites() { return m_lerpSprites; }
    EfxPoolOf<EfxModel>& Models() { return m_models; }
    EfxPoolOf<EfxTweenSprite>& TweenSprites() { return m_tweenSprites; }
    SGpObj_PrimDTQuad& StreakQuads() { return m_streakQuads; }
    SGpObj_PrimLine& PixelLines() { return m_pixelLines; }
    SGpSpriteBatch& SpriteBatch() { return m_spriteBatch; }

private:
    EfxPoolOf<EfxSprite> m_sprites;
    EfxPoolOf<EfxStreak> m_streaks;
    SGpObj_PrimDTQuad m_streakQuads;
    EfxPoolOf<EfxRing> m_rings;
    EfxPoolOf<EfxDisc> m_discs;
    EfxPoolOf<EfxTrail> m_trails;
    EfxPoolOf<EfxExplosion> m_explosions;
    EfxPoolOf<EfxTimedRecord> m_timedRecords;
    EfxPoolOf<EfxGrowingSprite> m_growingSprites;
    EfxPoolOf<EfxChargeGlow> m_chargeGlows;
    EfxPoolOf<EfxMesh> m_meshes;
    EfxPoolOf<EfxSpark> m_sparks;
    EfxPoolOf<EfxPixel> m_pixels;
    SGpObj_PrimLine m_pixelLines;
    EfxPoolOf<EfxSwaying> m_swaying;
    EfxPoolOf<EfxLerpSprite> m_lerpSprites;
    EfxPoolOf<EfxModel> m_models;
    EfxPoolOf<EfxTweenSprite> m_tweenSprites;
    SGpObj* m_overlay = nullptr;
    SGpSpriteBatch m_spriteBatch;

    static EfxMan* s_instance;
};
