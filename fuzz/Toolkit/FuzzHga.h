#pragma once
// Every frame and piece an accepted image hands out lies inside it, and a cursor over it
// steps in bounded time.
#include "Game/hga/HgaAnim.h"

#include <cstdlib>

inline void CheckHgaImage(const uint8_t* data, size_t size) {
    HgaAnim anim;
    anim.Parse(data, size);
    const uint8_t* end = data + size;
    for (int32_t i = 0; i < anim.GetFrameCount(); ++i) {
        const auto* frame = reinterpret_cast<const uint8_t*>(anim.GetFrame(i));
        const int32_t n = anim.GetPieceCount(i);
        if (frame < data || frame + sizeof(HgaFrame) + size_t(n) * sizeof(HgaPiece) > end)
            std::abort();
        for (int32_t j = 0; j < n; ++j)
            [[maybe_unused]] volatile int32_t sink = anim.GetPiece(i, j)->blue;
    }
    HgaCursor cursor;
    for (uint8_t loop : {0, 1}) {
        cursor.Init(&anim, loop);
        for (float dt : {1.0f, 7.5f, -3.0f, 1.0e9f, -1.0e9f})
            cursor.Advance(dt);
        if (anim.GetFrameCount() > 0 &&
            (cursor.frameIndex < 0 || cursor.frameIndex >= anim.GetFrameCount()))
            std::abort();
    }
}
