#include "local_platform/http/server.h"

#include "local_platform/http/request_head.h"

#include <QDebug>
#include <QScopeGuard>

#include <limits>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

/// The connection whose request this thread serves: the library calls the handlers on the thread that reads it.
thread_local Connection* tServedConnection = nullptr;

} // namespace

Server::Server()
    : Server(Limits())
{}

Server::Server(const Limits& limits)
    : m_limits(limits)
    , m_peers(limits.connectionsPerPeer, limits.connectionsInAll)
    , m_largeBodies(
          std::make_unique<LargeBodies>(limits.largeBodiesAtOnce, limits.largeBodiesWaiting, limits.largeBodyPatience))
    , m_sender(std::make_unique<AnswerSender>(limits.answersSentAtOnce, limits.readerPatience,
                                              limits.silenceBeforeYielding, limits.leastReadingRate))
{
    new_task_queue = [threads = limits.threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    set_tcp_nodelay(true);
    set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    // The library's default is SO_REUSEPORT, with which a second platform would quietly share the port.
    set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A client that waits before it sends its body learns at once that the body would be refused.
    set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        constexpr int kContinue = 100;
        if (!refuseLongBody(request, response))
            return kContinue;
        // The library writes this reply without the length that it gives every other.
        response.set_header("Content-Length", std::to_string(response.body.size()));
        return response.status;
    });
}

void Server::setLargeBodyFolder(const QString& folder)
{
    m_largeBodies->setFolder(folder);
}

Server::BodyLimit Server::bodyLimitOf(const httplib::Request& request) const
{
    for (const BodyLimit& route : m_bodyLimits) {
        if (route.method == request.method && std::regex_match(request.path, route.pattern))
            return route;
    }
    return {request.method, {}, Exchange::kMaxSmallBodyBytes, RefusalForm::HttpError};
}

bool Server::refuseLongBody(const httplib::Request& request, httplib::Response& response) const
{
    const BodyLimit limit = bodyLimitOf(request);
    // The head was checked: a length is digits alone.
    if (!request.has_header("Content-Length")
        || std::stoll(request.get_header_value("Content-Length")) <= limit.maxBytes)
        return false;
    Exchange exchange(request, response, nullptr, *m_largeBodies);
    refuse(exchange, limit.form, Status::TooLarge, Exchange::tooLargeMessage(limit.maxBytes));
    return true;
}

Server::~Server()
{
    stop();
}

