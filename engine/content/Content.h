#pragma once
// The content area: built-in resources and the content store.
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
