/*
 * Builds a QR symbol from text and draws it as shaded squares. QRDraw::SetText joins the address
 * and calls QrEncoder::Encode, which packs the text into mode segments, picks a version, pads the
 * data, adds check codewords in Interleave and lays everything out in BuildMatrix. HandleDraw then
 * turns the finished modules into quads. The stages hand data on through the encoder's own
 * buffers, so their order is fixed. Modules are indexed [x][y], column first, and hold flag bits
 * during the build that are reduced to 0 or 1 at its end.
 */
#include "Game/Screen/QRDraw.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Screen/QuadWriters.h"

#include <cstring>

// ---------------------------------------------------------------------------------------
// Tables of the symbology.

namespace {

// clang-format off
// One record a version: the version, its total codewords, its data codewords at L, M, Q, H,
// the count of its alignment coordinates other than 6 and six slots for them; then the first
// block group at L, M, Q, H and the second (zero where there is none), each {blocks,
// codewords a block, data codewords a block}.
constexpr int32_t QrVersionInfo[41][37] = {
    {},
    {1, 26,  19, 16, 13, 9,  0, 0, 0, 0, 0, 0, 0,
     1, 26, 19,   1, 26, 16,   1, 26, 13,   1, 26, 9,
     0, 0, 0,   0, 0, 0,   0, 0, 0,   0, 0, 0},
    {2, 44,  34, 28, 22, 16,  1, 18, 0, 0, 0, 0, 0,
     1, 44, 34,   1, 44, 28,   1, 44, 22,   1, 44, 16,
     0, 0, 0,   0, 0, 0,   0, 0, 0,   0, 0, 0},
    {3, 70,  55, 44, 34, 26,  1, 22, 0, 0, 0, 0, 0,
     1, 70, 55,   1, 70, 44,   2, 35, 17,   2, 35, 13,
     0, 0, 0,   0, 0, 0,   0, 0, 0,   0, 0, 0},
    {4, 100,  80, 64, 48, 36,  1, 26, 0, 0, 0, 0, 0,
     1, 100, 80,   2, 50, 32,   2, 50, 24,   4, 25, 9,
     0, 0, 0,   0, 0, 0,   0, 0, 0,   0, 0, 0},
    {5, 134,  108, 86, 62, 46,  1, 30, 0, 0, 0, 0, 0,
     1, 134, 108,   2, 67, 43,   2, 33, 15,   2, 33, 11,
     0, 0, 0,   0, 0, 0,   2, 34, 16,   2, 34, 12},
    {6, 172,  136, 108, 76, 60,  1, 34, 0, 0, 0, 0, 0,
     2, 86, 68,   4, 43, 27,   4, 43, 19,   4, 43, 15,
     0, 0, 0,   0, 0, 0,   0, 0, 0,   0, 0, 0},
    {7, 196,  156, 124, 88, 66,  2, 22, 38, 0, 0, 0, 0,
     2, 98, 78,   4, 49, 31,   2, 32, 14,   4, 39, 13,
     0, 0, 0,   0, 0, 0,   4, 33, 15,   1, 40, 14},
    {8, 242,  194, 154, 110, 86,  2, 24, 42, 0, 0, 0, 0,
     2, 121, 97,   2, 60, 38,   4, 40, 18,   4, 40, 14,
     0, 0, 0,   2, 61, 39,   2, 41, 19,   2, 41, 15},
    {9, 292,  232, 182, 132, 100,  2, 26, 46, 0, 0, 0, 0,
     2, 146, 116,   3, 58, 36,   4, 36, 16,   4, 36, 12,
     0, 0, 0,   2, 59, 37,   4, 37, 17,   4, 37, 13},
    {10, 346,  274, 216, 154, 122,  2, 28, 50, 0, 0, 0, 0,
     2, 86, 68,   4, 69, 43,   6, 43, 19,   6, 43, 15,
     2, 87, 69,   1, 70, 44,   2, 44, 20,   2, 44, 16},
    {11, 404,  324, 254, 180, 140,  2, 30, 54, 0, 0, 0, 0,
     4, 101, 81,   1, 80, 50,   4, 50, 22,   3, 36, 12,
     0, 0, 0,   4, 81, 51,   4, 51, 23,   8, 37, 13},
    {12, 466,  370, 290, 206, 158,  2, 32, 58, 0, 0, 0, 0,
     2, 116, 92,   6, 58, 36,   4, 46, 20,   7, 42, 14,
     2, 117, 93,   2, 59, 37,   6, 47, 21,   4, 43, 15},
    {13, 532,  428, 334, 244, 180,  2, 34, 62, 0, 0, 0, 0,
     4, 133, 107,   8, 59, 37,   8, 44, 20,   12, 33, 11,
     0, 0, 0,   1, 60, 38,   4, 45, 21,   4, 34, 12},
    {14, 581,  461, 365, 261, 197,  3, 26, 46, 66, 0, 0, 0,
     3, 145, 115,   4, 64, 40,   11, 36, 16,   11, 36, 12,
     1, 146, 116,   5, 65, 41,   5, 37, 17,   5, 37, 13},
    {15, 655,  523, 415, 295, 223,  3, 26, 48, 70, 0, 0, 0,
     5, 109, 87,   5, 65, 41,   5, 54, 24,   11, 36, 12,
     1, 110, 88,   5, 66, 42,   7, 55, 25,   7, 37, 13},
    {16, 733,  589, 453, 325, 253,  3, 26, 50, 74, 0, 0, 0,
     5, 122, 98,   7, 73, 45,   15, 43, 19,   3, 45, 15,
     1, 123, 99,   3, 74, 46,   2, 44, 20,   13, 46, 16},
    {17, 815,  647, 507, 367, 283,  3, 30, 54, 78, 0, 0, 0,
     1, 135, 107,   10, 74, 46,   1, 50, 22,   2, 42, 14,
     5, 136, 108,   1, 75, 47,   15, 51, 23,   17, 43, 15},
    {18, 901,  721, 563, 397, 313,  3, 30, 56, 82, 0, 0, 0,
     5, 150, 120,   9, 69, 43,   17, 50, 22,   2, 42, 14,
     1, 151, 121,   4, 70, 44,   1, 51, 23,   19, 43, 15},
    {19, 991,  795, 627, 445, 341,  3, 30, 58, 86, 0, 0, 0,
     3, 141, 113,   3, 70, 44,   17, 47, 21,   9, 39, 13,
     4, 142, 114,   11, 71, 45,   4, 48, 22,   16, 40, 14},
    {20, 1085,  861, 669, 485, 385,  3, 34, 62, 90, 0, 0, 0,
     3, 135, 107,   3, 67, 41,   15, 54, 24,   15, 43, 15,
     5, 136, 108,   13, 68, 42,   5, 55, 25,   10, 44, 16},
    {21, 1156,  932, 714, 512, 406,  4, 28, 50, 72, 94, 0, 0,
     4, 144, 116,   17, 68, 42,   17, 50, 22,   19, 46, 16,
     4, 145, 117,   0, 0, 0,   6, 51, 23,   6, 47, 17},
    {22, 1258,  1006, 782, 568, 442,  4, 26, 50, 74, 98, 0, 0,
     2, 139, 111,   17, 74, 46,   7, 54, 24,   34, 37, 13,
     7, 140, 112,   0, 0, 0,   16, 55, 25,   0, 0, 0},
    {23, 1364,  1094, 860, 614, 464,  4, 30, 54, 78, 102, 0, 0,
     4, 151, 121,   4, 75, 47,   11, 54, 24,   16, 45, 15,
     5, 152, 122,   14, 76, 48,   14, 55, 25,   14, 46, 16},
    {24, 1474,  1174, 914, 664, 514,  4, 28, 54, 80, 106, 0, 0,
     6, 147, 117,   6, 73, 45,   11, 54, 24,   30, 46, 16,
     4, 148, 118,   14, 74, 46,   16, 55, 25,   2, 47, 17},
    {25, 1588,  1276, 1000, 718, 538,  4, 32, 58, 84, 110, 0, 0,
     8, 132, 106,   8, 75, 47,   7, 54, 24,   22, 45, 15,
     4, 133, 107,   13, 76, 48,   22, 55, 25,   13, 46, 16},
    {26, 1706,  1370, 1062, 754, 596,  4, 30, 58, 86, 114, 0, 0,
     10, 142, 114,   19, 74, 46,   28, 50, 22,   33, 46, 16,
     2, 143, 115,   4, 75, 47,   6, 51, 23,   4, 47, 17},
    {27, 1828,  1468, 1128, 808, 628,  4, 34, 62, 90, 118, 0, 0,
     8, 152, 122,   22, 73, 45,   8, 53, 23,   12, 45, 15,
     4, 153, 123,   3, 74, 46,   26, 54, 24,   28, 46, 16},
    {28, 1921,  1531, 1193, 871, 661,  5, 26, 50, 74, 98, 122, 0,
     3, 147, 117,   3, 73, 45,   4, 54, 24,   11, 45, 15,
     10, 148, 118,   23, 74, 46,   31, 55, 25,   31, 46, 16},
    {29, 2051,  1631, 1267, 911, 701,  5, 30, 54, 78, 102, 126, 0,
     7, 146, 116,   21, 73, 45,   1, 53, 23,   19, 45, 15,
     7, 147, 117,   7, 74, 46,   37, 54, 24,   26, 46, 16},
    {30, 2185,  1735, 1373, 985, 745,  5, 26, 52, 78, 104, 130, 0,
     5, 145, 115,   19, 75, 47,   15, 54, 24,   23, 45, 15,
     10, 146, 116,   10, 76, 48,   25, 55, 25,   25, 46, 16},
    {31, 2323,  1843, 1455, 1033, 793,  5, 30, 56, 82, 108, 134, 0,
     13, 145, 115,   2, 74, 46,   42, 54, 24,   23, 45, 15,
     3, 146, 116,   29, 75, 47,   1, 55, 25,   28, 46, 16},
    {32, 2465,  1955, 1541, 1115, 845,  5, 34, 60, 86, 112, 138, 0,
     17, 145, 115,   10, 74, 46,   10, 54, 24,   19, 45, 15,
     0, 0, 0,   23, 75, 47,   35, 55, 25,   35, 46, 16},
    {33, 2611,  2071, 1631, 1171, 901,  5, 30, 58, 86, 114, 142, 0,
     17, 145, 115,   14, 74, 46,   29, 54, 24,   11, 45, 15,
     1, 146, 116,   21, 75, 47,   19, 55, 25,   46, 46, 16},
    {34, 2761,  2191, 1725, 1231, 961,  5, 34, 62, 90, 118, 146, 0,
     13, 145, 115,   14, 74, 46,   44, 54, 24,   59, 46, 16,
     6, 146, 116,   23, 75, 47,   7, 55, 25,   1, 47, 17},
    {35, 2876,  2306, 1812, 1286, 986,  6, 30, 54, 78, 102, 126, 150,
     12, 151, 121,   12, 75, 47,   39, 54, 24,   22, 45, 15,
     7, 152, 122,   26, 76, 48,   14, 55, 25,   41, 46, 16},
    {36, 3034,  2434, 1914, 1354, 1054,  6, 24, 50, 76, 102, 128, 154,
     6, 151, 121,   6, 75, 47,   46, 54, 24,   2, 45, 15,
     14, 152, 122,   34, 76, 48,   10, 55, 25,   64, 46, 16},
    {37, 3196,  2566, 1992, 1426, 1096,  6, 28, 54, 80, 106, 132, 158,
     17, 152, 122,   29, 74, 46,   49, 54, 24,   24, 45, 15,
     4, 153, 123,   14, 75, 47,   10, 55, 25,   46, 46, 16},
    {38, 3362,  2702, 2102, 1502, 1142,  6, 32, 58, 84, 110, 136, 162,
     4, 152, 122,   13, 74, 46,   48, 54, 24,   42, 45, 15,
     18, 153, 123,   32, 75, 47,   14, 55, 25,   32, 46, 16},
    {39, 3532,  2812, 2216, 1582, 1222,  6, 26, 54, 82, 110, 138, 166,
     20, 147, 117,   40, 75, 47,   43, 54, 24,   10, 45, 15,
     4, 148, 118,   7, 76, 48,   22, 55, 25,   67, 46, 16},
    {40, 3706,  2956, 2334, 1666, 1276,  6, 30, 58, 86, 114, 142, 170,
     19, 148, 118,   18, 75, 47,   34, 54, 24,   20, 45, 15,
     6, 149, 119,   31, 76, 48,   34, 55, 25,   61, 46, 16},
};
// clang-format on

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1: powers of alpha (alpha^255 = 1) and logarithms.
// clang-format off
constexpr uint8_t kQrExp[256] = {
    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1D, 0x3A, 0x74, 0xE8, 0xCD, 0x87, 0x13, 0x26,
    0x4C, 0x98, 0x2D, 0x5A, 0xB4, 0x75, 0xEA, 0xC9, 0x8F, 0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0,
    0x9D, 0x27, 0x4E, 0x9C, 0x25, 0x4A, 0x94, 0x35, 0x6A, 0xD4, 0xB5, 0x77, 0xEE, 0xC1, 0x9F, 0x23,
    0x46, 0x8C, 0x05, 0x0A, 0x14, 0x28, 0x50, 0xA0, 0x5D, 0xBA, 0x69, 0xD2, 0xB9, 0x6F, 0xDE, 0xA1,
    0x5F, 0xBE, 0x61, 0xC2, 0x99, 0x2F, 0x5E, 0xBC, 0x65, 0xCA, 0x89, 0x0F, 0x1E, 0x3C, 0x78, 0xF0,
    0xFD, 0xE7, 0xD3, 0xBB, 0x6B, 0xD6, 0xB1, 0x7F, 0xFE, 0xE1, 0xDF, 0xA3, 0x5B, 0xB6, 0x71, 0xE2,
    0xD9, 0xAF, 0x43, 0x86, 0x11, 0x22, 0x44, 0x88, 0x0D, 0x1A, 0x34, 0x68, 0xD0, 0xBD, 0x67, 0xCE,
    0x81, 0x1F, 0x3E, 0x7C, 0xF8, 0xED, 0xC7, 0x93, 0x3B, 0x76, 0xEC, 0xC5, 0x97, 0x33, 0x66, 0xCC,
    0x85, 0x17, 0x2E, 0x5C, 0xB8, 0x6D, 0xDA, 0xA9, 0x4F, 0x9E, 0x21, 0x42, 0x84, 0x15, 0x2A, 0x54,
    0xA8, 0x4D, 0x9A, 0x29, 0x52, 0xA4, 0x55, 0xAA, 0x49, 0x92, 0x39, 0x72, 0xE4, 0xD5, 0xB7, 0x73,
    0xE6, 0xD1, 0xBF, 0x63, 0xC6, 0x91, 0x3F, 0x7E, 0xFC, 0xE5, 0xD7, 0xB3, 0x7B, 0xF6, 0xF1, 0xFF,
    0xE3, 0xDB, 0xAB, 0x4B, 0x96, 0x31, 0x62, 0xC4, 0x95, 0x37, 0x6E, 0xDC, 0xA5, 0x57, 0xAE, 0x41,
    0x82, 0x19, 0x32, 0x64, 0xC8, 0x8D, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xDD, 0xA7, 0x53, 0xA6,
    0x51, 0xA2, 0x59, 0xB2, 0x79, 0xF2, 0xF9, 0xEF, 0xC3, 0x9B, 0x2B, 0x56, 0xAC, 0x45, 0x8A, 0x09,
    0x12, 0x24, 0x48, 0x90, 0x3D, 0x7A, 0xF4, 0xF5, 0xF7, 0xF3, 0xFB, 0xEB, 0xCB, 0x8B, 0x0B, 0x16,
    0x2C, 0x58, 0xB0, 0x7D, 0xFA, 0xE9, 0xCF, 0x83, 0x1B, 0x36, 0x6C, 0xD8, 0xAD, 0x47, 0x8E, 0x01,
};
// Inverse of kQrExp for 1 to 255. Zero has no logarithm, so entry 0 must not be used; ComputeEcc
// skips zero bytes before it looks here.
constexpr uint8_t kQrLog[256] = {
    0x00, 0x00, 0x01, 0x19, 0x02, 0x32, 0x1A, 0xC6, 0x03, 0xDF, 0x33, 0xEE, 0x1B, 0x68, 0xC7, 0x4B,
    0x04, 0x64, 0xE0, 0x0E, 0x34, 0x8D, 0xEF, 0x81, 0x1C, 0xC1, 0x69, 0xF8, 0xC8, 0x08, 0x4C, 0x71,
    0x05, 0x8A, 0x65, 0x2F, 0xE1, 0x24, 0x0F, 0x21, 0x35, 0x93, 0x8E, 0xDA, 0xF0, 0x12, 0x82, 0x45,
    0x1D, 0xB5, 0xC2, 0x7D, 0x6A, 0x27, 0xF9, 0xB9, 0xC9, 0x9A, 0x09, 0x78, 0x4D, 0xE4, 0x72, 0xA6,
    0x06, 0xBF, 0x8B, 0x62, 0x66, 0xDD, 0x30, 0xFD, 0xE2, 0x98, 0x25, 0xB3, 0x10, 0x91, 0x22, 0x88,
    0x36, 0xD0, 0x94, 0xCE, 0x8F, 0x96, 0xDB, 0xBD, 0xF1, 0xD2, 0x13, 0x5C, 0x83, 0x38, 0x46, 0x40,
    0x1E, 0x42, 0xB6, 0xA3, 0xC3, 0x48, 0x7E, 0x6E, 0x6B, 0x3A, 0x28, 0x54, 0xFA, 0x85, 0xBA, 0x3D,
    0xCA, 0x5E, 0x9B, 0x9F, 0x0A, 0x15, 0x79, 0x2B, 0x4E, 0xD4, 0xE5, 0xAC, 0x73, 0xF3, 0xA7, 0x57,
    0x07, 0x70, 0xC0, 0xF7, 0x8C, 0x80, 0x63, 0x0D, 0x67, 0x4A, 0xDE, 0xED, 0x31, 0xC5, 0xFE, 0x18,
    0xE3, 0xA5, 0x99, 0x77, 0x26, 0xB8, 0xB4, 0x7C, 0x11, 0x44, 0x92, 0xD9, 0x23, 0x20, 0x89, 0x2E,
    0x37, 0x3F, 0xD1, 0x5B, 0x95, 0xBC, 0xCF, 0xCD, 0x90, 0x87, 0x97, 0xB2, 0xDC, 0xFC, 0xBE, 0x61,
    0xF2, 0x56, 0xD3, 0xAB, 0x14, 0x2A, 0x5D, 0x9E, 0x84, 0x3C, 0x39, 0x53, 0x47, 0x6D, 0x41, 0xA2,
    0x1F, 0x2D, 0x43, 0xD8, 0xB7, 0x7B, 0xA4, 0x76, 0xC4, 0x17, 0x49, 0xEC, 0x7F, 0x0C, 0x6F, 0xF6,
    0x6C, 0xA1, 0x3B, 0x52, 0x29, 0x9D, 0x55, 0xAA, 0xFB, 0x60, 0x86, 0xB1, 0xBB, 0xCC, 0x3E, 0x5A,
    0xCB, 0x59, 0x5F, 0xB0, 0x9C, 0xA9, 0xA0, 0x51, 0x0B, 0xF5, 0x16, 0xEB, 0x7A, 0x75, 0x2C, 0xD7,
    0x4F, 0xAE, 0xD5, 0xE9, 0xE6, 0xE7, 0xAD, 0xE8, 0x74, 0xD6, 0xF4, 0xEA, 0xA8, 0x50, 0x58, 0xAF,
};
// clang-format on

// The generator polynomials, products of (x - alpha^i) for i = 0 to r - 1.
constexpr uint8_t kQrGen7[7] = {87, 229, 146, 149, 238, 102, 21};
constexpr uint8_t kQrGen10[10] = {251, 67, 46, 61, 118, 70, 64, 94, 32, 45};
constexpr uint8_t kQrGen13[13] = {74, 152, 176, 100, 86, 100, 106, 104, 130, 218, 206, 140, 78};
constexpr uint8_t kQrGen15[15] = {8, 183, 61, 91, 202, 37, 51, 58, 58, 237, 140, 124, 5, 99, 105};
constexpr uint8_t kQrGen16[16] = {120, 104, 107, 109, 102, 161, 76,  3,
                                  91,  191, 147, 169, 182, 194, 225, 120};
constexpr uint8_t kQrGen17[17] = {43,  139, 206, 78,  43, 239, 123, 206, 214,
                                  147, 24,  99,  150, 39, 243, 163, 136};
constexpr uint8_t kQrGen18[18] = {215, 234, 158, 94,  184, 97, 118, 170, 79,
                                  187, 152, 148, 252, 179, 5,  98,  96,  153};
constexpr uint8_t kQrGen20[20] = {17,  60,  79, 50,  61,  163, 26,  187, 202, 180,
                                  221, 225, 83, 239, 156, 164, 212, 212, 188, 190};
constexpr uint8_t kQrGen22[22] = {210, 171, 247, 242, 93, 230, 14,  109, 221, 53,  200,
                                  74,  8,   172, 98,  80, 219, 134, 160, 105, 165, 231};
constexpr uint8_t kQrGen24[24] = {229, 121, 135, 48,  211, 117, 251, 126, 159, 180, 169, 152,
                                  192, 226, 228, 218, 111, 0,   117, 232, 87,  96,  227, 21};
constexpr uint8_t kQrGen26[26] = {173, 125, 158, 2,   103, 182, 118, 17, 145, 201, 111, 28,  165,
                                  53,  161, 21,  245, 142, 13,  102, 48, 227, 153, 145, 218, 70};
constexpr uint8_t kQrGen28[28] = {168, 223, 200, 104, 224, 234, 108, 180, 110, 190,
                                  195, 147, 205, 27,  232, 201, 21,  43,  245, 87,
                                  42,  195, 212, 119, 242, 37,  9,   123};
constexpr uint8_t kQrGen30[30] = {41,  173, 145, 152, 216, 31,  179, 182, 50,  48,
                                  110, 86,  239, 96,  222, 125, 42,  173, 226, 193,
                                  224, 130, 156, 37,  251, 216, 238, 40,  192, 180};

// Generator polynomials by error-correction codewords per block: the exponents of the
// coefficients after the leading one, highest degree first.
constexpr const uint8_t* kQrGenerators[31] = {
    nullptr,  nullptr,  nullptr,  nullptr, nullptr,  nullptr,  nullptr,  kQrGen7,
    nullptr,  nullptr,  kQrGen10, nullptr, nullptr,  kQrGen13, nullptr,  kQrGen15,
    kQrGen16, kQrGen17, kQrGen18, nullptr, kQrGen20, nullptr,  kQrGen22, nullptr,
    kQrGen24, nullptr,  kQrGen26, nullptr, kQrGen28, nullptr,  kQrGen30,
};

// Fields of a version record.
constexpr int32_t kInfoTotal = 1, kInfoData = 2, kInfoAlignCount = 6, kInfoAlign = 7,
                  kInfoGroup1 = 13, kInfoGroup2 = 25;

// Per version group (versions 1-9, 10-26, 27-40).
struct QrGroupTable {
    // Widths of the character count that PutSegment writes after the mode indicator. The index is
    // the mode's own value, which leaves unused slots of 0 in between.
    int32_t countWidth[9]; // by mode indicator
    // Run lengths at which SegmentEnd leaves a segment: that many digits end an alphanumeric one,
    // that many alphanumerics or digits a byte one. A new segment costs a header, so shorter runs
    // stay where they are.
    int32_t alnumDigitRun, byteAlnumRun, byteDigitRun;
    // How many characters ChooseMode looks at. Each window must stay shorter than the run that
    // would end the chosen mode: a new segment then takes at least one character, and the loop in
    // EncodeSegments moves on.
    int32_t alnumByteWindow, digitByteWindow, digitAlnumWindow;
};
constexpr QrGroupTable kQrGroups[3] = {
    {{0, 10, 9, 0, 8, 0, 0, 0, 8}, 13, 11, 6, 6, 4, 7},
    {{0, 12, 11, 0, 16, 0, 0, 0, 10}, 15, 15, 8, 7, 4, 8},
    {{0, 14, 13, 0, 16, 0, 0, 0, 12}, 17, 16, 9, 8, 5, 9},
};

// Rows of bits, the leftmost module in the highest bit.
constexpr uint8_t kFinder[7] = {0x7F, 0x41, 0x5D, 0x5D, 0x5D, 0x41, 0x7F};
constexpr uint8_t kAlignment[5] = {0x1F, 0x11, 0x15, 0x11, 0x1F};

// Level indicators of L, M, Q, H in the format word.
constexpr uint32_t kLevelBits[4] = {1, 0, 3, 2};

// A character's position is its value: '0' is 0, 'A' is 10, the space 36 and ':' 44. Lower-case
// letters are absent, so they need byte mode.
constexpr char kAlphanumerics[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// i is the row and j the column, so a caller with [x][y] coordinates passes y first. True means
// the data bit there is inverted. For mask 5 at row 2, column 3 the product is 6, 6 % 2 + 6 % 3 is
// 0, and the bit is inverted. The default branch serves mask 7.
bool MaskCondition(int32_t mask, int32_t i, int32_t j) {
    switch (mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
        return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    }
}

// The remainder of word divided by generator, both as polynomials over GF(2); top is the
// degree of word's highest possible term, genDegree that of the generator.
uint32_t BchRemainder(uint32_t word, int32_t top, uint32_t generator, int32_t genDegree) {
    // Each set bit, from the top down, is cancelled by the generator shifted under it; subtraction
    // over GF(2) is xor. What is left below genDegree is the remainder. For 0x2000 and generator
    // 0x537, bits 13 and 11 are cancelled in turn and 0x3D6 remains.
    for (int32_t i = top; i >= genDegree; --i)
        if (word & (1u << i)) word ^= generator << (i - genDegree);
    return word;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Encoder.

int32_t QrEncoder::DataCodewords(int32_t version, int32_t level) {
    // Row 0 of the table is empty so that a version can index it directly. version must be 1 to
    // 40, and level 0 to 3 stands for L, M, Q, H.
    return QrVersionInfo[version][kInfoData + level];
}

int32_t QrEncoder::VersionGroup(int32_t version) {
    // Versions of one group share their character-count widths, so one bit stream serves the whole
    // group.
    return version < 10 ? 0 : version < 27 ? 1 : 2;
}

uint32_t QrEncoder::VersionWord(int32_t version) {
    // Six version bits are followed by twelve check bits: version 7 gives 0x7000 joined with the
    // remainder 0xC94.
    const uint32_t data = uint32_t(version) << 12;
    return data | BchRemainder(data, 17, 0x1F25, 12);
}

int32_t QrEncoder::AlphanumericValue(uint8_t c) {
    // strchr also matches the terminating zero and would give 45 for it, which is outside the
    // alphabet.
    if (c == 0) return -1;
    const char* at = std::strchr(kAlphanumerics, char(c));
    return at ? int32_t(at - kAlphanumerics) : -1;
}

// Tells whether a Shift-JIS double-byte character from the ranges 0x8140 to 0x9FFC or 0xE040 to
// 0xEBBF starts at p. The last lead byte of each range has its own limit for the second byte. With
// fewer than two bytes left the answer is false, so p[1] is not read past the text.
bool QrEncoder::IsKanji(const uint8_t* p, int32_t left) {
    if (left < 2) return false;
    const uint8_t a = p[0], b = p[1];
    if (!((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xEB)) || b < 0x40) return false;
    if (a == 0x9F) return b <= 0xFC;
    if (a == 0xEB) return b <= 0xBF;
    return true;
}

int32_t QrEncoder::KanjiValue(const uint8_t* p) {
    // Closes the gap between the two ranges and packs the pair into 13 bits. 0x8260 less 0x8140 is
    // 0x0120, which gives 1 x 0xC0 + 0x20 = 224; the top pair 0xEBBF gives 0x2A x 0xC0 + 0x7F =
    // 8191, the largest 13-bit number. The pair must have passed IsKanji.
    const int32_t w = p[0] * 256 + p[1];
    const int32_t d = w >= 0x8140 && w <= 0x9FFC ? w - 0x8140 : w - 0xC140;
    return (d >> 8) * 0xC0 + (d & 0xFF);
}

int32_t QrEncoder::CountRun(const uint8_t* text, int32_t length, int32_t pos, bool digitsOnly) {
    int32_t n = 0;
    while (pos + n < length &&
           (digitsOnly ? IsNumeric(text[pos + n]) : IsAlphanumeric(text[pos + n])))
        ++n;
    return n;
}

// Picks the mode of a segment starting at pos, which must lie inside the text because p[0] is
// read. In versions 1 to 9, "12345A" has no byte-only character in its first four but a letter
// within seven, so it becomes alphanumeric; "ABc" has the c within six and goes to byte mode.
QrEncoder::Mode QrEncoder::ChooseMode(int32_t group, const uint8_t* text, int32_t length,
                                      int32_t pos) {
    const QrGroupTable& g = kQrGroups[group];
    const int32_t n = length - pos;
    const uint8_t* p = text + pos;
    auto anyNonAlnum = [&](int32_t window) {
        for (int32_t i = 0; i < window && i < n; ++i)
            if (!IsAlphanumeric(p[i])) return true;
        return false;
    };
    if (IsKanji(p, n)) return kKanji;
    if (!IsAlphanumeric(p[0])) return kByte;
    if (!IsNumeric(p[0])) return anyNonAlnum(g.alnumByteWindow) ? kByte : kAlphanumeric;
    if (anyNonAlnum(g.digitByteWindow)) return kByte;
    for (int32_t i = 0; i < g.digitAlnumWindow && i < n; ++i)
        if (IsAlphanumeric(p[i]) && !IsNumeric(p[i])) return kAlphanumeric;
    return kNumeric;
}

// Returns the index just past the segment: the scan stops where the mode no longer fits or where a
// denser one has a long enough run. In byte mode of versions 1 to 9, six digits or eleven
// alphanumerics in a row end it. A double-byte character ends any mode but kanji, as ChooseMode
// would give it a segment of its own.
int32_t QrEncoder::SegmentEnd(Mode mode, int32_t group, const uint8_t* text, int32_t length,
                              int32_t start) const {
    const QrGroupTable& g = kQrGroups[group];
    int32_t i = start;
    if (mode == kKanji) {
        while (IsKanji(text + i, length - i))
            i += 2;
        return i;
    }
    for (; i < length; ++i) {
        if (IsKanji(text + i, length - i)) break;
        if (mode == kNumeric && !IsNumeric(text[i])) break;
        if (mode == kAlphanumeric &&
            (!IsAlphanumeric(text[i]) || CountRun(text, length, i, true) >= g.alnumDigitRun))
            break;
        if (mode == kByte && (CountRun(text, length, i, true) >= g.byteDigitRun ||
                              CountRun(text, length, i, false) >= g.byteAlnumRun))
            break;
    }
    return i;
}

// Writes the low n bits of value, highest first, and returns the new position. A negative position
// or a lack of room gives -1, and -1 passed back in stays -1, so one check at the end is enough.
// Bits are OR-ed in, so m_data must be zero beforehand. The four bits 1011 at position 6 set 0x02
// in byte 0 and 0xC0 in byte 1.
int32_t QrEncoder::PutBits(int32_t position, uint32_t value, int32_t n) {
    if (position < 0 || position + n > kMaxBits) return -1;
    for (int32_t i = 0; i < n; ++i, ++position)
        if ((value >> (n - 1 - i)) & 1u) m_data[position >> 3] |= uint8_t(0x80u >> (position & 7));
    return position;
}

void QrEncoder::PutSegment(Mode mode, int32_t group, const uint8_t* text, int32_t count) {
    auto put = [this](uint32_t value, int32_t n) { m_bitCount = PutBits(m_bitCount, value, n); };
    // count is in bytes, but the length field counts characters, and a kanji takes two bytes.
    const int32_t chars = mode == kKanji ? count / 2 : count;
    put(uint32_t(mode), 4);
    put(uint32_t(chars), kQrGroups[group].countWidth[mode]);
    int32_t i = 0;
    switch (mode) {
    case kNumeric:
        // Three digits fit in 10 bits, two in 7 and one in 4: "12345" goes out as 123 in 10 bits
        // and 45 in 7. The m_bitCount test stops the loop once the buffer has run out.
        for (; i + 3 <= count && m_bitCount >= 0; i += 3)
            put(uint32_t((text[i] - '0') * 100 + (text[i + 1] - '0') * 10 + (text[i + 2] - '0')),
                10);
        if (count - i == 2) put(uint32_t((text[i] - '0') * 10 + (text[i + 1] - '0')), 7);
        if (count - i == 1) put(uint32_t(text[i] - '0'), 4);
        break;
    case kAlphanumeric:
        // A pair is a two-digit number in base 45: "AB" is 10 x 45 + 11 = 461, in 11 bits. A
        // character left over takes 6.
        for (; i + 2 <= count && m_bitCount >= 0; i += 2)
            put(uint32_t(AlphanumericValue(text[i]) * 45 + AlphanumericValue(text[i + 1])), 11);
        if (count - i == 1) put(uint32_t(AlphanumericValue(text[i])), 6);
        break;
    case kByte:
        for (; i < count && m_bitCount >= 0; ++i)
            put(text[i], 8);
        break;
    case kKanji:
        for (; i + 2 <= count && m_bitCount >= 0; i += 2)
            put(uint32_t(KanjiValue(text + i)), 13);
        break;
    }
}

bool QrEncoder::EncodeSegments(int32_t group, const uint8_t* text, int32_t length) {
    // Each attempt starts from a cleared buffer, because an earlier one for another group may have
    // left bits that PutBits cannot clear.
    m_bitCount = 0;
    std::memset(m_data, 0, sizeof m_data);
    int32_t pos = 0;
    Mode mode = ChooseMode(group, text, length, 0);
    while (pos < length && m_bitCount >= 0) {
        const int32_t end = SegmentEnd(mode, group, text, length, pos);
        PutSegment(mode, group, text + pos, end - pos);
        pos = end;
        // Chosen only while text remains, as ChooseMode reads the character at pos.
        if (pos < length) mode = ChooseMode(group, text, length, pos);
    }
    return m_bitCount >= 0;
}

// Returns the smallest version, from the requested one's group upward, whose capacity holds the
// text, and leaves that group's bit stream in m_data; 0 when nothing fits. Each group is encoded
// anew because its count widths differ. Starting at the requested group lets Encode keep the
// requested version when a smaller one of that group would do, without encoding again.
int32_t QrEncoder::FindVersion(int32_t requested, const uint8_t* text, int32_t length) {
    static constexpr int32_t kFirst[3] = {1, 10, 27}, kLast[3] = {9, 26, 40};
    for (int32_t group = VersionGroup(requested); group < 3; ++group) {
        if (!EncodeSegments(group, text, length)) continue;
        const int32_t bytes = (m_bitCount + 7) / 8;
        for (int32_t v = kFirst[group]; v <= kLast[group]; ++v)
            if (bytes <= DataCodewords(v, m_level)) return v;
    }
    return 0;
}

// Returns 1 when the matrix is ready and 0 for arguments out of range, empty text or text that
// does not fit. Version 0 leaves the choice to the encoder; a given version is kept if the text
// fits and gives way to a larger one only with autoExtend. Mask -1 lets BuildMatrix choose. With a
// length below 1 the text must be zero-terminated and is measured here.
int32_t QrEncoder::Encode(int32_t level, int32_t version, bool autoExtend, int32_t mask,
                          const char* text, int32_t length) {
    if (level < 0 || level > 3 || version < 0 || version > 40 || mask < -1 || mask > 7 || !text)
        return 0;
    m_level = level;
    m_mask = mask;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    const int32_t n = length < 1 ? int32_t(std::strlen(text)) : length;
    if (n <= 0) return 0;
    const int32_t found = FindVersion(version, bytes, n);
    if (found == 0) return 0;
    int32_t v = version;
    if (version == 0 || found > version) {
        if (version != 0 && !autoExtend) return 0;
        v = found;
    }
    // Terminator, then pad codewords up to the capacity.
    const int32_t capacity = DataCodewords(v, level);
    const int32_t spare = capacity * 8 - m_bitCount;
    // The terminator is four zero bits, or fewer when less room is left. The buffer is already
    // zero there, so moving the count is enough.
    m_bitCount += spare < 4 ? spare : 4;
    // Padding starts at the next whole byte and alternates two fixed codewords. With 508 bits in a
    // 64-codeword symbol the terminator brings the count to 512, the first index is 64 and no
    // padding follows.
    for (int32_t i = (m_bitCount + 7) / 8, k = 0; i < capacity; ++i, ++k)
        m_data[i] = k % 2 == 0 ? 0xEC : 0x11;
    m_version = v;
    // Interleave needs the padded data and m_version, and BuildMatrix needs m_codewords and
    // m_size, so these steps cannot change places.
    Interleave();
    m_size = 4 * v + 17;
    BuildMatrix();
    return 1;
}

// Splits the data into blocks and takes one codeword from each block in turn, so damage to one
// spot is shared among blocks. Version 5 at level Q has two blocks of 15 data codewords and two of
// 16: places 0 to 59 hold the first 15 of each block, 60 and 61 the extra ones of the longer
// blocks, and the check codewords start at 62.
void QrEncoder::Interleave() {
    const int32_t* info = QrVersionInfo[m_version];
    const int32_t* first = info + kInfoGroup1 + 3 * m_level;
    const int32_t* second = info + kInfoGroup2 + 3 * m_level;
    // Both block groups of a record have the same number of check codewords, so the first group's
    // is used for all blocks.
    const int32_t g1 = first[0], d1 = first[2], ecc = first[1] - first[2];
    const int32_t blocks = g1 + second[0];
    const int32_t capacity = info[kInfoData + m_level];
    m_codewordCount = info[kInfoTotal];
    int32_t offset = 0;
    for (int32_t b = 0; b < blocks; ++b) {
        const int32_t d = b < g1 ? d1 : d1 + 1;
        // The result points into m_work, which the next call overwrites, so it is copied out
        // within this pass.
        const uint8_t* check = ComputeEcc(m_data + offset, d, ecc);
        for (int32_t j = 0; j < d1; ++j)
            m_codewords[j * blocks + b] = m_data[offset + j];
        if (b >= g1) m_codewords[d1 * blocks + (b - g1)] = m_data[offset + d1];
        for (int32_t j = 0; j < ecc; ++j)
            m_codewords[capacity + j * blocks + b] = check[j];
        offset += d;
    }
}

const uint8_t* QrEncoder::ComputeEcc(const uint8_t* data, int32_t dataCount, int32_t eccCount) {
    // eccCount must be one of the counts the table has a generator for; the other entries are
    // null.
    const uint8_t* gen = kQrGenerators[eccCount];
    std::memcpy(m_work, data, size_t(dataCount));
    std::memset(m_work + dataCount, 0, size_t(eccCount));
    // Long division of data x^ecc by the generator: each step cancels the leading term,
    // which leaves the remainder in the last eccCount places.
    for (int32_t i = 0; i < dataCount; ++i) {
        const uint8_t lead = m_work[i];
        // A zero lead has nothing to cancel, and its logarithm does not exist.
        if (lead == 0) continue;
        const int32_t scale = kQrLog[lead];
        // Multiplying by the lead means adding logarithms modulo 255: exponent 254 with scale 3
        // gives 2, and kQrExp[2] is 4. Writing starts at i + 1, because the leading term cancels
        // and is not read again.
        for (int32_t k = 0; k < eccCount; ++k)
            m_work[i + 1 + k] ^= kQrExp[(gen[k] + scale) % 255];
    }
    return m_work + dataCount;
}

void QrEncoder::SetFunction(int32_t x, int32_t y, bool dark) {
    // Replaces whatever the module held, so a later pattern wins over an earlier one. The
    // kFunction flag keeps codewords and masks off the module.
    m_modules[x][y] = uint8_t(kFunction | (dark ? kFunctionDark : 0));
}

void QrEncoder::PlacePattern(int32_t left, int32_t top, int32_t side, const uint8_t* rows) {
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            SetFunction(left + x, top + y, (rows[y] >> (side - 1 - x)) & 1);
}

// The order of the steps matters. An alignment pattern is skipped where its centre is already a
// function module, so the finders must come before it and the timing lines after: with the lines
// already there, the centres on row or column 6 would be skipped as well. The timing lines also
// overwrite the reserved format modules at (8, 6) and (6, 8).
void QrEncoder::PlaceFunctionPatterns() {
    const int32_t n = m_size;
    PlacePattern(0, 0, 7, kFinder);
    PlacePattern(n - 7, 0, 7, kFinder);
    PlacePattern(0, n - 7, 7, kFinder);
    for (int32_t i = 0; i < 8; ++i) {
        SetFunction(7, i, false);
        SetFunction(i, 7, false);
        SetFunction(n - 8, i, false);
        SetFunction(n - 8 + i, 7, false);
        SetFunction(i, n - 8, false);
        SetFunction(7, n - 8 + i, false);
    }
    // Reserves the format strips as light function modules so that codewords flow around them;
    // QRFormatInfo writes the real bits later.
    for (int32_t i = 0; i < 9; ++i) {
        SetFunction(8, i, false);
        SetFunction(i, 8, false);
    }
    for (int32_t i = 0; i < 8; ++i) {
        SetFunction(n - 8 + i, 8, false);
        SetFunction(8, n - 8 + i, false);
    }
    if (m_version >= 7) {
        const uint32_t word = VersionWord(m_version);
        // The 18 bits, lowest first, fill a block beside the lower left finder and its mirror
        // image beside the upper right one. In version 7, size 45, bit 4 lands at (1, 35) and (35,
        // 1).
        for (int32_t k = 0; k < 18; ++k) {
            const bool dark = (word >> k) & 1u;
            SetFunction(k / 3, n - 11 + k % 3, dark);
            SetFunction(n - 11 + k % 3, k / 3, dark);
        }
    }
    const int32_t* info = QrVersionInfo[m_version];
    const int32_t count = info[kInfoAlignCount];
    const int32_t* coords = info + kInfoAlign;
    auto align = [this](int32_t cx, int32_t cy) {
        if (!(m_modules[cx][cy] & kFunction)) PlacePattern(cx - 2, cy - 2, 5, kAlignment);
    };
    for (int32_t i = 0; i < count; ++i) {
        align(coords[i], 6);
        align(6, coords[i]);
        for (int32_t j = 0; j < count; ++j)
            align(coords[i], coords[j]);
    }
    // Covers the stretch between the finders' separators. Dark on even positions agrees with the
    // middle line of an alignment pattern centred on row or column 6, since the table's
    // coordinates are even.
    for (int32_t i = 8; i <= n - 9; ++i) {
        SetFunction(i, 6, i % 2 == 0);
        SetFunction(6, i, i % 2 == 0);
    }
}

// Runs through the symbol in strips two columns wide from the right edge, alternately up and down
// and right column first, giving one bit to each module that no pattern owns.
void QrEncoder::PlaceCodewords() {
    const int32_t n = m_size, bits = m_codewordCount * 8;
    int32_t bit = 0;
    for (int32_t right = n - 1; right >= 1; right -= 2) {
        // Column 6 is the timing line, so the strips left of it shift by one: columns 8 and 7,
        // then 5 and 4.
        if (right == 6) right = 5;
        // The size less 1 is a multiple of 4, so the first strip goes up: for size 33, right is 32
        // and 33 & 2 is 0. The + 1 keeps the alternation across the shift at column 6: strip 8
        // goes up (9 & 2 = 0) and strip 5 down (6 & 2 = 2).
        const bool upward = ((right + 1) & 2) == 0;
        for (int32_t step = 0; step < n; ++step) {
            const int32_t y = upward ? n - 1 - step : step;
            for (int32_t x = right; x >= right - 1; --x) {
                // When the codewords run out, the modules left keep a clear data bit, and
                // ApplyMask still masks them.
                if (m_modules[x][y] & kFunction || bit >= bits) continue;
                if ((m_codewords[bit >> 3] >> (7 - (bit & 7))) & 1) m_modules[x][y] |= kDataBit;
                ++bit;
            }
        }
    }
}

void QrEncoder::ApplyMask(int32_t mask) {
    for (int32_t x = 0; x < m_size; ++x)
        for (int32_t y = 0; y < m_size; ++y) {
            uint8_t& m = m_modules[x][y];
            if (m & kFunction) continue;
            // Computed from the untouched kDataBit each time, so masks can be tried one after
            // another without undoing the last. Comparing two bools with != is their xor.
            const bool value = ((m & kDataBit) != 0) != MaskCondition(mask, y, x);
            m = uint8_t((m & ~kValue) | (value ? kValue : 0));
        }
}

void QrEncoder::BuildMatrix() {
    // Flags of an earlier symbol must go, because the alignment test and PlaceCodewords both read
    // kFunction.
    std::memset(m_modules, 0, sizeof m_modules);
    PlaceFunctionPatterns();
    PlaceCodewords();
    if (m_mask < 0) {
        // The format modules are still light while the candidates are scored.
        int32_t best = 0;
        for (int32_t mask = 0; mask < 8; ++mask) {
            ApplyMask(mask);
            m_maskScores[mask] = QRMaskPenalty(m_modules, m_size);
            // Strictly less, so the lowest-numbered mask wins a tie.
            if (m_maskScores[mask] < m_maskScores[best]) best = mask;
        }
        m_mask = best;
    }
    // Needed even after the trial loop, which leaves mask 7 applied.
    ApplyMask(m_mask);
    QRFormatInfo(m_modules, m_size, m_level, m_mask);
    // Drops the flags and leaves 1 for dark and 0 for light. This has to come last, since the
    // steps above work on the flags.
    for (int32_t x = 0; x < m_size; ++x)
        for (int32_t y = 0; y < m_size; ++y)
            m_modules[x][y] = (m_modules[x][y] & kDarkMask) ? 1 : 0;
}

uint32_t QRFormatWord(int32_t level, int32_t mask) {
    // Level L with mask 0 gives data 8; 8 << 10 is 0x2000, its remainder is 0x3D6, and the xor
    // with 0x5412 makes 0x77C4. The xor also keeps level M with mask 0, whose five data bits are
    // all zero, from giving an all-light word.
    const uint32_t data = kLevelBits[level] << 3 | uint32_t(mask);
    return ((data << 10) | BchRemainder(data << 10, 14, 0x537, 10)) ^ 0x5412;
}

// Writes the 15-bit word twice: one copy bends around the upper left finder, the other is split
// between the upper right and the lower left one. The word contains the mask number, so the mask
// must be settled before this runs.
void QRFormatInfo(uint8_t (*modules)[QrEncoder::kMaxSize], int32_t size, int32_t level,
                  int32_t mask) {
    const uint32_t word = QRFormatWord(level, mask);
    auto put = [modules](int32_t x, int32_t y, bool dark) {
        modules[x][y] = uint8_t(QrEncoder::kFunction | (dark ? QrEncoder::kFunctionDark : 0));
    };
    // Bit 0 is at (8, 0) in the first copy and at (size - 1, 8) in the second. The first copy
    // steps over the timing lines: bit 5 is in row 5 and bit 6 in row 7, bit 8 in column 7 and bit
    // 9 in column 5.
    for (int32_t k = 0; k < 15; ++k) {
        const bool dark = (word >> k) & 1u;
        if (k < 6)
            put(8, k, dark);
        else if (k < 8)
            put(8, k + 1, dark);
        else if (k == 8)
            put(7, 8, dark);
        else
            put(14 - k, 8, dark);
        if (k < 8)
            put(size - 1 - k, 8, dark);
        else
            put(8, size - 15 + k, dark);
    }
    // This module beside the lower left finder is dark in every symbol; until now it was reserved
    // as light.
    put(8, size - 8, true);
}

// Scores how awkward a masked symbol would be for a reader; lower is better. Points come from long
// runs of one shade, finder-like sequences, 2 by 2 blocks and an uneven share of light modules.
int32_t QRMaskPenalty(const uint8_t (*modules)[QrEncoder::kMaxSize], int32_t size) {
    auto dark = [modules](int32_t x, int32_t y) {
        return (modules[x][y] & QrEncoder::kDarkMask) != 0;
    };
    static constexpr bool kFinderLike[7] = {true, false, true, true, true, false, true};
    int32_t score = 0;
    // Runs and finder-like patterns along every row (pass 0) and column (pass 1).
    for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t line = 0; line < size; ++line) {
            auto at = [&](int32_t i) { return pass == 0 ? dark(i, line) : dark(line, i); };
            int32_t run = 1;
            // i goes one past the end so that the last run of the line is closed too. A run of 5
            // costs 3 and each further module 1, so 7 alike cost 5.
            for (int32_t i = 1; i <= size; ++i) {
                if (i < size && at(i) == at(i - 1)) {
                    ++run;
                    continue;
                }
                if (run >= 5) score += 3 + (run - 5);
                run = 1;
            }
            for (int32_t s = 0; s + 7 <= size; ++s) {
                // The sequence counts only if the module on either side is light or lies outside
                // the symbol.
                if ((s > 0 && at(s - 1)) || (s + 7 < size && at(s + 7))) continue;
                bool match = true;
                for (int32_t k = 0; k < 7 && match; ++k)
                    match = at(s + k) == kFinderLike[k];
                if (match) score += 40;
            }
        }
    int32_t light = 0;
    for (int32_t x = 0; x < size; ++x)
        for (int32_t y = 0; y < size; ++y) {
            light += dark(x, y) ? 0 : 1;
            // Blocks may overlap: a 3 by 3 area of one shade holds four of them and costs 12.
            if (x + 1 < size && y + 1 < size) {
                const bool c = dark(x, y);
                if (dark(x + 1, y) == c && dark(x, y + 1) == c && dark(x + 1, y + 1) == c)
                    score += 3;
            }
        }
    const int32_t total = size * size;
    // Integer division throughout: with size 33, 650 light modules of 1089 are 59 percent, the
    // deviation is -9, and 9 / 5 = 1 step costs 10.
    const int32_t deviation = 50 - 100 * light / total;
    score += 10 * ((deviation < 0 ? -deviation : deviation) / 5);
    return score;
}

// ---------------------------------------------------------------------------------------
// Drawer.

void QRDraw::HandleInit(int32_t) {
    SetName("QRDraw");
    m_valid = 0;
    SetVisible(0);
    SetAlpha(1.0f);
    SetPosition(0.0f, 0.0f);
    SetModuleSize(1.0f);
    SetPriority(kPrioScreen);
    m_address[0] = '\0';
    // A failed reservation traces and leaves the primitive empty; SetText then refuses.
    m_quads.Alloc(kQuadCount);
}

// Joins server, page and text into one address and encodes it; text must be a zero-terminated
// string. m_valid is cleared first, so a failure does not leave the previous symbol marked as
// valid.
int32_t QRDraw::SetText(const char* text) {
    static constexpr size_t kServerLength = sizeof kRankingServer - 1;
    static constexpr size_t kPageLength = sizeof kRankingPage - 1;
    m_valid = 0;
    const size_t textLength = std::strlen(text);
    const size_t length = kServerLength + kPageLength + textLength;
    // Equality is refused as well, because the terminator needs a byte of its own.
    if (length >= size_t(kAddressSize)) {
        m_address[0] = '\0';
        return 0;
    }
    std::memcpy(m_address, kRankingServer, kServerLength);
    std::memcpy(m_address + kServerLength, kRankingPage, kPageLength);
    std::memcpy(m_address + kServerLength + kPageLength, text, textLength + 1);
    // Level M, version 4 without extension, mask chosen by score. This version holds 64 data
    // codewords at level M, so a longer address is refused; in byte mode throughout the limit is
    // 62 characters, as 4 + 8 + 62 x 8 = 508 bits. DrawModules counts on the size of 33 that
    // version 4 gives.
    const int32_t encoded = m_encoder.Encode(1, 4, false, -1, m_address, int32_t(length));
    m_valid = encoded == 1 && m_quads.GetPrimCount() >= kQuadCount ? 1 : 0;
    return m_valid;
}

void QRDraw::GetText(char* buffer) const {
    // buffer must have room for the whole address and its terminator, at most kAddressSize bytes.
    std::memcpy(buffer, m_address, std::strlen(m_address) + 1);
}

void QRDraw::HandleDraw(int32_t) {
    if (!IsShown()) return;
    DrawModules();
    m_quads.EntryPrio(m_priority);
}

void QRDraw::DrawModules() {
    const float s = m_moduleSize;
    const int32_t n = m_encoder.GetSize();
    m_quads.SetCursor(0, 0);
    // The white square goes in before the modules: 33 of them and a margin of 4 on each side make
    // the fixed 41. (m_x, m_y) is the corner of the symbol, not of the margin; with s = 2 the
    // square starts 8 to the left and above and is 82 wide.
    AddQuad(m_x - 8.0f * s / 2.0f, m_y - 8.0f * s / 2.0f, 41.0f * s, 1.0f);
    // Light modules get a quad too, so a symbol of 33 uses 33 x 33 + 1 = 1090 quads with the
    // background. SetText checks the reservation against kQuadCount before it allows drawing, so a
    // larger symbol would need that count raised.
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x)
            AddQuad(m_x + float(x) * s, m_y + float(y) * s, s,
                    m_encoder.Module(x, y) ? 0.0f : 1.0f);
}

void QRDraw::AddQuad(float left, float top, float side, float shade) {
    WriteQuadRect(m_quads, {left, top, side, side}, SVec4(shade, shade, shade, m_alpha));
}
