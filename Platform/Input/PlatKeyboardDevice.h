#pragma once
// The keyboard device both back ends share: it reads the shared key state. A back end
// may refuse steps through the hooks (the scripted one does, to test failures).
#include "Platform/Input/PlatInput.h"

#include <cstring>

namespace plat {

class KeyboardDevice : public DiDevice {
public:
    DiResult SetCooperativeLevel(void*, uint32_t flags) override {
        return OnCooperativeLevel(flags);
    }
    DiResult SetDataFormat(const DiDataFormat* format) override {
        if (!format || format->dataSize != c_dfDIKeyboard.dataSize) return DIERR_INVALIDPARAM;
        const DiResult r = OnDataFormat();
        if (r == DI_OK) m_formatSet = true;
        return r;
    }
    DiResult EnumObjects(DiEnumObjectsCallback callback, void*, uint32_t) override {
        return callback ? DI_OK : DIERR_INVALIDPARAM;
    }
    DiResult CreateEffect(const DiGuid&, const DiEffect*, DiEffectObject** out) override {
        if (out) *out = nullptr;
        return DIERR_UNSUPPORTED;
    }
    DiResult Acquire() override {
        if (!m_formatSet) return DIERR_INVALIDPARAM;
        const DiResult r = OnAcquire();
        m_acquired = r == DI_OK;
        return r;
    }
    DiResult Unacquire() override {
        m_acquired = false;
        return DI_OK;
    }
    DiResult Poll() override { return m_acquired ? DI_NOEFFECT : DIERR_NOTACQUIRED; }
    DiResult GetDeviceState(uint32_t size, void* data) override {
        if (!data || size != c_dfDIKeyboard.dataSize) return DIERR_INVALIDPARAM;
        if (const DiResult r = OnRead(); r != DI_OK) {
            m_acquired = false;
            return r;
        }
        if (!m_acquired) return DIERR_NOTACQUIRED;
        std::memcpy(data, InputKeyState(), c_dfDIKeyboard.dataSize);
        return DI_OK;
    }

protected:
    ~KeyboardDevice() override = default;
    virtual DiResult OnCooperativeLevel(uint32_t) { return DI_OK; }
    virtual DiResult OnDataFormat() { return DI_OK; }
    virtual DiResult OnAcquire() { return DI_OK; }
    // A read that fails this way also loses the acquisition.
    virtual DiResult OnRead() { return DI_OK; }

private:
    bool m_formatSet = false;
    bool m_acquired = false;
};

} // namespace plat
