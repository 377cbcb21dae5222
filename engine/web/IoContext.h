#pragma once
// The one I/O context of the network clients; private to the web area.
#include <boost/asio/io_context.hpp>

namespace Engine::detail {

/// The process's I/O context; only WebPump runs its handlers, on the main thread.
boost::asio::io_context& IoContext();

}  // namespace Engine::detail
