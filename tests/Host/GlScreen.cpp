/*
 * Gives picture tests a GL device, draws packet lists with it and reads the result back as pixels.
 * A test takes a device from SharedGlDevice, prepares it with UseScreenUnits and then calls
 * RenderList to fill a Picture. Devices are kept in one map by size, and each request makes the
 * chosen one current before it is returned. Picture::At uses the same centred coordinates as the
 * projection, so a test can probe where it drew.
 */
#include "tests/Host/GlScreen.h"

#include "Platform/App/PlatPng.h"
#include "Platform/Gfx/PlatD3D.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"

#include <filesystem>
#include <map>
#include <utility>

namespace testhost {

plat::Device* SharedGlDevice(uint32_t width, uint32_t height, std::string* error) {
    struct Made {
        plat::Device* device;
        std::string error;
    };
    // Never freed, on purpose (see the header).
    static std::map<std::pair<uint32_t, uint32_t>, Made>* made =
        new std::map<std::pair<uint32_t, uint32_t>, Made>;
    auto it = made->find({width, height});
    if (it == made->end()) {
        std::string why;
        plat::Device* d = plat::CreateGlDevice(width, height, true, &why).release();
        // A failure is stored too, as a null device with its reason, so later requests for that
        // size get the same answer without another attempt.
        it = made->emplace(std::make_pair(width, height), Made{d, why}).first;
    }
    if (error) *error = it->second.error;
    // The last device made or handed out holds the thread's context; this one draws next.
    if (it->second.device) plat::MakeGlDeviceCurrent(it->second.device);
    return it->second.device;
}

void UseScreenUnits(plat::Device* device) {
    using namespace plat;
    GpResetDeviceCache();
    GpSetDevice(device);
    GpRestoreDeviceObjects();
    uint32_t w = 0, h = 0;
    device->GetBackBufferSize(&w, &h);
    const D3DMATRIX id = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // Vectors are rows here. At 480 x 640, x = 240 maps to 1 and y = -320 to 1, the top edge;
    // every z becomes 0.5.
    const D3DMATRIX screen = {
        {{2.0f / float(w), 0, 0, 0}, {0, -2.0f / float(h), 0, 0}, {0, 0, 0, 0}, {0, 0, 0.5f, 1}}};
    device->SetTransform(D3DTS_WORLD, &id);
    device->SetTransform(D3DTS_VIEW, &id);
    device->SetTransform(D3DTS_PROJECTION, &screen);
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    GpSetBlendMode(kGpBlendAlpha, 0.0f);
}

uint32_t Picture::At(float x, float y) const {
    const float px = x + float(width / 2), py = y + float(height / 2);
    // Negative values must be refused before the cast, which rounds towards zero and would turn
    // -0.5 into column 0.
    if (px < 0 || py < 0 || px >= float(width) || py >= float(height)) return 0;
    return pixels[size_t(py) * width + size_t(px)];
}

std::string BesideTestProgram(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current directory is used instead.
    const std::filesystem::path dir = ec ? std::filesystem::path(".") : exe.parent_path();
    return (dir / name).string();
}

bool Picture::Keep(const std::string& name) const {
    return plat::WritePng(BesideTestProgram(name), width, height, pixels);
}

bool NearRgb(uint32_t got, uint32_t want, int32_t tolerance) {
    // The shift takes the values 0, 8 and 16, so the alpha byte is never compared.
    for (int32_t shift = 0; shift < 24; shift += 8) {
        const int32_t a = int32_t((got >> shift) & 0xFF), b = int32_t((want >> shift) & 0xFF);
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}

bool RenderList(plat::Device* device, SGpPacketList& list, uint32_t clearArgb, Picture* out) {
    device->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, clearArgb, 1.0f, 0);
    device->BeginScene();
    list.Execute();
    device->EndScene();
    device->GetBackBufferSize(&out->width, &out->height);
    // The pixel count is checked against the size because At indexes the vector with only the
    // width and height as bounds.
    return device->ReadBackBuffer(&out->pixels) &&
           out->pixels.size() == size_t(out->width) * out->height;
}

} // namespace testhost
