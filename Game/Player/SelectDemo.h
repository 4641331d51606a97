#pragma once
// What the character-select demonstrations share: their timelines, whose keys' values are
// their times and which loop until the screen asks for another; the volleys of the shot
// demonstration; and the target enemy two of them put up for the familiar and the aimed
// shots.
#include <cstdint>
#include <initializer_list>

class EnemyGen;
class KeyCurve;
class Player;
class PlayerBase;
class SProc;
class ZakoDef;
struct PlayerInput;

// Linear keys at the given frames, each with its frame as its value, looping.
void SetDemoKeys(KeyCurve& curve, std::initializer_list<float> times);
// Where a timeline stands this frame: its value, its segment and whether this is the
// segment's last frame.
struct DemoFrame {
    float value;
    int32_t segment;
    bool last;
};
DemoFrame ReadDemoFrame(const KeyCurve& curve);

// A pad the demonstrations write: the direction code (keypad notation) and the axes.
struct DemoPad {
    int32_t direction, dx, dy;
};
void WriteDemoPad(PlayerInput& in, const DemoPad& pad);
// No button, no direction.
void IdleDemoInput(PlayerInput& in);
// The shot held past its press.
void HoldDemoShot(PlayerInput& in);
// One frame of the shot demonstration on the player's select-pose curve: in its second
// segment a fresh press whenever the truncated value is a multiple of every, and the shot
// control on each of its frames; then the curve's step.
void StepShotDemo(PlayerBase& player, int32_t every);

// The definition of the demonstration targets (the small fighter of type 0, standing still
// and never losing hit points).
const ZakoDef* DemoTargetDef();
// A target at (x, y) from the player's wave generator, named and in the Game's zako layer;
// null without a free enemy.
SProc* SpawnDemoTarget(EnemyGen& gen, const char* name, float x, float y);
// Ends the first process of that name in the Game's zako layer without an explosion;
// returns it, null when there is none.
SProc* EndDemoTarget(const char* name);
// Every enemy shot, without the cancel flashes.
void ClearDemoEnemyShots();
// The shots in flight of the player's side.
void KillSideShots(const Player& player);
