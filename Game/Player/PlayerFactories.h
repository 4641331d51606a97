#pragma once
// The familiar factories by character id (0..19) and the bomb factories by character
// (0..9). VARO's familiars are entries 0 and 1, ZALINE's 4 and 5, OSPEL's 16 and 17;
// VARO's bomb is entry 0, ZALINE's 2. An entry stays empty while its class is not part
// of the program; tests put stand-ins there.
#include <cstdint>

class BombBase;
class VelnoBase;

using VelnoCreateFn = VelnoBase* (*)();
using BombCreateFn = BombBase* (*)();
inline constexpr int32_t kVelnoFactoryCount = 20;
inline constexpr int32_t kBombFactoryCount = 10;

// Null for an empty entry or an index out of range.
VelnoCreateFn GetVelnoFactory(int32_t characterId);
BombCreateFn GetBombFactory(int32_t character);
// Indexes out of range are ignored.
void SetVelnoFactory(int32_t characterId, VelnoCreateFn create);
void SetBombFactory(int32_t character, BombCreateFn create);
void ResetPlayerPartFactories();
