#pragma once
// The reactive area: streams of values over time, subjects, subscriptions, and the streams of
// frames, timers, object lifetimes and contacts.
#include "engine/reactive/Disposable.h"
#include "engine/reactive/LifetimeStreams.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Observer.h"
#include "engine/reactive/Streams.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/TriggerStreams.h"
