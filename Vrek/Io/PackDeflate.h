#pragma once
// The DEFLATE compressor of packed files.
#include <cstdint>

// Compresses srcLen bytes at level 1 to 9 into dst as one raw DEFLATE stream (RFC 1951,
// no zlib or gzip wrapper) of dynamic-Huffman blocks only. Returns the bytes written, or 0
// when the stream does not fit dstLen bytes or the level is outside 1..9 ("bad pack
// level"); a stream is never empty, so 0 is always a failure. Uses working storage of its
// own: one call at a time, main thread only.
uint32_t PackCompress(const void* src, void* dst, uint32_t srcLen, int32_t level, uint32_t dstLen);
