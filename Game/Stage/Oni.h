#pragma once
// An oni: a collision node that owns the sprite request it draws through.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/HitCircle.h"

class Oni : public SpriteOwner<HitCircle> {};
