#pragma once
// Two matrices side by side, left unset by construction.
#include "Vrek/Graphic/SMatrix.h"

struct SMatrixPair {
    SMatrix first;
    SMatrix second;
};
