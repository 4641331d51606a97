/*
 * Defines the boss base's destructor, which adds no work of its own.
 */
#include "Game/Core/Boss.h"

Boss::~Boss() = default;
