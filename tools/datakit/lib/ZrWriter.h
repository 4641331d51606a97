#pragma once
// The enemy-file writer lives beside its reader, since the game builds its built-in test
// waves with it; the kit's writers include it from here.
#include "Game/Stage/ZrWriter.h"
