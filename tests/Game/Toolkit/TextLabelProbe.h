#pragma once
// What tests read of a text label: the bytes it shows.
#include "Game/Toolkit/TextLabel.h"

class TextLabelProbe {
public:
    explicit TextLabelProbe(const TextLabel& l) : m_l(l) {}
    const std::vector<uint8_t>& GetText() const { return m_l.text; }

private:
    const TextLabel& m_l;
};
