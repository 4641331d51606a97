#pragma once
// The Windows-style result codes every platform interface shares: negative values are
// failures. The numbers are the documented ones, as callers compare against them.
#include <cstdint>

namespace plat {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<int32_t>(0x80004001u);
// The object offers no interface of the kind asked for.
inline constexpr HRESULT E_NOINTERFACE = static_cast<int32_t>(0x80004002u);
inline constexpr HRESULT E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<int32_t>(0x80070057u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<int32_t>(0x8000FFFFu);
inline constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<int32_t>(0x800401F0u);

} // namespace plat
