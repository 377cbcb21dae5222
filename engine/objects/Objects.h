#pragma once
// The objects area: objects, components, scenes, templates and the frame loop.
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Templates.h"
#include "engine/objects/TypeName.h"
