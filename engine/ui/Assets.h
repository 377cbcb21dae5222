#pragma once
// Pictures and materials the UI shows: small values and shared handles, no pixels on a GPU.
// Textures, sprites and materials live in the graphics area, shared with the renderers.
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Math.h"
