#pragma once
// What tests read of a controller: the map table it holds for a kind.
#include "Vrek/Input/SController.h"

class SControllerProbe {
public:
    explicit SControllerProbe(const SController& controller) : m_controller(controller) {}
    const SCtrlMapTable* Map(int32_t kind) const {
        return kind >= 0 && kind < 3 ? m_controller.m_maps[kind] : nullptr;
    }

private:
    const SController& m_controller;
};
