#pragma once
// The result flag: the game result sets it, the title clears it and the ranking browser
// reads it. 0 at start.
#include <cstdint>

void SetResultFlag();
void ClearResultFlag();
uint8_t GetResultFlag();
