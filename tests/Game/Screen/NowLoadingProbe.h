#pragma once
// What tests read of the loading screen beyond what the game asks of it: its state, frames,
// bar, picture and background.
#include "Game/Screen/NowLoading.h"

class NowLoadingProbe {
public:
    explicit NowLoadingProbe(const NowLoading& c) : m_c(c) {}
    int32_t GetScreenState() const { return m_c.m_state; }
    int32_t GetFrames() const { return m_c.m_frames; }
    const WindowBorder* GetBar() const { return m_c.m_bar.get(); }
    const SGpObj_PrimDTQuad* GetImageQuad() const { return m_c.m_image.get(); }
    const SGpObj_PrimD& GetBackground() const { return m_c.m_background; }

private:
    const NowLoading& m_c;
};
