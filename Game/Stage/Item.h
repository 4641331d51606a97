#pragma once
// An item: a collision node that owns the sprite request it draws through.
#include "Game/Core/SpriteOwner.h"
#include "Game/Stage/HitCircle.h"

class Item : public SpriteOwner<HitCircle> {};
