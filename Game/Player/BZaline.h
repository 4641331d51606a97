#pragma once
// ZALINE's bomb: a 234-frame beam up the play field from just above her. A white flash
// shrinks onto her while a glow grows; the beam opens, burns and closes, seven circles
// along it hurting enemies; around it ten wings unfold, two halos spin, three particle
// lists scatter sparks, a ring expands and feathers fly out as debris that outlives the
// attack. The player starts it with SetMode (1), cancels it with 4 and stops it with 0.
#include "Game/Player/BombBase.h"
#include "Game/Player/EffectModel.h"
#include "Game/Player/ParticleList.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Toolkit/ModelMotion.h"
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class BZaline : public BombBase {
public:
    static constexpr int32_t kRingOwner = 4;
    static constexpr int32_t kCircles = 7;
    static constexpr int32_t kWings = 10;
    static constexpr int32_t kFeathers = 70;
    static constexpr int32_t kBurstFeathers = 40;
    static constexpr float kCircleRadius = 55.0f;
    static constexpr uint32_t kCircleDamage = 5;

    struct Feather {
        int32_t life = -1; // -1 free
        SVec4 position, velocity, spin;
        EffectModel body;
        SMatrix rotation = SMatrix::FromPreset(1);
        float scale = 0.0f;
    };

    // The debris: drawn and moved on every frame of the process.
    class Feathers {
    public:
        void Init();
        void Spawn(float x, float y, float vx, float vy);
        // Up to 40 feathers fanned from -18 to 216 degrees.
        void Burst(float x, float y);
        void Update();
        void Draw();
        void Reset();

    private:
        friend class BZalineFeathersProbe;
        void Start(Feather& f, float x, float y, float vx, float vy);
        Feather m_entries[kFeathers];
        int32_t m_live = 0;
    };

    struct Wing {
        EffectModel body;
        ModelMotion motion;
        float opacity = 1.0f;
        float scaleXY = 1.0f;
        float scaleZ = 1.0f;
        float phase = 0.0f;
    };

    // Five mirrored pairs that unfold, pulse and spread around the player.
    class Wings {
    public:
        void Init();
        void Start();
        void Update();
        void Draw();
        void Stop();
        void SetPosition(const SVec4& p) { m_position = p; }

    private:
        friend class BZalineWingsProbe;
        static void Bind(Wing& w);
        void SetOpacity(Wing& w, float o);
        void Pulse(Wing& w, bool wrap);
        Wing m_wings[kWings];
        SVec4 m_position;
        int32_t m_state = -1;
    };

    class BurstList : public ParticleList {
    public:
        void Integrate(Particle& p) override;
        void EmitBurst(float x, float y);
    };
    class RingList : public ParticleList {
    public:
        void Integrate(Particle& p) override;
        void EmitRing(float x, float y);
    };
    class ColumnList : public ParticleList {
    public:
        void Integrate(Particle& p) override;
        void EmitRising(float x, float y);
    };

    // The attack's timeline, drawables and circles.
    class Sequence {
    public:
        enum Phase : int32_t { kCharge, kOpening, kBurning, kClosing, kEnd, kIdle };
        static constexpr int32_t kStripVertices = 22;

        Sequence();
        void Init(BZaline* bomb, Feathers* feathers);
        void Start();
        void Stop();
        bool IsRunning() const { return m_phase != kIdle; }
        void SetPosition(const float* p);
        void EnableHits() { SetHits(0); }
        void DisableHits() { SetHits(1); }
        void Update();
        void Draw();
        void Dispose();

    private:
        friend class BZalineSequenceProbe;
        struct Halo {
            EffectModel body;
            float rotation = 0.0f, opacity = 0.0f, scale = 0.0f, spin = 0.0f;
        };
        void SetHits(uint8_t disabled);
        void Leave(int32_t next);
        void Charge();
        void Open();
        void Close();
        void Scroll();
        void StepHalos();
        void BuildPrims();
        void BindModels();

        SVec4 m_position;
        SVec4 m_hitPoints[kCircles];
        HitCircle m_circles[kCircles];
        SpriteBatchRenderer m_beamBatch;
        HgaAnim m_beamAnim;
        HgaSprite* m_beamSprite = nullptr;
        Halo m_halo[2];
        SGpObj_PrimDT m_strip;
        SGpObj_PrimDT m_flash;
        SGpObj_PrimD m_glow;
        SGpObj_World m_beamTransform, m_flashTransform, m_glowTransform;
        SMatrix m_ringMatrix = SMatrix::FromPreset(1);
        float m_beamWidth = 1.0f;
        float m_flashSize = 0.0f;
        float m_glowRadius = 0.0f;
        float m_beamScroll = 0.0f;
        float m_flashOpacity = 0.0f;
        BurstList m_burst;
        RingList m_ring;
        ColumnList m_column;
        Wings m_wings;
        BZaline* m_bomb = nullptr;
        Feathers* m_feathers = nullptr;
        int32_t m_haloStage = 0;
        int32_t m_haloCounter = 0;
        int32_t m_phase = kIdle;
        int32_t m_counter = 0;
    };

    BZaline() = default;
    ~BZaline() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t, SEventArg) override {}
    void HandleBegin(int32_t) override {}
    void HandleEnd(int32_t) override {}
    void SetMode(int32_t mode, int32_t arg) override;

    // The owner's sound rule, or nothing without an owner.
    void PlaySe(int32_t voice);

private:
    friend class BZalineProbe;
    // The timeline advances and draws in these.
    bool Running() const { return m_mode >= 1 && m_mode <= 3; }

    uint8_t m_active = 0;
    Sequence m_sequence;
    Feathers m_feathers;
};

BombBase* MakeBZaline();
