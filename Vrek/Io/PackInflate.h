#pragma once
// The DEFLATE decompressor of packed files.
#include <cstdint>

// Inflates the raw DEFLATE stream in the srcLen bytes at src into dst, which holds dstLen
// bytes. Stored, fixed-Huffman and dynamic-Huffman blocks are read; decoding ends after
// the block with BFINAL set, so bytes after the stream are left alone. Returns the number
// of bytes written, or -1 when the stream is damaged, ends early or would write more than
// dstLen bytes. Never reads outside src nor writes outside dst.
int32_t PackDecompress(const void* src, uint32_t srcLen, void* dst, uint32_t dstLen);
