/*
 * Defines the abstract countdown's destructor, which derived countdowns run when destroyed.
 */
#include "Game/Core/Continue.h"

Continue::~Continue() = default;
