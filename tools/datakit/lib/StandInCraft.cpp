#include "tools/datakit/lib/StandInCraft.h"

#include <cmath>

std::vector<StandInBlock> StandInCraftBlocks(StandInCraftKind kind) {
    switch (kind) {
    case StandInCraftKind::Fighter:
        return {{0.0f, -0.05f, 0.0f, 0.22f, 0.95f, 0.28f}, // fuselage
                {0.0f, 0.25f, -0.05f, 1.0f, 0.28f, 0.08f}, // wings
                {0.0f, 0.82f, 0.1f, 0.45f, 0.14f, 0.1f},   // tail
                {0.0f, -0.4f, 0.3f, 0.12f, 0.25f, 0.12f}}; // canopy
    case StandInCraftKind::Familiar:
        return {{0.0f, 0.0f, 0.0f, 0.45f, 0.8f, 0.4f},
                {-0.72f, 0.25f, 0.0f, 0.28f, 0.5f, 0.12f},
                {0.72f, 0.25f, 0.0f, 0.28f, 0.5f, 0.12f}};
    case StandInCraftKind::Spirit:
        return {
            {0.0f, 0.0f, 0.0f, 0.26f, 0.45f, 0.3f},      {0.0f, -0.62f, 0.05f, 0.2f, 0.17f, 0.2f},
            {-0.55f, -0.1f, 0.05f, 0.38f, 0.32f, 0.05f}, {0.55f, -0.1f, 0.05f, 0.38f, 0.32f, 0.05f},
            {-0.42f, 0.3f, 0.0f, 0.08f, 0.4f, 0.08f},    {0.42f, 0.3f, 0.0f, 0.08f, 0.4f, 0.08f},
            {0.0f, 0.7f, -0.05f, 0.14f, 0.3f, 0.14f}};
    case StandInCraftKind::Dart:
        return {{0.0f, 0.0f, 0.0f, 0.3f, 1.0f, 0.3f},
                {-0.65f, -0.3f, 0.0f, 0.35f, 0.4f, 0.1f},
                {0.65f, -0.3f, 0.0f, 0.35f, 0.4f, 0.1f}};
    case StandInCraftKind::Gunship:
        return {{0.0f, 0.0f, 0.0f, 0.55f, 0.9f, 0.35f},
                {-0.8f, 0.1f, 0.0f, 0.2f, 0.7f, 0.25f},
                {0.8f, 0.1f, 0.0f, 0.2f, 0.7f, 0.25f},
                {0.0f, 0.6f, 0.3f, 0.3f, 0.25f, 0.15f}};
    case StandInCraftKind::Carrier:
        return {
            {0.0f, 0.0f, 0.0f, 0.8f, 1.0f, 0.3f},        {0.0f, 0.3f, 0.35f, 0.3f, 0.35f, 0.15f},
            {-0.55f, -0.6f, 0.35f, 0.15f, 0.15f, 0.12f}, {0.55f, -0.6f, 0.35f, 0.15f, 0.15f, 0.12f},
            {-0.55f, 0.6f, 0.35f, 0.15f, 0.15f, 0.12f},  {0.55f, 0.6f, 0.35f, 0.15f, 0.15f, 0.12f},
            {-1.0f, 0.0f, 0.0f, 0.2f, 0.5f, 0.1f},       {1.0f, 0.0f, 0.0f, 0.2f, 0.5f, 0.1f}};
    case StandInCraftKind::Bomber:
        // The carrier's node places, so that its muzzles fire from where they did: the
        // dorsal turret, the fronts and backs of the nacelles, the tip pods.
        return {
            {0.0f, -0.05f, 0.1f, 0.13f, 0.95f, 0.55f},   {0.0f, 0.3f, 0.35f, 0.08f, 0.1f, 0.22f},
            {-0.55f, -0.6f, 0.35f, 0.08f, 0.34f, 0.22f}, {0.55f, -0.6f, 0.35f, 0.08f, 0.34f, 0.22f},
            {-0.55f, 0.6f, 0.35f, 0.06f, 0.26f, 0.16f},  {0.55f, 0.6f, 0.35f, 0.06f, 0.26f, 0.16f},
            {-1.0f, 0.0f, 0.0f, 0.06f, 0.34f, 0.2f},     {1.0f, 0.0f, 0.0f, 0.06f, 0.34f, 0.2f}};
    case StandInCraftKind::Boat:
        // The hull behind its bow (StandInCraftBodyParts), the deck house.
        return {{0.0f, 0.325f, 0.0f, 0.7f, 0.525f, 0.25f}, {0.0f, 0.2f, 0.3f, 0.4f, 0.35f, 0.2f}};
    case StandInCraftKind::Block:
    case StandInCraftKind::None:
        break;
    }
    return {{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f}};
}

std::vector<StandInBlock> StandInCraftBodyParts(StandInCraftKind kind) {
    if (kind == StandInCraftKind::Boat)
        // The bow narrowing to its stem over the front half in four steps, and a narrower
        // transom: even unlit, as a boat rising from the depth is drawn, its outline is a
        // boat's, not a slab's.
        return {{0.0f, -0.325f, 0.0f, 0.58f, 0.125f, 0.24f},
                {0.0f, -0.55f, 0.0f, 0.45f, 0.1f, 0.22f},
                {0.0f, -0.735f, 0.0f, 0.3f, 0.085f, 0.19f},
                {0.0f, -0.91f, 0.0f, 0.14f, 0.09f, 0.15f},
                {0.0f, 0.925f, 0.0f, 0.55f, 0.075f, 0.22f}};
    if (kind != StandInCraftKind::Bomber) return {};
    return {{0.0f, 0.05f, 0.0f, 0.96f, 0.34f, 0.16f},   // wing
            {0.0f, 0.86f, 0.1f, 0.38f, 0.1f, 0.1f},     // tailplane
            {0.0f, 0.84f, 0.5f, 0.035f, 0.12f, 0.38f}}; // fin
}

StandInBlock StandInCraftFitting(int32_t node, int32_t nodes) {
    // Evenly round an ellipse inside the body, alternating sides, a little above it.
    const float t = nodes > 1 ? float(node) / float(nodes) : 0.0f;
    const float a = 6.2831855f * t;
    return {0.6f * std::sin(a), -0.7f * std::cos(a), 0.1f, 0.06f, 0.06f, 0.06f};
}
