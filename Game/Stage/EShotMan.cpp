/*
 * Runs the enemy shots and their sparks, each taken from a pool and kept on a live list until
 * deleted. Fire builds a shot with its sprite request and collision node and links it last;
 * HandleEnd moves the shots and deletes the dead ones, and HandleDraw plays the sparks. Contacts
 * arrive through HandleUser: they delete an ordinary shot at once, but wear down the shootable
 * kind, which is marked dead and left for UpdateShots to delete.
 */
#include "Game/Stage/EShotMan.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

const SGpCell* CellOf(const SGpFrameSeq& seq) {
    return reinterpret_cast<const SGpCell*>(seq.GetFrame());
}

} // namespace

void EShot::Update(int32_t step) {
    seq.Advance(static_cast<float>(step) / 65536.0f);
    // The sprite needs no copy of the position: its posPtr reads this one.
    position.x += velocity.x;
    position.y += velocity.y;
    angle += spin;
    sprite->rotation = angle;
    sprite->cell = CellOf(seq);
}

bool EShot::IsDead() const {
    return EShotMan::IsOffScreen(&position) || dead != 0;
}

void EShotSpark::Update() {
    seq.Advance(1.0f);
    sprite->cell = CellOf(seq);
}

void EShotMan::HandleInit(int32_t) {
    SetName("EShotMan");
    m_shots.Pool().Resize(kShotCapacity);
    m_sparks.Pool().Resize(kSparkCapacity);
    // -1 stands for no clear yet, so Fire is not refused at the start.
    m_clearFrame = -1;
    SetResult(0);
}

void EShotMan::HandleDraw(int32_t) {
    Game* game = Game::Instance();
    if (game->IsPaused()) return;
    m_sparks.ForEach([](EShotSpark* spark) {
        if (spark->IsFinished())
            delete spark;
        else
            spark->Update();
    });
}

void EShotMan::HandleEnd(int32_t) {
    UpdateShots();
}

void EShotMan::HandleKill(int32_t) {
    ClearAll(false);
}

void EShotMan::HandleUser(int32_t event, SEventArg arg) {
    if (event == HitCircle::kEventContact) TakeContact(EventObject<HitCircle>(arg));
}

SGpSpriteBatch* EShotMan::SpriteBatch() {
    Game* game = Game::Instance();
    return game->GetSpriteBatch(kPrioFieldFront);
}

bool EShotMan::IsOffScreen(const SVec4* p) {
    return p->x < ScreenLeft() - kOffScreenMargin || p->x > ScreenRight() + kOffScreenMargin ||
           p->y < ScreenTop() - kOffScreenMargin || p->y > ScreenBottom() + kOffScreenMargin;
}

EShot* EShotMan::Fire(int32_t kind, float x, float y, float z, float vx, float vy, int32_t) {
    // The kind indexes the animation and radius tables.
    if (kind < 0 || kind >= kKinds) return nullptr;
    if (static_cast<int32_t>(GetFrameCount()) == m_clearFrame) return nullptr;
    EShot* shot = m_shots.Pool().Alloc();
    if (!shot) return nullptr;
    SGpSpriteBatch* batch = SpriteBatch();
    PrimEntryA* request = batch ? batch->AddRequest() : nullptr;
    if (kind == 2) SelectEShotKind2(EnemyShotKind2Variant());
    shot->seq.Init(EShotAnimTable[kind]);
    if (!request) {
        delete shot;
        return nullptr;
    }
    shot->sprite = request;
    shot->kind = kind;
    shot->position.Set(x, y, z, 0.0f);
    shot->velocity.Set(vx, vy, 0.0f, 1.0f);
    shot->angle = 0.0f;
    shot->dead = 0;
    // Kind 0 makes a full turn in 60 frames.
    shot->spin = kind == 0 ? 1.0f / 60.0f : 0.0f;
    // These kinds face their flight: a shot moving straight down has an angle of 0.25 turn and so
    // rotation 0, one moving right gets -0.25.
    if (kind == 2 || kind == 6 || kind == 8) shot->angle = AngleTurns(vy, vx) - 0.25f;
    shot->hitPoints = 0;

    // The scale changes the picture only; the collision radius comes from the table.
    const float scale = kind == 6 ? 2.0f / 3.0f : kind == 8 ? 0.5f : 1.0f;
    request->scale.Set(scale, scale);
    request->cell = CellOf(shot->seq);
    request->colour.Set(1.0f, 1.0f, 1.0f, 1.0f);
    // The request keeps this address, so the shot must stay where it is while the sprite lives.
    request->posPtr = &shot->position.x;
    request->rotation = shot->angle;
    request->billboard = 0;

    shot->hit.Setup(kind == kShootableKind ? 8 : 6, &shot->position.x, kShotRadiusByKind[kind],
                    this, 0, 1);
    // TakeContact is given only the node and finds the shot through this record.
    shot->hit.SetRecord(shot);
    shot->hit.SetUserWord(0, HitCircle::kNotATarget | HitCircle::kCancellable);
    m_shots.Live().PushBack(shot);
    return shot;
}

