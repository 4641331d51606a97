/*
 * Rebuilds a captured frame as GL textures plus one client-side vertex array, then times how long
 * plain OpenGL takes to draw it. DrawRawGlFrame makes its own window and context, and the same
 * draw lambda serves the untimed frame and the timed ones. For one batch, ChooseState first
 * settles the single texture and blend; draw by draw, the captured draws index into the shared
 * array and the texture list. The new context becomes the current one, so the exits after that
 * point put the caller's back.
 */
#include "Platform/Gfx/PlatGlBaseline.h"

#include "Platform/Gfx/PlatGlConvert.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

namespace plat {

namespace {

// Interleaved as the three gl*Pointer calls read it, with sizeof(Vertex) as their stride; the
// colour bytes must stay in R, G, B, A order.
struct Vertex {
    float x, y, z;
    uint8_t rgba[4];
    float u, v;
};

// The texture and the blend state the frame's triangles cover the most area with.
void ChooseState(const GlFrameCapture& frame, RawGlFrame* batch) {
    std::map<int32_t, double> byTexture;
    // Keyed by blend switch, source and destination factor.
    std::map<std::tuple<bool, uint32_t, uint32_t>, double> byBlend;
    for (const GlCapturedDraw& d : frame.draws) {
        double area = 0;
        // Stops before an incomplete last triple, so a vertex past the draw's range is never read.
        for (uint32_t i = d.firstVertex; i + 2 < d.firstVertex + d.vertexCount; i += 3) {
            const GlCapturedVertex &a = frame.vertices[i], &b = frame.vertices[i + 1],
                                   &c = frame.vertices[i + 2];
            // The cross product is twice the triangle's area, which is enough for comparing:
            // (0,0), (4,0), (0,3) gives 12 for an area of 6. fabs drops the winding, or triangles
            // facing opposite ways would cancel out.
            area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y));
        }
        byTexture[d.texture] += area;
        // Factors count as 0 while blending is off, so unblended draws with different leftover
        // factors add up under one key.
        byBlend[{d.blend, d.blend ? d.blendSource : 0, d.blend ? d.blendDest : 0}] += area;
    }
    // Starting below zero lets a state win even if its triangles have no area. A tie goes to the
    // smaller key, as the map is walked in order; with no draws the batch keeps its defaults.
    double best = -1;
    for (const auto& [texture, area] : byTexture)
        if (area > best) best = area, batch->texture = texture;
    best = -1;
    for (const auto& [state, area] : byBlend)
        if (area > best)
            best = area, std::tie(batch->blend, batch->blendSource, batch->blendDest) = state;
}

// Keeps the captured order, so a draw's firstVertex is valid in the result too. Colours are split
// from ARGB words into bytes: 0x80FF4020 becomes FF, 40, 20, 80.
std::vector<Vertex> Batch(const GlFrameCapture& frame) {
    std::vector<Vertex> out;
    out.reserve(frame.vertices.size());
    for (const GlCapturedVertex& v : frame.vertices)
        out.push_back({v.x,
                       v.y,
                       v.z,
                       {uint8_t(v.color >> 16), uint8_t(v.color >> 8), uint8_t(v.color),
                        uint8_t(v.color >> 24)},
                       v.u,
                       v.v});
    return out;
}

// The texture as the device gave it to OpenGL, or a white texel for none.
GLuint MakeTexture(const GlFrameCapture& frame, int32_t index) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    gl::TexelFormat f{};
    // The sign is tested first because -1 must not index the textures. A format without a GL
    // equivalent also falls through to the white texel.
    if (index >= 0 && gl::TexelFormatOf(frame.textures[size_t(index)].format, &f)) {
        const GlCapturedTexture& t = frame.textures[size_t(index)];
        glTexImage2D(GL_TEXTURE_2D, 0, f.internal, GLsizei(t.width), GLsizei(t.height), 0, f.format,
                     f.type, t.bits.data());
        // The one captured filter serves both directions: it was the magnification filter, which
        // never names a mipmap mode, and only level 0 is uploaded here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(t.filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(t.filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(t.wrapS));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(t.wrapT));
    } else {
        // Modulating by white leaves the vertex colour as it is.
        const uint32_t white = 0xFFFFFFFFu;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     &white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Without this limit a mipmapping filter would find the texture incomplete, as it has no
    // smaller levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return name;
}

} // namespace

