/*
 * The base class takes the two nodes and the colour; this class adds the countdown that ends the
 * flash.
 */
#include "Game/Player/HighLightProc.h"

HighLightProc::HighLightProc(SGpFrame* first, SGpFrame* last, int32_t frames, float r, float g,
                             float b, float a)
    : NodeTintProc(first, last, SVec4(r, g, b, a)), m_timer(frames) {}

void HighLightProc::HandleInit(int32_t) {
    StartTint("HighLightProc");
}

void HighLightProc::HandleMain(int32_t) {
    if (--m_timer < 1) Kill(0);
}
