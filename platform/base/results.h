// Result codes the game compares, at the values the original services gave them.
#pragma once
#include <cstdint>

using HResult = int32_t;

constexpr HResult DD_OK = 0;
// The literal exceeds int32_t's range, so the cast is needed; it gives -2147467259. The three
// GENERIC codes are equal and cannot be told apart by value.
constexpr HResult DDERR_GENERIC = static_cast<HResult>(0x80004005);
constexpr HResult DDERR_SURFACELOST = static_cast<HResult>(0x887601C2);
constexpr HResult DDERR_WASSTILLDRAWING = static_cast<HResult>(0x8876021C);
constexpr HResult DDERR_INVALIDRECT = static_cast<HResult>(0x88760096);
constexpr HResult DDERR_NOTLOCKED = static_cast<HResult>(0x887601E6);
constexpr HResult DSERR_BUFFERLOST = static_cast<HResult>(0x88780096);
constexpr HResult DSERR_GENERIC = static_cast<HResult>(0x80004005);
constexpr HResult DIERR_INPUTLOST = static_cast<HResult>(0x8007001E);
constexpr HResult DIERR_GENERIC = static_cast<HResult>(0x80004005);

// Failure codes have the top bit set and are therefore negative; DD_OK is 0 and passes.
inline bool Failed(HResult r) { return r < 0; }
