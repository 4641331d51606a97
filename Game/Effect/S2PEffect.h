#pragma once
// A record of the pooled 2D effect manager, a node of its list of live effects. What it
// looks like is up to its three callbacks, chosen by whoever spawns it; the manager calls
// the update and draw callbacks every frame. Destroying the record (delete) unlinks it
// and gives its slot back; no callback is told.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>
#include <cstring>

class S2PEffect;

// Phases of the lifecycle callback.
inline constexpr int32_t kS2PSpawned = 0;
inline constexpr int32_t kS2PStarted = 1;
inline constexpr int32_t kS2PFinishing = 2;

using S2PLifecycleFn = void (*)(S2PEffect* effect, int32_t phase);
using S2PEffectFn = void (*)(S2PEffect* effect);

// The parameter block of the parametric quad: scale, rotation quaternion and translation
// that place the quad's corners (-1, -1) .. (1, 1), its colour, and four words for the
// caller's update callback.
struct S2PQuadParams {
    SVec4 scale;
    SVec4 rotation;
    SVec4 translation;
    SVec4 colour;
    uint32_t words[4];

    // Word i read and written as a float (a callback's velocity, for one).
    float WordFloat(int32_t i) const {
        float f;
        std::memcpy(&f, &words[i], sizeof f);
        return f;
    }
    void SetWordFloat(int32_t i, float f) { std::memcpy(&words[i], &f, sizeof f); }
};

// 20 free 32-bit words per effect, read as the kind pleases.
union S2PParamBlock {
    static constexpr int32_t kWords = 20;
    uint32_t words[kWords];
    int32_t ints[kWords];
    float floats[kWords];
    S2PQuadParams quad;
};
static_assert(sizeof(S2PParamBlock) == 4 * S2PParamBlock::kWords);

class S2PEffect : public SNode {
public:
    S2PEffect() = default;
    ~S2PEffect() override;

    // Lifecycle phase 1.
    void Start();
    // Lifecycle phase 2, then the record is destroyed (unless the callback did so).
    void Finish();
    S2PParamBlock* Params() { return &params; }

    // Tells whether one record is destroyed while a callback runs, even when a new record
    // takes its slot at once. Watches nest.
    class Watch {
    public:
        explicit Watch(S2PEffect* effect) : m_effect(effect), m_outer(s_watches) {
            s_watches = this;
        }
        ~Watch() { s_watches = m_outer; }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        bool Alive() const { return m_effect != nullptr; }

    private:
        friend class S2PEffect;
        S2PEffect* m_effect;
        Watch* m_outer;
    };

    // A fresh record holds zeros; each kind sets what it reads.
    S2PLifecycleFn lifecycle = nullptr;
    S2PEffectFn update = nullptr;
    S2PEffectFn draw = nullptr;
    SVec4 position{0.0f, 0.0f, 0.0f, 0.0f}; // play-field pixels
    float halfWidth = 0.0f;
    float angle = 0.0f; // direction of travel in turns, 0.25 = +y (down)
    float speed = 0.0f; // pixels per frame
    int32_t life = 0;
    int32_t age = 0;
    uint8_t colour[4] = {};       // r, g, b, a
    uint8_t secondColour[4] = {}; // free for callers
    int32_t phase = 0;
    const void* owner = nullptr; // matched by the manager's KillByOwner, never followed
    S2PParamBlock params{};
    // The pointer-sized value beside the block: the beam's caller value, or whatever
    // pointer a caller's callbacks need. Nothing in the manager reads it.
    uintptr_t callerValue = 0;
    SGpObj_Prim* target = nullptr; // parametric quad: the primitive it is written into

private:
    static Watch* s_watches;
};
