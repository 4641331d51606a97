#include "Sound/BgmMan.h"

void BgmMan::HandleInit(int32_t) {
    SetResult(0);
}
