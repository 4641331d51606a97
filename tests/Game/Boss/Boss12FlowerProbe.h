#pragma once
// What tests read of a stage boss's flower beyond what the game asks of it: its mode, hit
// points, garden parameters, angle, flash and collision node.
#include "Game/Boss/Boss12Flower.h"

class Boss12FlowerProbe {
public:
    explicit Boss12FlowerProbe(Boss12::Flower& flower) : m_flower(flower) {}
    int32_t GetMode() const { return m_flower.m_mode; }
    int32_t GetHp() const { return m_flower.m_hp; }
    float GetParam() const { return m_flower.m_param; }
    float GetAngle() const { return m_flower.m_angle; }
    int32_t GetSlot() const { return m_flower.m_slot; }
    int32_t GetShotDelay() const { return m_flower.m_shotDelay; }
    int32_t GetWait() const { return m_flower.m_wait; }
    bool IsFlashing() const { return m_flower.m_flash != 0; }
    HitCircle* GetHit() { return &m_flower.m_hit; }

private:
    Boss12::Flower& m_flower;
};
