/*
 * Fires and steps short-lived sprite effects. Each effect is a node from a fixed pool that owns
 * one sprite request of a batch; its Update returns false at the end of its life, and the stage
 * then deletes the node, whose destructor deletes the sprite. Bursts are fired and stepped in
 * MAIN, drifts are stepped in END. Play starts in the first END with no load pending, and until
 * then MAIN waits for the loads too.
 */
#include "Game/Debug/StageTest.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Debug/TestStagePlay.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Graphic/SMathTurn.h"

constinit const SVec4 StageTestSpareVector(0.0f, -150.0f, 0.0f, 0.0f);

namespace {

// Valid only for sequences whose frame data are sprite cells, as nothing checks the cast.
const SGpCell* CellOf(const SGpFrameSeq& seq) {
    return reinterpret_cast<const SGpCell*>(seq.GetFrame());
}

const SVec4 kBurstCentre(-200.0f, -200.0f, 0.0f);

// The three rings of a burst: the still centre, nine slow sprites, eighteen fast ones.
struct BurstRing {
    int32_t first, count;
    float speed, startScale, damping;
};
// Damping acts before each move, so a sprite's total path approaches speed x damping / (1 -
// damping): about 212 units for the slow ring and 388 for the fast one.
constexpr BurstRing kRings[] = {
    {0, 1, 0.0f, 3.0f, 0.0f},
    {1, 9, 10.0f, 3.0f, 0.955f},
    {10, 18, 31.5f, 1.0f, 0.925f},
};
constexpr float kPeakScale = 10.0f;

// velocity := velocity x damping, then position := position + velocity (x, y and z).
void DampAndMove(SVec4& velocity, float damping, SVec4& position) {
    velocity.x *= damping;
    velocity.y *= damping;
    velocity.z *= damping;
    position.x += velocity.x;
    position.y += velocity.y;
    position.z += velocity.z;
}

// Null when there is no batch for the priority or it has no request left. The caller owns the
// entry and deletes it.
PrimEntryA* TakeSprite(int32_t priority) {
    Game* game = Game::Instance();
    SGpSpriteBatch* batch = game->GetSpriteBatch(priority);
    return batch ? batch->AddRequest() : nullptr;
}

} // namespace

// The sprite may be null here: SpawnBurst deletes a node that got none.
StageTestBurst::~StageTestBurst() {
    delete sprite;
}

// Both fractions count age from birth. With grow 15 and fade 300, the scale is 9 at age 15, then 9
// + 16/315 = 9.05 at age 16, where alpha is 1 - 16/300 = 0.947. Alpha reaches 0 at age 300. grow
// must be above 0, because age 0 already divides by it.
bool StageTestBurst::Update() {
    frames.Advance(1.0f);
    sprite->cell = CellOf(frames);
    DampAndMove(velocity, damping, sprite->position);
    const float a = static_cast<float>(age);
    float scale = 0.0f;
    if (age <= grow) {
        scale = EaseOutSine(startScale, peakScale * 0.9f, a / static_cast<float>(grow));
    } else if (age <= grow + fade) {
        scale = Lerp(peakScale * 0.9f, peakScale, a / static_cast<float>(grow + fade));
        sprite->colour.w = Lerp(1.0f, 0.0f, a / static_cast<float>(fade));
    } else {
        return false;
    }
    sprite->scale = SVec2(scale, scale);
    ++age;
    return true;
}

StageTestDrift::~StageTestDrift() {
    delete sprite;
}

bool StageTestDrift::Update() {
    frames.Advance(1.0f);
    sprite->cell = CellOf(frames);
    DampAndMove(velocity, damping, sprite->position);
    // The drift is added undamped, so the sprite keeps moving by it after its velocity has died
    // away.
    sprite->position.x += drift.x;
    sprite->position.y += drift.y;
    sprite->position.z += drift.z;
    if (phase == 0) {
        const float t = static_cast<float>(age) / 10.0f;
        const float scale = Lerp(startScale, endScale, t);
        sprite->scale = SVec2(scale, scale);
        if (t >= 1.0f) phase = 1;
    } else if (age >= 181) {
        return false;
    }
    ++age;
    return true;
}

StageTest::StageTest() = default;

