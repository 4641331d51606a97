/*
 * Shifts the unit draw down by a half: 0 gives -0.5.
 */
#include "Game/Core/RandSigned.h"

#include "Vrek/Kernel/SRand.h"

float RandSigned() {
    return static_cast<float>(static_cast<double>(Rand()) / 32767.0 - 0.5);
}
