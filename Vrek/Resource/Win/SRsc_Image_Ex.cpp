#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include "Platform/Image/PlatTextureLoader.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstring>
#include <new>
#include <typeinfo>

namespace {

const char kSource[] = "Vrek/Resource/Win/SRsc_Image_Ex";
// Source lines of the traces.
constexpr int32_t kLineListFailed = 86, kLineNoName = 111, kLineImageFailed = 129,
                  kLineFixedFormat = 166, kLineTexture = 175;

uint8_t g_listBuffer[SRsc_Image_Ex::kListBufferSize];

const char* const kFixedFormatNames[] = {
    "st1_m25", "st1_m26", "st1_m27", "st1_m28", "st1_m29", "st1_m30", "st1_m31", "st1_m32",
    "st1_m33", "st1_m34", "st1_m35", "st1_m36", "st1_m37", "st1_m38", "st1_m39", "st1_m40",
    "st1_m41", "st1_m42", "st1_m43", "st1_m44", "st3_003", "st3_006",
};

// The scanner compares bytes as signed characters: 0x80 to 0xFF count as separators.
int8_t Signed(uint8_t b) {
    return static_cast<int8_t>(b);
}

SRsc* CreateImage() {
    return new (std::nothrow) SRsc_Image_Ex;
}

plat::Texture* ImageTexture(SRsc_Image* image, uint32_t index) {
    // Asked on every textured draw: the exact type is checked first, as a dynamic cast
    // walks the class tree each time.
    auto* ex = image && typeid(*image) == typeid(SRsc_Image_Ex)
                   ? static_cast<SRsc_Image_Ex*>(image)
                   : dynamic_cast<SRsc_Image_Ex*>(image);
    return ex ? ex->GetD3DTexture(int32_t(index)) : nullptr;
}

} // namespace

uint8_t* GetImageListBuffer() {
    return g_listBuffer;
}

void InstallImageResource() {
    SetEngineRscCreate(kRscTagImage, CreateImage);
    GpSetImageTextureFn(ImageTexture);
}

bool SRsc_Image_Ex::IsFixedFormatName(const std::string& baseName) {
    for (const char* n : kFixedFormatNames)
        if (baseName == n) return true;
    return false;
}

std::string SRsc_Image_Ex::BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.erase(dot);
    return base;
}

SRsc_Image_Ex::~SRsc_Image_Ex() {
    for (plat::Texture*& t : m_d3dTextures)
        if (t) t->Release(), t = nullptr;
    GpForgetImage(this);
    m_textures.clear();
}

plat::Texture* SRsc_Image_Ex::GetD3DTexture(int32_t i) const {
    return i >= 0 && size_t(i) < m_d3dTextures.size() ? m_d3dTextures[size_t(i)] : nullptr;
}

void SRsc_Image_Ex::HandleInit(int32_t /*arg*/) {
    m_phase = kPhaseList;
    m_directory = GetName() ? GetName() : "";
    const size_t slash = m_directory.find_last_of('\\');
    if (slash == std::string::npos)
        m_directory.clear();
    else
        m_directory.erase(slash + 1);
    m_listFile.SetName((std::string(GetName() ? GetName() : "") + ".tr").c_str());
    std::memset(g_listBuffer, 0, sizeof g_listBuffer);
    // One byte short of the buffer, so the zero after the longest list stays: a longer
    // list fails its read.
    m_listFile.SetBuffer(g_listBuffer, kListBufferSize - 1);
    m_listFile.Read();
    SetResult(0);
}

void SRsc_Image_Ex::Fail(int32_t line) {
    m_phase = kPhaseFailed;
    m_imageFile.FreeBuffer();
    m_listFile.FreeBuffer();
    LoadFailed(kSource, line);
}

// The fixed trace, then the picture it was about on a line of its own.
void SRsc_Image_Ex::FailPicture(int32_t line) {
    const std::string name = m_imageFile.GetName();
    Fail(line);
    DebugTrace("%s(%d) : %s : %s\n", kSource, line, "picture cannot be decoded", name.c_str());
}

