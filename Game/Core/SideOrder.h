#pragma once
// The order in which a random draw tries the two sides when something picks a player:
// side 1 first for a draw of 0 or above, side 0 first below. Every pick of a player keeps
// its own test of a side and shares only this order.
#include <cstdint>

// The first side of the draw's order that passes the test, or -1.
template <class Test> int32_t FirstSideInDrawOrder(float draw, Test&& test) {
    const int32_t first = draw >= 0.0f ? 1 : 0;
    if (test(first)) return first;
    if (test(1 - first)) return 1 - first;
    return -1;
}
