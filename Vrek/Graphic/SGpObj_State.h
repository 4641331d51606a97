#pragma once
// Render-state packets: drawables whose Draw sets device state through the device cache,
// for the entries that follow them in list order. Packets own nothing; whoever made one
// keeps it alive until the list holding it has been executed.
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpObj.h"

class SGpObj_Cull : public SGpObj {
public:
    virtual void SetMode(uint32_t mode) { m_mode = mode; }
    void Draw() override;

protected:
    uint32_t m_mode = 0;
};

class SGpObj_Projection : public SGpObj {
public:
    virtual void Set(float width, float height, float distance) {
        m_params = {width, height, distance};
    }
    void Draw() override;

protected:
    GpProjParams m_params = {};
};

class SGpObj_Viewport : public SGpObj {
public:
    virtual void Set(float x, float y, float w, float h) { m_rect = {x, y, w, h}; }
    void Draw() override;

protected:
    GpViewRect m_rect = {};
};

class SGpObj_ClipRange : public SGpObj {
public:
    virtual void Set(float nearZ, float farZ) { m_range = {nearZ, farZ}; }
    virtual SVec2* Get() { return &m_range; }
    void Draw() override;

protected:
    SVec2 m_range = {0.0f, 0.0f};
};

class SGpObj_Matrix : public SGpObj {
public:
    virtual void SetMatrix(const float* m16) { m_matrix.FromFloats(m16); }
    virtual SMatrix* GetMatrix() { return &m_matrix; }

protected:
    SMatrix m_matrix = SMatrix::FromPreset(0);
};

class SGpObj_View : public SGpObj_Matrix {
public:
    void Draw() override;
};

class SGpObj_World : public SGpObj_Matrix {
public:
    void Draw() override;
};

// Three directional lights; only the parts given through a setter are applied, and once
// given they are applied by every Draw.
class SGpObj_Light : public SGpObj {
public:
    virtual void SetEnables(BitSet32 mask);
    virtual void SetDirectionV(int32_t i, const SVec4* v);
    virtual void SetDirection(int32_t i, float x, float y, float z);
    virtual void SetColorV(int32_t i, const SVec4* c);
    virtual void SetColor(int32_t i, float r, float g, float b);
    void Draw() override;

protected:
    friend class SGpObj_LightProbe;

    BitSet32 m_mask = 0;
    SVec4 m_directions[kGpLights] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    SVec4 m_colors[kGpLights] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    uint8_t m_maskChanged = 0;
    BitSet32 m_directionSet = 0;
    BitSet32 m_colorSet = 0;
};

// A packet of one colour (alpha 1.0 at start): SetColor writes red, green and blue and
// leaves alpha, SetColorV copies all four.
class SGpColorPacket : public SGpObj {
public:
    virtual void SetColorV(const SVec4* c) { m_color = *c; }
    virtual void SetColor(float r, float g, float b);

protected:
    SVec4 m_color = {0, 0, 0, 1};
};

class SGpObj_Ambient : public SGpColorPacket {
public:
    void Draw() override;
};

class SGpObj_Fog : public SGpObj {
public:
    virtual void SetEnable(uint8_t enable);
    virtual uint8_t GetEnable() { return m_enable; }
    virtual void SetColor(float r, float g, float b);
    virtual SVec4* GetColor() { return &m_color; }
    virtual void SetRange(float start, float end);
    virtual SVec2* GetRange() { return &m_range; }
    void Draw() override;

protected:
    uint8_t m_enable = 0;
    SVec4 m_color = {0, 0, 0, 1};
    SVec2 m_range = {0, 0};
    uint8_t m_enableSet = 0, m_colorSet = 0, m_rangeSet = 0;
};

class SGpObj_Depth : public SGpObj {
public:
    void Draw() override;
    uint32_t mode = 0; // written by the owner
};

class SGpObj_Blend : public SGpObj {
public:
    virtual void SetMode(uint32_t mode) { m_mode = mode; }
    virtual void SetFactor(float factor) { m_factor = factor; }
    uint32_t GetMode() const { return m_mode; }
    float GetFactor() const { return m_factor; }
    void Draw() override;

protected:
    uint32_t m_mode = 0;
    float m_factor = 0.0f;
};

// A negative function or reference keeps the one currently cached.
class SGpObj_AlphaTest : public SGpObj {
public:
    virtual void SetFunction(int32_t function) { m_function = function; }
    virtual void SetReference(float reference) { m_reference = reference; }
    int32_t GetFunction() const { return m_function; }
    float GetReference() const { return m_reference; }
    void Draw() override;

protected:
    int32_t m_function = -1;
    float m_reference = -1.0f;
};

class SGpObj_Clear : public SGpObj {
public:
    void Draw() override;
    uint32_t mode = 0; // written by the owner
};

class SGpTexFactor : public SGpColorPacket {
public:
    void Draw() override;
};

// The slots of a state set by the packet that stands in them. Any packet may stand in any
// slot; the default state set and the game's sets keep to these, and code that enters a
// set's packet again to put its state back finds it by them. 8 and 14 are used by none.
enum GpStateSlot : int32_t {
    kGpSlotCull = 0,
    kGpSlotProjection = 1,
    kGpSlotViewport = 2,
    kGpSlotClipRange = 3,
    kGpSlotView = 4,
    kGpSlotLight = 5,
    kGpSlotAmbient = 6,
    kGpSlotMaterial = 7,
    kGpSlotFog = 9,
    kGpSlotDepth = 10,
    kGpSlotClear = 11,
    kGpSlotBlend = 12,
    kGpSlotAlphaTest = 13,
};

// Up to 15 packets entered as one; Draw applies the non-null ones in slot order
// (GpStateSlot). The set owns none of them.
class SGpObj_StateSet : public SGpObj {
public:
    static constexpr int32_t kSlots = 15;
    // Slots outside 0-14 are ignored (set) or null (get).
    virtual void SetPacket(int32_t i, SGpObj* packet);
    virtual SGpObj* GetPacket(int32_t i);
    void Draw() override;

protected:
    SGpObj* m_packets[kSlots] = {};
};

// Static packet arrays, built before main: packet i of each selects value i.
extern SGpObj_AlphaTest GpAlphaTestPackets[7]; // function i, reference -1 (cached one)
extern SGpObj_Blend GpBlendPackets[8];         // mode i, factor 0.5
extern SGpObj_World GpWorldPresetPackets[7];   // matrix preset i
extern SGpObj_Clear GpClearPackets[2];         // mode i (1 clears the depth buffer)
extern SGpObj_Depth GpDepthPackets[7];         // depth mode i
