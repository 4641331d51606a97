#pragma once
// The front-end screens' static definitions, one file per screen group: the boot screens,
// the mode and character select, and the screens after play. Lists, slots and constants
// are constant-initialised; the atlas cells and the positions computed from the play
// field's edges are built by BuildFrontEndDefs, which start-up calls before the Game runs
// (tests call it too) so that nothing depends on the order of static construction.
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/FrontEndBoot.h"
#include "Game/Screen/FrontEndSelect.h"

// Builds every front-end definition in the order the screens define them (again:
// idempotent; the handle slots are left as they are).
void BuildFrontEndDefs();
