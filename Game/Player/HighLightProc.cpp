#include "Game/Player/HighLightProc.h"

HighLightProc::HighLightProc(SGpFrame* first, SGpFrame* last, int32_t frames, float r, float g,
                             float b, float a)
    : m_first(first), m_last(last), m_colour(r, g, b, a), m_timer(frames) {}

void HighLightProc::HandleInit(int32_t) {
    SetName("HighLightProc");
    m_tint.Attach(m_first, m_last, m_colour);
    SetResult(0);
}

void HighLightProc::HandleMain(int32_t) {
    if (--m_timer < 1) Kill(0);
}

void HighLightProc::HandleKill(int32_t arg) {
    m_tint.Remove();
    SProc::HandleKill(arg);
}
