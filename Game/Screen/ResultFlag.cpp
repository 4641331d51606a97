/*
 * Keeps one shared byte that three functions set, clear and return.
 */
#include "Game/Screen/ResultFlag.h"

namespace {
uint8_t g_resultFlag = 0;
} // namespace

void SetResultFlag() {
    g_resultFlag = 1;
}

void ClearResultFlag() {
    g_resultFlag = 0;
}

uint8_t GetResultFlag() {
    return g_resultFlag;
}
