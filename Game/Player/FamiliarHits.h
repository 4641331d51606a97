#pragma once
// How a familiar's collision circles hurt enemies: the collision pass reports a contact to
// the familiar, which passes it on to the enemy it touched, so the enemy's own hit handler
// reads the familiar circle's damage and repeat interval.
class HitCircle;

// The partner is an enemy body or a shootable enemy object whose process runs; enemy
// shots and the players' own objects are never passed on.
bool FamiliarMayHit(const HitCircle* partner);
// Stamps the partner with the play's frame and sends its process the contact event.
void RelayFamiliarHit(HitCircle& partner);
