#pragma once
// The networking area: one component that runs a process as a UDP server or client, with
// client ids, connection notifications, network time and custom messages.
#include "engine/net/NetworkBuffers.h"
#include "engine/net/NetworkManager.h"
