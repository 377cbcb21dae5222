#pragma once
// A loopback TCP server for the tests: every connection it accepts is answered with set bytes
// and closed, or held open until the server stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TcpTestServer {
public:
    /// How each accepted connection is served.
    enum class Mode { Answer, Hold };

    TcpTestServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~TcpTestServer() {
        stopping = true;
        thread.join();
        ::close(listener);
    }

    /// Answers the following connections with `bytes`, then closes them.
    void Answer(std::string bytes) {
        std::lock_guard lock(mutex);
        mode = Mode::Answer;
        answer = std::move(bytes);
    }
    /// Holds the following connections open without a word until the server stops.
    void Hold() {
        std::lock_guard lock(mutex);
        mode = Mode::Hold;
    }
    /// Connections accepted so far.
    int Accepted() const { return accepted; }
    /// What the clients sent on the connections that were answered, in order.
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex);
        return received;
    }

    int port = 0;

private:
    void Serve() {
        std::vector<int> held;
        while (!stopping) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++accepted;
            std::unique_lock lock(mutex);
            if (mode == Mode::Hold) {
                held.push_back(client);
                continue;
            }
            const std::string bytes = answer;
            lock.unlock();
            // Whatever the client sent before it waits for the answer.
            std::string got;
            char buffer[512];
            pollfd r{client, POLLIN, 0};
            while (::poll(&r, 1, 50) > 0) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                got.append(buffer, static_cast<std::size_t>(n));
            }
            for (std::size_t sent = 0; sent < bytes.size();) {
                const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
            lock.lock();
            received.push_back(std::move(got));
        }
        for (const int client : held) ::close(client);
    }

    int listener = -1;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    std::mutex mutex;
    Mode mode = Mode::Answer;
    std::string answer;
    std::vector<std::string> received;
};