void EShotMan::UpdateShots() {
    m_shots.ForEach([](EShot* shot) {
        shot->Update(65536);
        if (shot->IsDead()) delete shot;
    });
}

void EShotMan::ClearAll(bool flash) {
    // Fire compares this with the current frame, so the refusal lapses by itself on the next one.
    m_clearFrame = static_cast<int32_t>(GetFrameCount());
    m_shots.ForEach([flash](EShot* shot) {
        if (flash) SpawnCancelFlash(*shot);
        delete shot;
    });
    if (!flash) m_sparks.FreeAll();
}

void EShotMan::SpawnCancelFlash(const EShot& shot) {
    // The rotation is drawn whether or not the effect can be made.
    const float rotation = RandUnit();
    if (EfxMan* efx = EfxMan::Instance())
        efx->SpawnSprite({.priority = kPrioNearAdd,
                          .position = &shot.position,
                          .frames = HitFlashAnim,
                          .rotation = rotation,
                          .scaleX = 0.25f,
                          .scaleY = 0.25f});
}

void EShotMan::SpawnSpark(const EShot& shot) {
    EShotSpark* spark = m_sparks.Pool().Alloc();
    if (!spark) return;
    spark->seq.Init(EShotAnimTable[kSparkKind]);
    // A copy, because the shot is deleted soon after while the spark's sprite goes on pointing at
    // its position.
    spark->position = shot.position;
    SGpSpriteBatch* batch = SpriteBatch();
    PrimEntryA* request = batch ? batch->AddRequest() : nullptr;
    if (!request) {
        delete spark;
        return;
    }
    spark->sprite = request;
    request->posPtr = &spark->position.x;
    request->billboard = 0;
    request->cell = CellOf(spark->seq);
    request->colour.Set(1.0f, 1.0f, 1.0f, 1.0f);
    request->scale.Set(1.0f, 1.0f);
    request->rotation = 0.0f;
    m_sparks.Live().PushBack(spark);
}

void EShotMan::TakeContact(HitCircle* node) {
    EShot* shot = static_cast<EShot*>(node->GetRecord());
    if (!shot) return;
    if (shot->kind != kShootableKind) {
        SpawnCancelFlash(*shot);
        // The node is part of the shot and goes with it, so nothing may read it after this.
        delete shot;
        return;
    }
    // The partner's tag is the damage: 5 points against tags of 2 leave 3, 1, then -1, and the
    // third contact ends the shot. Fire sets 0 points, so a tougher shot needs them raised on the
    // returned record.
    if (const HitCircle* partner = node->GetPartner())
        shot->hitPoints -= static_cast<int32_t>(partner->GetTag());
    if (shot->hitPoints >= 1) return;
    SpawnSpark(*shot);
    // The shot stays linked until UpdateShots deletes it. Until then the disabled node keeps
    // further contacts from leaving a second spark, and the clear colour hides the sprite.
    shot->dead = 1;
    shot->hit.SetDisabled(1);
    shot->sprite->colour.Set(0.0f, 0.0f, 0.0f, 0.0f);
}
