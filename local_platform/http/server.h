#pragma once

#include "local_platform/http/answer_sender.h"
#include "local_platform/http/connection.h"
#include "local_platform/http/exchange.h"

#include <memory>
#include <regex>
#include <thread>
#include <vector>

namespace platform {

/// An HTTP server for this machine alone: it listens on loopback, and refuses what a browser sends on behalf of any
/// other site. Handlers run on many threads and refuse by throwing. Patterns are regular expressions, tried in order.
class Server : private httplib::Server
{
public:
    enum class Method { Get, Post, Put, Delete };
    using Call = std::function<QJsonValue(Exchange&)>;
    using Resource = std::function<void(Exchange&)>;

    /// What one client may take of the platform.
    struct Limits
    {
        int threads = 128;
        /// A request that has not arrived whole by then is dropped.
        std::chrono::milliseconds requestDeadline = std::chrono::seconds(20);
        /// The longest wait for one read or write.
        std::chrono::milliseconds timeout = std::chrono::seconds(20);
        /// Connections that one address, and all of them together, hold at once with the full deadline. Beyond them
        /// requests must arrive within the grace: on loopback every client shares an address, or may take any address
        /// of 127/8, and a whole request takes no time at all.
        int connectionsPerPeer = 32;
        int connectionsInAll = 32;
        std::chrono::milliseconds graceBeyondPeerLimit = std::chrono::seconds(1);
        /// Large bodies that are read into memory at once, how many that have arrived may wait for a turn, each holding
        /// a thread, and for how long. One beyond them is refused as busy at once, so that those that send large
        /// bodies, with those that are still arriving, leave threads for the rest.
        int largeBodiesAtOnce = 4;
        int largeBodiesWaiting = 64;
        std::chrono::milliseconds largeBodyPatience = std::chrono::seconds(20);
        /// Answers whose rest is sent as their clients read it, on a thread of their own, each holding a socket and a
        /// file. A file answer beyond them is refused as busy, unless the socket takes it at once or one of them yields
        /// its place.
        int answersSentAtOnce = 256;
        /// How long such an answer waits for its client to read any of it. A client that keeps to a rate of its own
        /// takes what the system's buffers hold, megabytes, at once, and then reads nothing until its average is back
        /// down: at 100 KB/s, for a minute and more.
        std::chrono::milliseconds readerPatience = std::chrono::minutes(5);
        /// Once every place is taken, how long an answer's client may read nothing before the answer may yield its
        /// place to a new one: of the peer that holds most, the one whose client fell behind first, so that clients
        /// that read nothing cannot hold the places against one that comes to read.
        std::chrono::milliseconds silenceBeforeYielding = std::chrono::seconds(2);
        /// Bytes a second that a client reads on average, from when its system has taken in all that it takes before
        /// the client reads, to keep its place through a longer silence: what it reads ahead of the rate it may be
        /// silent for, up to AnswerSender::kLongestEarnedSilence. One that keeps to a rate of its own keeps its place
        /// through its pauses, where one that reads a little after longer and longer gaps falls behind within seconds.
        qint64 leastReadingRate = 8 << 10;
    };

    Server();
    explicit Server(const Limits& limits);
    ~Server() override;

    /// A call answers the "data" of its envelope. A refusal travels in the envelope too, with HTTP status 200.
    /// `maxBodyBytes` is what the route reads at most: a body that says it is longer is refused at its head, before a
    /// byte of it is read, and before a client that waits to be told sends it; one that grows longer is refused as it
    /// does.
    void addCall(Method method, const std::string& pattern, const Call& call,
                 qint64 maxBodyBytes = Exchange::kMaxSmallBodyBytes);
    /// A page or a file writes its own reply. A refusal is an HTTP error, so that nobody stores it as the file.
    void addResource(Method method, const std::string& pattern, const Resource& resource,
                     qint64 maxBodyBytes = Exchange::kMaxSmallBodyBytes);

    /// Where large bodies wait while they arrive; by default the system's temporary folder.
    void setLargeBodyFolder(const QString& folder);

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

    bool process_and_close_socket(socket_t socket) override;
    static void refuseHead(Connection& connection, const QString& fault);
    struct BodyLimit
    {
        std::string method;
        std::regex pattern;
        qint64 maxBytes;
        RefusalForm form;
    };

    void add(Method method, const std::string& pattern, const Resource& handler, RefusalForm form, qint64 maxBodyBytes);
    /// That of the first route that takes the request, as the routes are tried.
    BodyLimit bodyLimitOf(const httplib::Request& request) const;
    /// Refuses a request whose body says it is longer than its route reads, and answers whether it did.
    bool refuseLongBody(const httplib::Request& request, httplib::Response& response) const;
    static void refuse(Exchange& exchange, RefusalForm form, Status status, const QString& message);
    void handle(Exchange exchange, const Resource& handler, RefusalForm form) const;
    bool isFromThisMachine(const Exchange& exchange) const;
    static bool asksForPage(const Exchange& exchange);

    const Limits m_limits;
    PeerConnections m_peers;
    std::unique_ptr<LargeBodies> m_largeBodies;
    std::unique_ptr<AnswerSender> m_sender;
    std::vector<BodyLimit> m_bodyLimits;
    int m_port = 0;
    std::thread m_thread;
    Resource m_missingPage;
};

} // namespace platform
