#pragma once
// Cut-out animations of ".hga" images: HgaAnim indexes the frames of an image held in
// memory (used in place, never copied), HgaCursor plays one in time.
//
// ".hga" layout (little-endian): u32 magic "HGAN", u32 frame count, then the frames one
// after another, each {i16 piece count, i16 duration in frames, 40-byte pieces}.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little, "images are read in place");

inline constexpr uint32_t kHgaMagic = 0x4E414748; // "HGAN"
// What HgaAnim::Index answers for an image without the magic (an empty animation).
inline constexpr const char kHgaNoMagic[] = "no HGAN magic";

#pragma pack(push, 1)
// One textured piece of a frame. Byte-packed: items of a pack sit at any offset.
struct HgaPiece {
    int16_t offsetX, offsetY; // pixels, of the piece's centre from the sprite's position
    int16_t scaleX, scaleY;   // percent
    int32_t rotation;         // degrees
    int16_t left, top;        // texel rectangle, right and bottom inclusive
    int16_t right, bottom;
    int32_t opacity, red, green, blue; // percent
    int32_t reserved;
};
// A frame's header; its pieces follow it.
struct HgaFrame {
    int16_t pieceCount;
    int16_t duration;

    const HgaPiece* Pieces() const { return reinterpret_cast<const HgaPiece*>(this + 1); }
};
#pragma pack(pop)
static_assert(sizeof(HgaPiece) == 40 && sizeof(HgaFrame) == 4 && alignof(HgaPiece) == 1);

class HgaAnim {
public:
    // Indexes the frames of an image of size bytes. An image that is not a whole ".hga"
    // (wrong magic, a negative count, a frame or piece run past the end) leaves the
    // animation empty; damaged data is traced.
    void Parse(const void* image, size_t size);
    // The frames of an image into *frames, as Parse takes them; the answer is null for a
    // whole ".hga", kHgaNoMagic for an image that is not one, else what runs past its end.
    static const char* Index(const void* image, size_t size, std::vector<const HgaFrame*>* frames);

    int32_t GetFrameCount() const { return static_cast<int32_t>(m_frames.size()); }
    // Frame i, null when i is out of range.
    const HgaFrame* GetFrame(int32_t i) const;
    // Piece count of frame i, 0 when i is out of range.
    int32_t GetPieceCount(int32_t i) const;
    // Piece j of frame i, null when either index is out of range.
    const HgaPiece* GetPiece(int32_t i, int32_t j) const;
    // Duration of frame i as a float, 0 when i is out of range.
    float GetDuration(int32_t i) const;

private:
    std::vector<const HgaFrame*> m_frames;
};

// Plays an HgaAnim in time; embedded in its owner, which reads the fields directly.
struct HgaCursor {
    HgaAnim* anim = nullptr;
    uint8_t loop = 0;
    float frameStart = 0.0f; // time at which the current frame begins
    float time = 0.0f;       // frames since the start of the animation
    float frameEnd = 0.0f;   // time at which the current frame ends
    float total = 0.0f;      // sum of all frame durations
    int32_t loopCount = 0;   // completed loops; 1 once a non-looping cursor hit an end
    int32_t frameCount = 0;
    int32_t frameIndex = 0;

    // Binds and rewinds the cursor. A null animation changes nothing else; an animation
    // without frames gives a cursor that shows nothing and never steps.
    void Init(HgaAnim* animation, uint8_t loopFlag);
    // Moves the time by dt frames, forwards or backwards. A cursor without frames, or
    // whose durations add up to 0 or less, stays where it is (it could never leave a
    // loop).
    void Advance(float dt);

    HgaAnim* GetAnim() const { return anim; }
    int32_t GetFrameIndex() const { return frameIndex; }
};
