// Streaks: a quad of the shared streak primitive between a head that shoots off and slows
// to a stop over the life and a tail that catches up with it, fading with the life.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

// Fills pooled streak records, then each update moves them and rewrites the shared quad primitive
// from empty, one quad for each streak still alive. The draw step only enters what the last update
// wrote. An anchored streak moves in its local offsets, and its head and tail are those offsets
// added to the anchor.
EfxStreak* EfxMan::SpawnStreak(const EfxStreakSpawn& a) {
    EfxStreak* s = TakeRecord(m_streaks);
    if (!s) return nullptr;
    s->head = s->tail = *a.position;
    s->velocity = *a.velocity;
    s->width = a.width;
    s->life = a.life;
    // The unsigned cast keeps the index within 0 to 3 even for a negative cell: -1 becomes 3.
    s->cell = uint32_t(a.cell) % 4u;
    s->age = 0;
    s->anchor = nullptr;
    s->localHead = s->localTail = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    s->ownerId = a.ownerId;
    s->flags = a.freeze ? kEfxFreeze : 0;
    return s;
}

EfxStreak* EfxMan::SpawnStreakAnchored(const EfxStreakSpawn& a) {
    EfxStreak* s = SpawnStreak(a);
    if (!s) return nullptr;
    // The pointer is kept and read again by the updates, so the caller's vector must outlive the
    // streak.
    s->anchor = a.position;
    s->head = s->tail = *a.position;
    return s;
}

void EfxMan::UpdateStreaks() {
    m_streakQuads.SetDrawCount(0);
    m_streakQuads.SetCursor(0, 0);
    Game* game = Game::Instance();
    const bool stopped = game->IsTimeStopped();
    int32_t used = 0;
    m_streaks.ForEach([&](EfxStreak* s) {
        // Tested before the division below, so a life of zero or less ends here.
        if (s->age >= s->life) {
            delete s;
            return;
        }
        const float q = float(s->age) / float(s->life) / 4.0f; // at most a quarter turn
        // Halfway through the life both are about 0.71: the head moves at 29% of its velocity and
        // the tail closes 71% of the gap.
        const float sn = SinTurn(q), cs = CosTurn(q);
        // A frozen streak neither ages nor follows its anchor, but its quad must still be written
        // because the primitive was emptied above.
        if (!(stopped && (s->flags & kEfxFreeze))) {
            SVec4& head = s->anchor ? s->localHead : s->head;
            SVec4& tail = s->anchor ? s->localTail : s->tail;
            const float k = 1.0f - sn;
            head.x += s->velocity.x * k;
            head.y += s->velocity.y * k;
            head.z += s->velocity.z * k;
            tail.x += (head.x - tail.x) * sn;
            tail.y += (head.y - tail.y) * sn;
            tail.z += (head.z - tail.z) * sn;
            if (s->anchor) {
                // Here head is the local offset, so the anchor is added afresh and never
                // accumulates.
                s->head.x = s->anchor->x + head.x;
                s->head.y = s->anchor->y + head.y;
                s->head.z = s->anchor->z + head.z;
                s->tail.x = s->anchor->x + tail.x;
                s->tail.y = s->anchor->y + tail.y;
                s->tail.z = s->anchor->z + tail.z;
            }
            ++s->age;
        }
        // Across the direction of flight, half the quad's width each way.
        const float a = AngleTurns(s->velocity.y, s->velocity.x);
        // For width 1 and flight along +x, a is 0 and the offset is (0, -4), which makes the quad
        // 8 units across.
        const float ox = CosTurn(a - 0.25f) * 4.0f * s->width;
        const float oy = SinTurn(a - 0.25f) * 4.0f * s->width;
        const SVec2* uv = EfxStreakCells[s->cell].uv;
        m_streakQuads.SetCursor(used, 0);
        m_streakQuads.SetDrawCount(++used);
        m_streakQuads.SetColor(1.0f, 1.0f, 1.0f, cs);
        const SVec4& h = s->head;
        const SVec4& t = s->tail;
        const float corners[4][3] = {{h.x + ox, h.y + oy, h.z},
                                     {h.x - ox, h.y - oy, h.z},
                                     {t.x + ox, t.y + oy, t.z},
                                     {t.x - ox, t.y - oy, t.z}};
        for (int32_t v = 0; v < 4; ++v) {
            m_streakQuads.SetPosition(corners[v][0], corners[v][1], corners[v][2]);
            m_streakQuads.SetTexCoordV(&uv[v]);
            m_streakQuads.NextVertex();
        }
    });
}

void EfxMan::DrawStreaks() {
    if (SGpObj* texture = SGpTexRef{&ImgEfx, 0}.GetTexture()) texture->EntryPrio(kPrioNearAdd);
    GetTransformPacket(1)->EntryPrio(kPrioNearAdd);
    m_streakQuads.EntryPrio(kPrioNearAdd);
}
