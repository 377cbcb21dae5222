#pragma once
// The web area: a Socket.IO client, an HTTP client, a TCP client and the per-frame pump that drives them.
#include "engine/web/HttpClient.h"
#include "engine/web/SocketIOClient.h"
#include "engine/web/TcpClient.h"
#include "engine/web/WebPump.h"
