/*
 * Turns a captured frame into one flat file and back, and keeps the frame number and path of the
 * capture asked for at start. Writing gathers the whole image in memory through Out, in the order
 * header, vertices, draws, textures, and puts it on disk in one go. Reading loads the whole file
 * and walks it with In in that same order, so a change to the layout has to be made in both
 * functions and in the size constants. The reader accepts nothing partial: a file that is too
 * short, too long or inconsistent gives false and a reason.
 */
#include "Platform/Gfx/PlatGlDeviceCapture.h"

#include "Platform/Gfx/PlatDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace plat {

namespace {

// Eight characters without a terminating zero, so sizeof gives exactly the bytes written and
// compared.
constexpr char kMagic[8] = {'V', 'R', 'K', 'G', 'L', 'T', 'R', '1'};
// Sizes in the file, not of the structs: a vertex is five floats and a colour, a draw six words, a
// texture head seven words before its pixel bytes.
constexpr size_t kVertexBytes = 24, kDrawBytes = 24, kTextureHeadBytes = 28;
constexpr uint32_t kLargestSide = 8192;

class Out {
public:
    void Bytes(const void* p, size_t n) { m_text.append(static_cast<const char*>(p), n); }
    void U32(uint32_t v) { Bytes(&v, 4); }
    void U64(uint64_t v) { Bytes(&v, 8); }
    void F32(float v) { Bytes(&v, 4); }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Holds a reference to the text, so the string must outlive the reader.
class In {
public:
    explicit In(const std::string& text) : m_text(text) {}
    size_t Left() const { return m_text.size() - m_at; }
    // A read that does not fit moves nothing and leaves the target as it was. As m_at thus never
    // passes the end, the subtraction in Left cannot wrap.
    bool Bytes(void* p, size_t n) {
        if (Left() < n) return false;
        std::memcpy(p, m_text.data() + m_at, n);
        m_at += n;
        return true;
    }
    bool U32(uint32_t* v) { return Bytes(v, 4); }
    bool U64(uint64_t* v) { return Bytes(v, 8); }
    bool F32(float* v) { return Bytes(v, 4); }

private:
    const std::string& m_text;
    size_t m_at = 0;
};

// Its result is false in every case, so callers can return it directly; a null error just drops
// the message.
bool Fail(std::string* error, const std::string& path, const char* why) {
    if (error) *error = path + ": " + why;
    return false;
}

} // namespace

namespace {

uint32_t g_captureFileFrame = 0;
std::string g_captureFilePath;

} // namespace

void SetGlFrameCaptureFile(uint32_t frame, const std::string& path) {
    g_captureFileFrame = frame;
    g_captureFilePath = path;
}

void GetGlFrameCaptureFile(uint32_t* frame, std::string* path) {
    *frame = g_captureFileFrame;
    *path = g_captureFilePath;
}

// Splits at the first colon after the number: "12:out.bin" gives frame 12 and "out.bin", and later
// colons stay in the path. Frame 0 and an empty path are refused, and the outputs are written only
// on success.
bool ParseGlTrianglesSetting(const char* value, uint32_t* frame, std::string* path) {
    if (!value) return false;
    char* end = nullptr;
    const unsigned long n = std::strtoul(value, &end, 10);
    if (end == value || *end != ':' || n == 0 || n > 0xFFFFFFFFul || !end[1]) return false;
    *frame = uint32_t(n);
    *path = end + 1;
    return true;
}

bool WriteGlFrameCapture(const std::string& path, const GlFrameCapture& c, std::string* error) {
    Out out;
    out.Bytes(kMagic, sizeof kMagic);
    for (uint32_t v : {c.width, c.height})
        out.U32(v);
    out.U64(c.submittedVertices);
    // The counts go ahead of the lists, since the reader needs them to size its vectors.
    for (size_t v : {size_t(c.clears), size_t(c.otherPrimitives), c.vertices.size(), c.draws.size(),
                     c.textures.size()})
        out.U32(uint32_t(v));
    for (const GlCapturedVertex& v : c.vertices) {
        for (float f : {v.x, v.y, v.z, v.u, v.v})
            out.F32(f);
        out.U32(v.color);
    }
    for (const GlCapturedDraw& d : c.draws)
        for (uint32_t v : {d.firstVertex, d.vertexCount, uint32_t(d.texture), uint32_t(d.blend),
                           d.blendSource, d.blendDest})
            out.U32(v);
    for (const GlCapturedTexture& t : c.textures) {
        for (uint32_t v :
             {t.width, t.height, t.format, t.filter, t.wrapS, t.wrapT, uint32_t(t.bits.size())})
            out.U32(v);
        out.Bytes(t.bits.data(), t.bits.size());
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, path, "cannot be written");
    const bool written =
        std::fwrite(out.Text().data(), 1, out.Text().size(), file) == out.Text().size();
    // Buffered bytes may reach the disk only at the close, so its result counts too. The file is
    // closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? true : Fail(error, path, "was not written whole");
}

bool ReadGlFrameCapture(const std::string& path, GlFrameCapture* c, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail(error, path, "cannot be read");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    In in(text);
    char magic[sizeof kMagic];
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return Fail(error, path, "is no triangle capture");
    *c = {};
    // The capture has been emptied by now, so a failure from here on leaves it partly filled with
    // complete still false.
    uint32_t vertices = 0, draws = 0, textures = 0;
    if (!in.U32(&c->width) || !in.U32(&c->height) || !in.U64(&c->submittedVertices) ||
        !in.U32(&c->clears) || !in.U32(&c->otherPrimitives) || !in.U32(&vertices) ||
        !in.U32(&draws) || !in.U32(&textures))
        return Fail(error, path, "ends inside its header");
    if (c->width == 0 || c->height == 0 || c->width > kLargestSide || c->height > kLargestSide)
        return Fail(error, path, "gives a back buffer size out of range");
    // Each list is checked against what is left before anything is allocated for it.
    if (in.Left() / kVertexBytes < vertices) return Fail(error, path, "ends inside its vertices");
    // Dividing what is left, rather than multiplying the count, keeps a huge count from
    // overflowing the check. With the length proven, the reads below cannot fail and their results
    // go unused.
    c->vertices.resize(vertices);
    for (GlCapturedVertex& v : c->vertices)
        in.F32(&v.x), in.F32(&v.y), in.F32(&v.z), in.F32(&v.u), in.F32(&v.v), in.U32(&v.color);
    if (in.Left() / kDrawBytes < draws) return Fail(error, path, "ends inside its draws");
    c->draws.resize(draws);
    for (GlCapturedDraw& d : c->draws) {
        uint32_t texture = 0, blend = 0;
        in.U32(&d.firstVertex), in.U32(&d.vertexCount), in.U32(&texture), in.U32(&blend);
        in.U32(&d.blendSource), in.U32(&d.blendDest);
        d.texture = int32_t(texture);
        d.blend = blend != 0;
        // The start is tested first so that the subtraction cannot wrap. With 9 vertices, a draw
        // of 3 from 6 passes, while 6 from 6 fails as only 3 remain.
        if (blend > 1 || d.vertexCount % 3 != 0 || d.firstVertex > vertices ||
            d.vertexCount > vertices - d.firstVertex || d.texture < -1 ||
            (d.texture >= 0 && uint32_t(d.texture) >= textures))
            return Fail(error, path, "has a draw outside its lists");
    }
    if (in.Left() / kTextureHeadBytes < textures) return Fail(error, path, "ends inside a texture");
    // This check covered the heads alone. Pixel bytes lie between them, so every head read below
    // is still tested.
    c->textures.resize(textures);
    for (GlCapturedTexture& t : c->textures) {
        uint32_t bytes = 0;
        if (!in.U32(&t.width) || !in.U32(&t.height) || !in.U32(&t.format) || !in.U32(&t.filter) ||
            !in.U32(&t.wrapS) || !in.U32(&t.wrapT) || !in.U32(&bytes))
            return Fail(error, path, "ends inside a texture");
        const uint32_t bpp = Texture::BytesPerPixel(t.format);
        // The byte count must equal width times height times pixel size, worked out in 64 bits: 4
        // by 2 at 4 bytes needs 32.
        if (bpp == 0 || t.width == 0 || t.height == 0 || t.width > kLargestSide ||
            t.height > kLargestSide || uint64_t(t.width) * t.height * bpp != bytes)
            return Fail(error, path, "has a texture of no known size or format");
        if (in.Left() < bytes) return Fail(error, path, "ends inside a texture");
        t.bits.resize(bytes);
        in.Bytes(t.bits.data(), bytes);
    }
    if (in.Left() != 0) return Fail(error, path, "goes on past its lists");
    c->complete = true;
    return true;
}

} // namespace plat
