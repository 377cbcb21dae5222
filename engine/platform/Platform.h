#pragma once
// The platform area: logging, formatting, application facts, data files,
// preferences, random numbers, JSON, calendar time and signals.
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Format.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Signal.h"
#include "engine/platform/TimeSpan.h"
#include "engine/platform/Utf8.h"
