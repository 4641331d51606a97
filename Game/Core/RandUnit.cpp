/*
 * Divides in double and narrows once, so 32767 gives exactly 1.
 */
#include "Game/Core/RandUnit.h"

#include "Vrek/Kernel/SRand.h"

float RandUnit() {
    return static_cast<float>(static_cast<double>(Rand()) / 32767.0);
}
