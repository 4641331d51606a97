#pragma once
// The image resource ('IMG'): the textures of the image files that a texture list names.
// The list "<name>.tr" holds image file names relative to the resource's folder, in
// texture order; the loader reads the list, then one image a frame, and makes a texture
// of each. Texture i is selected by packet i (SGpObj_Texture).
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SRsc_Image_Ex : public SRsc_Image {
public:
    // The loader's steps.
    enum Phase : int32_t { kPhaseFailed = -1, kPhaseList = 0, kPhaseImage = 1, kPhaseDone = 2 };
    // The shared list buffer: a list file must leave its last byte free for the zero that
    // ends the scan, so lists hold at most kListBufferSize - 1 bytes.
    static constexpr int32_t kListBufferSize = 65536;
    // Longest listed name; a longer one fails the load.
    static constexpr size_t kMaxNameLength = 255;

    SRsc_Image_Ex() = default;
    // Frees the packets; the textures are released by DISPOSE (or here when it never ran).
    ~SRsc_Image_Ex() override;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    uint32_t GetType() const override { return kTag; }

    // Appends a packet and the texture (whose reference passes to the resource) and marks
    // the resource loaded: text windows give their rendered texture to a resource of
    // their own this way.
    virtual void AddTexture(plat::Texture* texture);

    // Texture i of the list; null when i is out of range or the texture was released.
    plat::Texture* GetD3DTexture(int32_t i) const;

    static constexpr uint32_t kTag = 0x494D47; // 'IMG'

    // Whether an image file's base name (no folder, no extension) is one of those created
    // as A8R8G8B8 with one level; case-sensitive.
    static bool IsFixedFormatName(const std::string& baseName);
    // The base name of a path ('\' or '/' separated): no folder, no extension.
    static std::string BaseName(const std::string& path);

private:
    friend class SRsc_Image_ExProbe;

    void StartImage(size_t nameStart, size_t nameEnd);
    bool ScanNext(bool first);
    void Fail(int32_t line);
    // Fail for a picture whose bytes do not decode, naming it.
    void FailPicture(int32_t line);

    int32_t m_phase = kPhaseList;
    size_t m_cursor = 0;   // offset into the list data
    size_t m_listSize = 0; // bytes of list data
    std::string m_directory;
    SFile m_listFile;
    SFile m_imageFile;
    std::vector<plat::Texture*> m_d3dTextures;
    std::vector<std::unique_ptr<SGpObj_Texture>> m_packets;
};

// Registers 'IMG' with the engine's resource types and the device cache's texture lookup;
// called once at start-up before the resource manager's INIT (and by tests).
void InstallImageResource();

// The list buffer all image resources share (one loads at a time).
uint8_t* GetImageListBuffer();
