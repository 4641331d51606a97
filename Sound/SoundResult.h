#pragma once
// The Windows-style result codes of the DirectSound utility layer, its readers and the
// music channels: negative values are failures.
#include "Platform/PlatResult.h"

#include <cstdint>

using plat::CO_E_NOTINITIALIZED;
using plat::E_FAIL;
using plat::E_INVALIDARG;
using plat::E_NOINTERFACE;
using plat::E_NOTIMPL;
using plat::E_OUTOFMEMORY;
using plat::E_UNEXPECTED;
using plat::HRESULT;
using plat::S_FALSE;
using plat::S_OK;

inline constexpr HRESULT DS_NO_VIRTUALIZATION = 0x0878000A;

inline constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}
inline constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
