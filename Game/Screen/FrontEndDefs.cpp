#include "Game/Screen/FrontEndDefs.h"

void BuildFrontEndDefs() {
    // The boot lists need no building.
    BuildFrontEndSelect();
    BuildFrontEndAfterPlay();
}
