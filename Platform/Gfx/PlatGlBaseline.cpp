#include "Platform/Gfx/PlatGlBaseline.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace plat {

namespace {

struct Vertex {
    float x, y, z;
    uint8_t rgba[4];
    float u, v;
};

// Quads of 24 x 24 pixels in rows over the target, as a bullet-heavy frame spreads its
// sprites; the last quad may be cut to fit the count.
std::vector<Vertex> Quads(uint32_t vertices, uint32_t width, uint32_t height) {
    std::vector<Vertex> out;
    out.reserve(vertices);
    constexpr float kSide = 24.0f;
    const uint32_t across = width / 16 ? width / 16 : 1;
    for (uint32_t q = 0; out.size() < vertices; ++q) {
        const float x = float((q % across) * 16 % width);
        const float y = float((q / across) * 16 % height);
        const uint8_t c = uint8_t(128 + q % 128);
        const Vertex corner[4] = {{x, y, 0, {c, 255, 255, 200}, 0, 0},
                                  {x + kSide, y, 0, {255, c, 255, 200}, 1, 0},
                                  {x, y + kSide, 0, {255, 255, c, 200}, 0, 1},
                                  {x + kSide, y + kSide, 0, {c, c, 255, 200}, 1, 1}};
        for (int i : {0, 1, 2, 2, 1, 3})
            if (out.size() < vertices) out.push_back(corner[i]);
    }
    return out;
}

} // namespace

double RawGlBatchMilliseconds(uint32_t vertices, uint32_t width, uint32_t height, int frames,
                              std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no video: ") + SDL_GetError();
        return -1.0;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, int(width),
                         int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (error) *error = std::string("no GL context: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return -1.0;
    }
    SDL_GL_SetSwapInterval(0);

    // A 256 x 256 texture with an alpha falloff, like a shot's sprite.
    std::vector<uint8_t> texels(256 * 256 * 4);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            uint8_t* t = &texels[(y * 256 + x) * 4];
            const int dx = int(x % 32) - 16, dy = int(y % 32) - 16;
            t[0] = uint8_t(x), t[1] = uint8_t(y), t[2] = 255;
            t[3] = uint8_t(dx * dx + dy * dy < 256 ? 255 - (dx * dx + dy * dy) : 0);
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, GLsizei(width), GLsizei(height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const std::vector<Vertex> batch = Quads(vertices, width, height);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &batch[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), batch[0].rgba);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &batch[0].u);

    auto frame = [&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch.size()));
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        (frames > 0 ? frames : 1);

    glDeleteTextures(1, &texture);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ms;
}

} // namespace plat