void StageTest::HandleInit(int32_t) {
    SetName("StageTest");
    LoadNothing();
    m_started = 0;
    m_band.Alloc(1);
    m_band.SetCursor(0, 0);
    struct Corner {
        float x, y, r, a;
    };
    // Clear at y 160 and half-opaque red at y 320, so the band fades in downwards. The vertices
    // are set once here; DRAW only enters the band.
    for (const Corner& c :
         {Corner{-240.0f, 160.0f, 0.0f, 0.0f}, Corner{240.0f, 160.0f, 0.0f, 0.0f},
          Corner{-240.0f, 320.0f, 1.0f, 0.5f}, Corner{240.0f, 320.0f, 1.0f, 0.5f}}) {
        m_band.SetPosition(c.x, c.y, 0.0f);
        m_band.SetColor(c.r, 0.0f, 0.0f, c.a);
        m_band.NextVertex();
    }
    m_drifts.Pool().Resize(kDriftCapacity);
    // 100 nodes hold three full bursts (84). A fourth fired while they all live gets 16: the
    // centre, the nine slow ones and six fast ones.
    m_bursts.Pool().Resize(kBurstCapacity);
    SetResult(0);
}

void StageTest::HandleDraw(int32_t arg) {
    m_band.EntryPrio(kPrioNearAdd);
    SendToChildren(EVENT_DRAW, arg);
}

void StageTest::HandleMain(int32_t) {
    if (!m_started && LoadsPending()) return;
    if (const SPad* pad = Game::GetPadRaw(0); pad && pad->GetShot() == 0) FireBurst(kBurstCentre);
    // The node is deleted during the walk, so ForEach must allow the current node to go away.
    m_bursts.ForEach([](StageTestBurst* b) {
        if (!b->Update()) delete b;
    });
    m_spare.Update();
}

void StageTest::HandleEnd(int32_t arg) {
    if (!m_started) {
        if (LoadsPending()) return;
        StartTestPlay(*Game::Instance());
        m_started = 1;
    } else {
        // Drifts are first stepped in the END after the one that started play.
        m_drifts.ForEach([](StageTestDrift* d) {
            if (!d->Update()) delete d;
        });
    }
    SendToChildren(EVENT_END, arg);
}

void StageTest::FireBurst(const SVec4& centre) {
    for (const BurstRing& ring : kRings)
        for (int32_t i = 0; i < ring.count; ++i) {
            // In turns: nine sprites stand 40 degrees apart, eighteen stand 20 degrees apart. A
            // null from SpawnBurst is ignored, which merely thins the burst.
            const float angle = static_cast<float>(i) / static_cast<float>(ring.count);
            const SVec4 velocity(CosTurn(angle) * ring.speed, SinTurn(angle) * ring.speed, 0.0f,
                                 0.0f);
            SpawnBurst(kPrioNear, centre, ExplosionSeqE01, kGrowFrames, kFadeFrames, RandUnit(),
                       ring.startScale, kPeakScale, velocity, ring.damping);
        }
}

StageTestBurst* StageTest::SpawnBurst(int32_t priority, const SVec4& position,
                                      const SGpFrameEntry* seq, int32_t grow, int32_t fade,
                                      float rotation, float startScale, float peakScale,
                                      const SVec4& velocity, float damping) {
    StageTestBurst* b = m_bursts.Take();
    if (!b) return nullptr;
    b->sprite = TakeSprite(priority);
    if (!b->sprite) {
        // Gives the pool node back, so a full batch does not use up the pool.
        delete b;
        return nullptr;
    }
    b->sprite->position = position;
    b->frames.Init(seq);
    b->startScale = startScale;
    b->peakScale = peakScale;
    b->velocity = velocity;
    b->damping = damping;
    b->grow = grow;
    b->fade = fade;
    b->age = 0;
    b->sprite->rotation = rotation;
    b->sprite->scale = SVec2(startScale, startScale);
    b->sprite->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    // Sets the first cell at once, so the sprite has an image before its first Update.
    b->sprite->cell = CellOf(b->frames);
    b->sprite->billboard = 0;
    return b;
}

StageTestDrift* StageTest::SpawnDrift(const SVec4& velocity, const SVec4& drift, float startScale,
                                      float endScale, float damping) {
    StageTestDrift* d = m_drifts.Take();
    if (!d) return nullptr;
    d->sprite = TakeSprite(kPrioNear);
    if (!d->sprite) {
        delete d;
        return nullptr;
    }
    // The start point is fixed; the caller chooses only motion, scales and damping.
    d->sprite->position = kBurstCentre;
    d->frames.Init(ExplosionSeqE01);
    d->sprite->cell = CellOf(d->frames);
    d->sprite->rotation = RandUnit();
    d->sprite->colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    d->sprite->billboard = 0;
    d->velocity = velocity;
    d->drift = drift;
    d->startScale = startScale;
    d->endScale = endScale;
    d->damping = damping;
    d->age = d->phase = 0;
    return d;
}
