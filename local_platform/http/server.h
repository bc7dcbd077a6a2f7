#pragma once

#include "local_platform/http/exchange.h"

#include <thread>

namespace platform {

/// An HTTP server for this machine alone: it listens on loopback, and refuses what a browser sends on behalf of any
/// other site. Handlers run on many threads and refuse by throwing. Patterns are regular expressions, tried in order.
class Server : private httplib::Server
{
public:
    enum class Method { Get, Post, Put, Delete };
    using Call = std::function<QJsonValue(Exchange&)>;
    using Resource = std::function<void(Exchange&)>;

    Server();
    ~Server() override;

    /// A call answers the "data" of its envelope. A refusal travels in the envelope too, with HTTP status 200.
    void addCall(Method method, const std::string& pattern, const Call& call);
    /// A page or a file writes its own reply. A refusal is an HTTP error, so that nobody stores it as the file.
    void addResource(Method method, const std::string& pattern, const Resource& resource);

    /// What a browser that asks for a page gets where there is nothing; programs get the refusal.
    void setMissingPage(const Resource& page) { m_missingPage = page; }

    /// Takes the port, on which requests wait until serve(); 0 picks a free one. Answers the port; throws when it is
    /// taken.
    int bind(int port);
    /// Serves what waits and what comes, once every route is added.
    void serve();
    /// Both at once.
    int start(int port);
    /// Waits for the running handlers.
    void stop();

private:
    enum class RefusalForm { Envelope, HttpError };

    void add(Method method, const std::string& pattern, const Resource& handler, RefusalForm form);
    void handle(Exchange exchange, const Resource& handler, RefusalForm form) const;
    bool isFromThisMachine(const Exchange& exchange) const;
    static bool asksForPage(const Exchange& exchange);

    int m_port = 0;
    std::thread m_thread;
    Resource m_missingPage;
};

} // namespace platform
