#pragma once
// The motion tables of OSPEL's models: her body (motions 0..17: 0 hover, 1..4 banks, 5..9
// the entry, 10..14 the turn-backs, 15..17 the three beats of her bomb), her options and
// the option and bomb shock waves. The data kit cuts the models' tracks from these same
// tables, so the frames the game plays are the frames the models hold.
#include "Game/Toolkit/ModelMotion.h"

#include <cstdint>

inline constexpr MotionTableRow kOspelMotions[18] = {
    {0, 0.0f, 60.0f},    {0, 60.0f, 20.0f},   {0, 80.0f, 20.0f},  {0, 100.0f, 20.0f},
    {0, 120.0f, 20.0f},  {0, 140.0f, 30.0f},  {0, 170.0f, 10.0f}, {0, 180.0f, 10.0f},
    {0, 190.0f, 10.0f},  {0, 200.0f, 10.0f},  {0, 210.0f, 10.0f}, {0, 220.0f, 10.0f},
    {0, 230.0f, 10.0f},  {0, 240.0f, 10.0f},  {0, 250.0f, 10.0f}, {0, 260.0f, 50.0f},
    {0, 310.0f, 100.0f}, {0, 410.0f, 190.0f},
};
inline constexpr MotionTableRow kOspelOptionMotions[1] = {{0, 0.0f, 60.0f}};
inline constexpr MotionTableRow kOspelWaveMotions[1] = {{0, 0.0f, 30.0f}};

// The length of a model's track: the end of its table's last motion.
template <int32_t N> constexpr int32_t MotionTrackFrames(const MotionTableRow (&table)[N]) {
    return static_cast<int32_t>(table[N - 1].start + table[N - 1].length);
}