// Fills in the counts first and the time last, so each early return leaves milliseconds at its
// negative default.
RawGlFrame DrawRawGlFrame(const GlFrameCapture& frame, RawGlSubmit submit, int frames,
                          std::string* error, std::vector<uint32_t>* pixels) {
    RawGlFrame batch;
    batch.vertices = uint32_t(frame.vertices.size());
    const bool each = submit == RawGlSubmit::kEachDraw;
    batch.draws = each ? uint32_t(frame.draws.size()) : 1;
    if (!each) ChooseState(frame, &batch);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no video: ") + SDL_GetError();
        return batch;
    }
    // A context current before (a device's) is made current again at the end.
    SDL_Window* const previousWindow = SDL_GL_GetCurrentWindow();
    // Null when no context was current; restore then does nothing.
    const SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    auto restore = [&] {
        if (previousContext) SDL_GL_MakeCurrent(previousWindow, previousContext);
    };
    // SDL reads these attributes when the window and context are created, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, int(frame.width),
                                          int(frame.height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (error) *error = std::string("no GL context: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        restore();
        return batch;
    }
    SDL_GL_SetSwapInterval(0);

    // Textures by the capture's index plus one (0: none).
    std::vector<GLuint> textures;
    // For separate draws the loop starts at -1 to put the white texture in slot 0, so capture
    // index 2 lands in slot 3. For one batch it runs once and slot 0 holds the chosen texture.
    for (int32_t i = -1; i < (each ? int32_t(frame.textures.size()) : 0); ++i)
        textures.push_back(MakeTexture(frame, each ? i : batch.texture));
    // MakeTexture leaves its last texture bound. One batch never binds again, so its texture has
    // to be bound here.
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    auto blend = [](bool on, uint32_t source, uint32_t dest) {
        if (on)
            glEnable(GL_BLEND), glBlendFunc(source, dest);
        else
            glDisable(GL_BLEND);
    };
    blend(batch.blend, batch.blendSource, batch.blendDest);
    glDisable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The captured positions are window pixels already.
    glViewport(0, 0, GLsizei(frame.width), GLsizei(frame.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near 0 and far -1 map z to 2z - 1, so a captured depth of 0.25 becomes -0.5 and comes out as
    // 0.25 again.
    glOrtho(0, frame.width, 0, frame.height, 0, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const std::vector<Vertex> vertices = Batch(frame);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // An empty vector has no first element to take the address of.
    if (!vertices.empty()) {
        // No buffer object is bound, so these are addresses in `vertices`, read at every draw: the
        // vector must stay alive and unresized until the last one.
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), vertices[0].rgba);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].u);
    }

    auto draw = [&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (!each) glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        for (size_t i = 0; each && i < frame.draws.size(); ++i) {
            const GlCapturedDraw& d = frame.draws[i];
            glBindTexture(GL_TEXTURE_2D, textures[size_t(d.texture + 1)]);
            blend(d.blend, d.blendSource, d.blendDest);
            glDrawArrays(GL_TRIANGLES, GLint(d.firstVertex), GLsizei(d.vertexCount));
        }
        // Waits until the drawing is done, so the clock measures it and not just the queuing of
        // commands.
        glFinish();
    };
    // The warm-up frame, run before the clock starts.
    draw();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        draw();
    // With no timed frames the divisor is 1, which avoids dividing by zero.
    batch.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        (frames > 0 ? frames : 1);
    if (pixels) {
        // Window rows count up from the bottom, where the captured top row was drawn.
        pixels->assign(size_t(frame.width) * frame.height, 0);
        // Nothing was swapped, so the last frame was drawn to the back buffer and is read from
        // there.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, GLsizei(frame.width), GLsizei(frame.height), GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels->data());
    }

    // The names belong to this context, so they are deleted while it is still current; the context
    // then goes before its window.
    glDeleteTextures(GLsizei(textures.size()), textures.data());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    restore();
    return batch;
}

} // namespace plat
