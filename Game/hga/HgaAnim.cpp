/*
 * Indexes the frames of an image in place and plays them in time. Index walks the variable-length
 * frames once and collects pointers into the image, so the image must outlive their use; the
 * getters check indices against that list. HgaCursor takes durations from the animation and tracks
 * the current frame's time span. Init copies the frame count and sums the durations, so it must
 * follow Parse and be repeated after another one.
 */
#include "Game/hga/HgaAnim.h"

#include "Game/Toolkit/AnimLoop.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstring>

const char* HgaAnim::Index(const void* image, size_t size, std::vector<const HgaFrame*>* frames) {
    frames->clear();
    const uint8_t* base = static_cast<const uint8_t*>(image);
    if (!base || size < 8) return kHgaNoMagic;
    uint32_t magic;
    int32_t count;
    // Copied out, as the image may start at an unaligned address.
    std::memcpy(&magic, base, 4);
    std::memcpy(&count, base + 4, 4);
    if (magic != kHgaMagic) return kHgaNoMagic;
    if (count < 0) return "a negative frame count";
    size_t pos = 8;
    for (int32_t i = 0; i < count; ++i) {
        // Each frame claims its own length; one that leaves the image refuses the whole
        // animation rather than showing a part of it.
        if (size - pos < sizeof(HgaFrame)) break;
        const HgaFrame* frame = reinterpret_cast<const HgaFrame*>(base + pos);
        const int32_t pieces = frame->pieceCount;
        // Compares in whole pieces: with size 100 and pos 8, (92 - 4) / 40 = 2, so a frame
        // claiming 3 is refused.
        if (pieces < 0 || (size - pos - sizeof(HgaFrame)) / sizeof(HgaPiece) < size_t(pieces))
            break;
        frames->push_back(frame);
        pos += sizeof(HgaFrame) + size_t(pieces) * sizeof(HgaPiece);
    }
    // A count of 0 passes as a whole but empty animation.
    if (frames->size() == size_t(count)) return nullptr;
    frames->clear();
    return "the frames run past the end";
}

void HgaAnim::Parse(const void* image, size_t size) {
    const char* fault = Index(image, size, &m_frames);
    // An image without the magic quietly gives an empty animation; only damage behind a right
    // magic is traced.
    if (fault && fault != kHgaNoMagic)
        DebugTrace("%s(%d) : %s\n", "Game\\hga", __LINE__, "hga data error");
}

const HgaFrame* HgaAnim::GetFrame(int32_t i) const {
    return i >= 0 && i < GetFrameCount() ? m_frames[size_t(i)] : nullptr;
}

int32_t HgaAnim::GetPieceCount(int32_t i) const {
    const HgaFrame* f = GetFrame(i);
    return f ? f->pieceCount : 0;
}

const HgaPiece* HgaAnim::GetPiece(int32_t i, int32_t j) const {
    const HgaFrame* f = GetFrame(i);
    if (!f || j < 0 || j >= f->pieceCount) return nullptr;
    // Index checked the piece count against the image size, so a j below it stays inside the
    // image.
    return f->Pieces() + j;
}

float HgaAnim::GetDuration(int32_t i) const {
    const HgaFrame* f = GetFrame(i);
    return f ? float(f->duration) : 0.0f;
}

void HgaCursor::Init(HgaAnim* animation, uint8_t loopFlag) {
    anim = animation;
    loop = loopFlag;
    if (!anim) return;
    frameCount = anim->GetFrameCount();
    total = 0.0f;
    time = 0.0f;
    frameStart = 0.0f;
    frameEnd = anim->GetDuration(0);
    frameIndex = 0;
    loopCount = 0;
    for (int32_t i = 0; i < frameCount; ++i)
        total += anim->GetDuration(i);
}

void HgaCursor::Advance(float dt) {
    if (!anim || frameCount <= 0 || !(total > 0.0f)) return;
    time += dt;
    if (dt >= 0.0f) {
        // A span includes its start but not its end, and one call may cross several frames. With
        // durations 2 and 3, time 1 and dt 3 give time 4: frame 1, span 2 to 5. A frame of
        // duration 0 is passed over.
        while (time >= frameEnd) {
            ++frameIndex;
            if (frameIndex < frameCount) {
                frameStart = frameEnd;
                frameEnd += anim->GetDuration(frameIndex);
            } else if (loop) {
                frameIndex = 0;
                loopCount = AddLoopCount(loopCount, WrapLoopTime(time, total, true));
                frameStart = 0.0f;
                frameEnd = anim->GetDuration(0);
            } else {
                // Holds the last frame with the time at the total, 5 in that example; a further
                // step forward lands here again.
                frameIndex = frameCount - 1;
                time = total;
                frameEnd = total;
                frameStart = total - anim->GetDuration(frameIndex);
                loopCount = 1;
                break;
            }
        }
    } else {
        // Going back mirrors this: time 2.5 and dt -1 give 1.5, below the start at 2, so frame 0
        // with span 0 to 2.
        while (time < frameStart) {
            --frameIndex;
            if (frameIndex >= 0) {
                frameEnd = frameStart;
                frameStart -= anim->GetDuration(frameIndex);
            } else if (loop) {
                frameIndex = frameCount - 1;
                loopCount = AddLoopCount(loopCount, WrapLoopTime(time, total, false));
                frameStart = total - anim->GetDuration(frameIndex);
                frameEnd = total;
            } else {
                frameIndex = 0;
                time = 0.0f;
                frameStart = 0.0f;
                frameEnd = anim->GetDuration(0);
                loopCount = 1;
                break;
            }
        }
    }
}
