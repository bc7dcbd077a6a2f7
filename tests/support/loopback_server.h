#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace test_support {

/// An HTTP server on a free loopback port. Add the routes, then start() it; handlers run on its own threads.
class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();

    httplib::Server& routes() { return m_server; }
    httplib::Server* operator->() { return &m_server; }

    /// Returns once requests are served.
    void start();
    /// Waits for running handlers. Afterwards the port refuses connections.
    void stop();

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path = "/") const;

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port;
};

} // namespace test_support