/// Each connection carries one request: an idle one would hold a thread, and a new one costs next to nothing on
/// loopback.
bool Server::process_and_close_socket(socket_t socket)
{
    const std::string peer = Connection::peerOf(socket);
    const bool withinLimit = m_peers.enter(peer);
    const auto leave = qScopeGuard([&] {
        if (withinLimit)
            m_peers.leave(peer);
    });
    const auto patience = withinLimit ? m_limits.requestDeadline : m_limits.graceBeyondPeerLimit;
    Connection connection(socket, m_limits.timeout, Connection::Clock::now() + patience);
    bool served = false;
    if (const std::optional<std::string_view> head = connection.peekHead(RequestHead::kMaxBytes)) {
        if (head->size() > RequestHead::kMaxBytes) {
            refuseHead(connection,
                       QString("The request's head is longer than %1 KiB.").arg(RequestHead::kMaxBytes >> 10));
        } else if (const std::optional<QString> fault = RequestHead::faultOf(*head)) {
            refuseHead(connection, *fault);
        } else {
            // A body in chunks may go on after what was read of it, for all that can be known here.
            const std::optional<qint64> bodyBytes = RequestHead::bodyLengthOf(*head);
            const qint64 requestBytes =
                bodyBytes ? qint64(head->size()) + *bodyBytes : std::numeric_limits<qint64>::max();
            bool closed = false;
            tServedConnection = &connection;
            const auto unserved = qScopeGuard([] { tServedConnection = nullptr; });
            connection.handOverTo(*m_sender);
            served = process_request(connection, true, closed, nullptr);
            connection.lingerWhileUnacknowledged();
            if (connection.hasRest()) {
                m_sender->send(connection.takeRest(requestBytes));
                return true;
            }
            // What a route refused or did not need goes unread, once the reply has gone.
            if (connection.bytesRead() < requestBytes)
                connection.finishSending(requestBytes - connection.bytesRead(), Connection::Clock::time_point::max());
        }
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
}

/// Refuses a request before the library reads it, since it could read it otherwise than its sender meant.
void Server::refuseHead(Connection& connection, const QString& fault)
{
    const QByteArray body =
        QJsonDocument(
            QJsonObject{{"status", static_cast<int>(Status::BadRequest)}, {"message", fault}, {"data", QJsonValue()}})
            .toJson(QJsonDocument::Compact);
    const QByteArray reply = "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json; charset=utf-8\r\n"
                             "X-Content-Type-Options: nosniff\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    // The length that the head gives may be none of the client's meaning, so what follows it is passed over briefly.
    constexpr auto kLinger = std::chrono::seconds(1);
    constexpr qint64 kMaxPassedOver = 1 << 20;
    connection.write(reply.constData(), static_cast<size_t>(reply.size()));
    connection.finishSending(kMaxPassedOver, Connection::Clock::now() + kLinger);
}

void Server::addCall(Method method, const std::string& pattern, const Call& call, qint64 maxBodyBytes)
{
    add(
        method, pattern, [call](Exchange& exchange) { exchange.reply(call(exchange)); }, RefusalForm::Envelope,
        maxBodyBytes);
}

void Server::addResource(Method method, const std::string& pattern, const Resource& resource, qint64 maxBodyBytes)
{
    add(method, pattern, resource, RefusalForm::HttpError, maxBodyBytes);
}

void Server::add(Method method, const std::string& pattern, const Resource& handler, RefusalForm form,
                 qint64 maxBodyBytes)
{
    static const char* const kMethodNames[] = {"GET", "POST", "PUT", "DELETE"};
    m_bodyLimits.push_back({kMethodNames[static_cast<int>(method)], std::regex(pattern), maxBodyBytes, form});
    const Handler withoutBody = [=](const httplib::Request& request, httplib::Response& response) {
        handle({request, response, nullptr, *m_largeBodies, maxBodyBytes, tServedConnection}, handler, form);
    };
    const HandlerWithContentReader withBody = [=](const httplib::Request& request, httplib::Response& response,
                                                  const httplib::ContentReader& reader) {
        handle({request, response, &reader, *m_largeBodies, maxBodyBytes, tServedConnection}, handler, form);
    };
    switch (method) {
    case Method::Get:
        Get(pattern, withoutBody);
        break;
    case Method::Post:
        Post(pattern, withBody);
        break;
    case Method::Put:
        Put(pattern, withBody);
        break;
    case Method::Delete:
        Delete(pattern, withBody);
        break;
    }
}

int Server::bind(int port)
{
    m_port = port == 0 ? bind_to_any_port("127.0.0.1") : bind_to_port("127.0.0.1", port) ? port : -1;
    if (m_port < 0) {
        throw std::runtime_error("port " + std::to_string(port)
                                 + " is taken by another program; choose another one with --port");
    }
    ::listen(svr_sock_, SOMAXCONN); // The library lets only five connections wait.
    return m_port;
}

void Server::serve()
{
    for (const Method method : {Method::Get, Method::Post, Method::Put, Method::Delete})
        addResource(method, ".*",
                    [](Exchange&) { throw Refusal(Status::NotFound, "There is nothing at this address."); });
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Only a method that has no routes gets as far as the library's own reading of a body.
        if (request.method == "PATCH" || request.method == "PRI") {
            response.status = httpStatus(Status::BadRequest);
            return HandlerResponse::Handled;
        }
        return refuseLongBody(request, response) ? HandlerResponse::Handled : HandlerResponse::Unhandled;
    });

    m_thread = std::thread([this] { listen_after_bind(); });
    while (!is_running())
        std::this_thread::yield();
}

int Server::start(int port)
{
    const int bound = bind(port);
    serve();
    return bound;
}

void Server::stop()
{
    httplib::Server::stop();
    if (m_thread.joinable())
        m_thread.join();
    m_sender->stop();
}

void Server::refuse(Exchange& exchange, RefusalForm form, Status status, const QString& message)
{
    constexpr int kOk = 200;
    // The reply to HEAD has no body to carry an envelope. The library answers 400 to a body that a route stopped
    // reading, which an envelope replaces.
    const bool asHttpError = form == RefusalForm::HttpError || exchange.method() == "HEAD";
    exchange.setHttpStatus(asHttpError ? httpStatus(status) : kOk);
    if (status == Status::Busy)
        exchange.setHeader("Retry-After", "1");
    exchange.reply({}, status, message);
}

void Server::handle(Exchange exchange, const Resource& handler, RefusalForm form) const
{
    try {
        if (!isFromThisMachine(exchange)) {
            form = RefusalForm::HttpError;
            throw Refusal(Status::Forbidden, "This platform serves its own machine only.");
        }
        handler(exchange);
    } catch (const Refusal& refusal) {
        // The platform's own failure, which its log keeps too.
        if (refusal.status() == Status::NoSpace)
            qCritical() << exchange.method() << exchange.path() << "failed:" << refusal.what();
        if (refusal.status() == Status::NotFound && m_missingPage && asksForPage(exchange))
            m_missingPage(exchange);
        else
            refuse(exchange, form, refusal.status(), refusal.what());
    } catch (const std::exception& error) {
        qCritical() << exchange.method() << exchange.path() << "failed:" << error.what();
        refuse(exchange, form, Status::InternalError, "The platform could not complete the request.");
    }
}

/// A browser that goes to an address, rather than a program or a page's script that fetches from it.
bool Server::asksForPage(const Exchange& exchange)
{
    return exchange.method() == "GET" && exchange.header("Accept").contains("text/html");
}

bool Server::isFromThisMachine(const Exchange& exchange) const
{
    const QString port = ':' + QString::number(m_port);
    const QString host = exchange.header("Host");
    const QString origin = exchange.header("Origin");
    return (host == "127.0.0.1" + port || host == "localhost" + port)
           && (origin.isEmpty() || origin == exchange.origin());
}

} // namespace platform
