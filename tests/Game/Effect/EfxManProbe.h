/*
 * Gives a test direct hold of the live members of one EfxMan: each accessor returns a reference,
 * not a copy, so a test can free or alter records through it as well as count them. The probe
 * keeps nothing but a reference to the manager, so it is cheap to build as a temporary for a
 * single call. What it returns belongs to the manager and stays usable after the temporary is
 * gone, but not after the manager is.
 */
#pragma once
// What tests read of the effect manager: its pools of live records and the primitives and
// batch it draws them with.
#include "Game/Effect/EfxMan.h"

class EfxManProbe {
public:
    explicit EfxManProbe(EfxMan& efx) : m_efx(efx) {}
    LivePool<EfxSprite>& Sprites() { return m_efx.m_sprites; }
    LivePool<EfxStreak>& Streaks() { return m_efx.m_streaks; }
    LivePool<EfxRing>& Rings() { return m_efx.m_rings; }
    LivePool<EfxDisc>& Discs() { return m_efx.m_discs; }
    LivePool<EfxExplosion>& Explosions() { return m_efx.m_explosions; }
    LivePool<EfxGrowingSprite>& GrowingSprites() { return m_efx.m_growingSprites; }
    LivePool<EfxChargeGlow>& ChargeGlows() { return m_efx.m_chargeGlows; }
    LivePool<EfxMesh>& Meshes() { return m_efx.m_meshes; }
    LivePool<EfxSpark>& Sparks() { return m_efx.m_sparks; }
    LivePool<EfxPixel>& Pixels() { return m_efx.m_pixels; }
    LivePool<EfxSwaying>& Swaying() { return m_efx.m_swaying; }
    LivePool<EfxLerpSprite>& LerpSprites() { return m_efx.m_lerpSprites; }
    LivePool<EfxModel>& Models() { return m_efx.m_models; }
    LivePool<EfxTweenSprite>& TweenSprites() { return m_efx.m_tweenSprites; }
    SGpObj_PrimDTQuad& StreakQuads() { return m_efx.m_streakQuads; }
    SGpObj_PrimLine& PixelLines() { return m_efx.m_pixelLines; }
    SGpSpriteBatch& SpriteBatch() { return m_efx.m_spriteBatch; }

private:
    EfxMan& m_efx;
};
