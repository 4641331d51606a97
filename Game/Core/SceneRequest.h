#pragma once
// A scene request: what a screen, stage or test module asks the Game to create next.
#include <cstdint>

struct SceneRequest {
    int32_t id;
    int32_t p1, p2, p3, p4; // p3 and p4 are carried but no request reads them
};
