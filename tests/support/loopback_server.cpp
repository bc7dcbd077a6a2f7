#include "tests/support/loopback_server.h"

#include "tests/support/wait.h"

#include <stdexcept>

namespace test_support {

LoopbackServer::LoopbackServer()
{
    // A kept-alive connection holds a thread, and holds up stop() until it times out.
    constexpr int kThreads = 32;
    m_server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    m_server.set_keep_alive_max_count(1);
    // The library's default is SO_REUSEPORT, with which two tests could be given the same port.
    m_server.set_socket_options([](socket_t) {});
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port < 0)
        throw std::runtime_error("no free loopback port");
}

LoopbackServer::~LoopbackServer()
{
    stop();
}

void LoopbackServer::start()
{
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    if (!waitUntil([this] { return m_server.is_running(); }))
        throw std::runtime_error("the loopback server did not start");
}

void LoopbackServer::stop()
{
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

} // namespace test_support