// Moves the cursor past separators, then over the next name; false (and a failed load)
// at the end of the list or on a name too long.
bool SRsc_Image_Ex::ScanNext(bool first) {
    const uint8_t* data = g_listBuffer;
    size_t at = m_cursor;
    while (at < m_listSize && Signed(data[at]) <= 0x20)
        ++at;
    if (at >= m_listSize) return false;
    // The first name ends at a space too; later names only at a control character or a
    // byte of 0x80 and above.
    size_t end = at;
    while (end < m_listSize && (first ? Signed(data[end]) > 0x20 : Signed(data[end]) >= 0x20))
        ++end;
    m_cursor = end;
    StartImage(at, end);
    return true;
}

void SRsc_Image_Ex::StartImage(size_t nameStart, size_t nameEnd) {
    if (nameEnd - nameStart > kMaxNameLength) {
        Fail(kLineNoName);
        return;
    }
    const std::string name(reinterpret_cast<const char*>(g_listBuffer) + nameStart,
                           nameEnd - nameStart);
    m_imageFile.SetName((m_directory + name).c_str());
    m_imageFile.Read();
    m_phase = kPhaseImage;
}

void SRsc_Image_Ex::HandleMain(int32_t /*arg*/) {
    if (m_phase == kPhaseList) {
        const int32_t st = m_listFile.GetState();
        if (st == FILE_FAILED) {
            Fail(kLineListFailed);
        } else if (st == FILE_DONE) {
            m_listSize = size_t(m_listFile.GetSize());
            m_cursor = 0;
            if (!ScanNext(true)) Fail(kLineNoName);
        }
        return;
    }
    if (m_phase != kPhaseImage) return;
    const int32_t st = m_imageFile.GetState();
    if (st == FILE_FAILED) {
        Fail(kLineImageFailed);
        return;
    }
    if (st != FILE_DONE) return;

    plat::Device* dev = GpGetDevice();
    const void* data = m_imageFile.GetData();
    const uint32_t size = uint32_t(m_imageFile.GetSize());
    plat::Texture* tex = nullptr;
    if (IsFixedFormatName(BaseName(m_imageFile.GetName()))) {
        if (plat::Failed(plat::D3DXCreateTextureFromFileInMemoryEx(
                dev, data, size, plat::D3DX_DEFAULT, plat::D3DX_DEFAULT, 1, 0,
                plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, plat::D3DX_DEFAULT,
                plat::D3DX_DEFAULT, 0, nullptr, nullptr, &tex))) {
            FailPicture(kLineFixedFormat);
            return;
        }
    } else if (plat::Failed(plat::D3DXCreateTextureFromFileInMemory(dev, data, size, &tex))) {
        FailPicture(kLineTexture);
        return;
    }
    m_imageFile.FreeBuffer();
    try {
        m_packets.push_back(std::make_unique<SGpObj_Texture>(this, uint32_t(m_d3dTextures.size())));
        m_textures.push_back(m_packets.back().get());
        m_d3dTextures.push_back(tex);
    } catch (const std::bad_alloc&) {
        tex->Release();
        Fail(kLineTexture);
        return;
    }
    if (!ScanNext(false)) {
        if (m_phase == kPhaseFailed) return;
        m_listFile.FreeBuffer();
        SetState(RSC_LOADED);
        m_phase = kPhaseDone;
    }
}

void SRsc_Image_Ex::HandleDispose(int32_t /*arg*/) {
    for (plat::Texture*& t : m_d3dTextures)
        if (t) t->Release(), t = nullptr;
    GpForgetImage(this);
    m_listFile.FreeBuffer();
    m_imageFile.FreeBuffer();
    SetState(RSC_IDLE);
}

void SRsc_Image_Ex::AddTexture(plat::Texture* texture) {
    m_packets.push_back(std::make_unique<SGpObj_Texture>(this, uint32_t(m_d3dTextures.size())));
    m_textures.push_back(m_packets.back().get());
    m_d3dTextures.push_back(texture);
    SetState(RSC_LOADED);
    m_phase = kPhaseDone;
}
