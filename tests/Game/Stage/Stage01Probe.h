#pragma once
// What tests read of the first stage beyond what the game asks of it: its free scroll and its wave
// generator.
#include "Game/Stage/Stage01.h"

class Stage01Probe {
public:
    explicit Stage01Probe(Stage01& stage) : m_stage(stage) {}
    bool IsFreeScrollActive() const { return m_stage.m_freeScrollActive != 0; }
    EnemyGen& Waves() { return m_stage.m_waves; }

private:
    Stage01& m_stage;
};
