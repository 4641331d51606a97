#pragma once
// The nearest-target search of homing shots and familiars: the nearest enemy node that is
// alive, enabled, not marked out of the search and at least partly inside a rectangle
// (by default the play field), within 800 pixels; overall or on each side of a position.
// It reads the nodes' positions as they stand (no depth projection) and keeps no state.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class HitCircle;

// The enemy body groups, in the order they are searched: 3, 4, 15..22.
inline constexpr int32_t kEnemyTargetGroupCount = 10;
extern const int32_t EnemyTargetGroups[kEnemyTargetGroupCount];
// Only nodes strictly nearer than 800 pixels are found.
inline constexpr float kTargetRangeSq = 640000.0f;

// A rectangle is four floats {left, top, right, bottom}; null stands for the play field.
float TargetDistanceSq(const HitCircle* node, const SVec4* position);
// 1 when the node lies strictly right of the position, else 0.
int32_t TargetSide(const HitCircle* node, const SVec4* position);
// Disabled, owned by a process that is not running, or marked not a target.
bool IsTargetRejected(const HitCircle* node);
// The same, or the circle (radius truncated) lies wholly outside the rectangle.
bool IsTargetRejectedInRect(const HitCircle* node, const float* rect);
// The circle (radius truncated) lies wholly inside the rectangle; touching an edge counts.
bool IsTargetWhollyInRect(const HitCircle* node, const float* rect);
// The first accepted node from node on along its list; NextTarget starts after it.
HitCircle* FirstTarget(HitCircle* node, const float* rect);
HitCircle* NextTarget(HitCircle* node, const float* rect);

// The mode of FindNearestTarget that accepts only circles wholly inside the rectangle
// (VARO's familiar); any other mode accepts those at least partly inside.
inline constexpr int32_t kTargetWhollyInside = 1;
// The nearest accepted node; its distance goes to *distance when one is found and a
// pointer is given.
HitCircle* FindNearestTarget(const SVec4* position, float* distance, const float* rect,
                             int32_t mode);
// The nearest accepted node on each side (a node at the same x counts as left); both outs
// are always written. The last word is not read.
void FindNearestTargetEachSide(const SVec4* position, HitCircle** left, HitCircle** right,
                               const float* rect, int32_t unused);

// Further forms nothing in the game calls.
// One group, with no distance limit.
HitCircle* FindNearestInGroup(int32_t group, const SVec4* position, const float* rect);
// The mid-boss part groups 15..22, with no distance limit.
HitCircle* FindNearestMidBossPart(const SVec4* position, const float* rect);
// The per-side search over one group.
void FindNearestInGroupEachSide(int32_t group, const SVec4* position, HitCircle** left,
                                HitCircle** right, const float* rect);
// The position of FindNearestTarget's node, or null.
const float* FindNearestTargetPosition(const SVec4* position, const float* rect);
// The nodes of group 3, whatever their state.
int32_t CountZakoCircles();
