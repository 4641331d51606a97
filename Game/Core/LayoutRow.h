#pragma once
// A static layout row of the front-end tables: a position and the row's data (a cell or
// a text). Its third word is never read and the constructor gives it nothing: it stays 0.
#include <cstdint>

struct LayoutRow {
    float x, y;
    int32_t unused = 0;
    const void* data;

    constexpr LayoutRow(float x_, float y_, const void* data_) : x(x_), y(y_), data(data_) {}
};
