#include "local_platform/http/answer_sender.h"
#include "local_platform/http/server.h"
#include "tests/support/platform/raw_client.h"
#include "tests/support/wait.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using platform::AnswerSender;
using platform::Exchange;
using platform::Server;
using test_support::RawClient;

namespace {

constexpr qint64 kFileBytes = 8 << 20;
constexpr qint64 kLargeTextBytes = 6 << 20;
constexpr qint64 kPageBytes = 1 << 20;
constexpr qint64 kSaveBytes = 5 << 20;
/// A file that any socket takes at once.
constexpr qint64 kSmallFileBytes = 10000;

/// How many cut answers the server logged, as seen from any thread.
std::atomic<int> gCutShortAnswers = 0;

/// The byte at `offset` of every answer, so that a byte out of place shows.
char byteAt(qint64 offset)
{
    return static_cast<char>('a' + (offset * 7 + offset / 4093) % 26);
}

QByteArray bytes(qint64 count)
{
    QByteArray made(static_cast<int>(count), Qt::Uninitialized);
    for (qint64 offset = 0; offset < count; ++offset)
        made[static_cast<int>(offset)] = byteAt(offset);
    return made;
}

/// A file made for its answer, a stored one, a large text, a page, and a save, as the routes answer them.
std::unique_ptr<Server> answeringServer(const Server::Limits& limits, int& port, const QString& stored = {})
{
    auto server = std::make_unique<Server>(limits);
    server->addResource(Server::Method::Get, "/stored", [stored](Exchange& exchange) { exchange.replyFile(stored); });
    server->addResource(Server::Method::Get, "/file", [](Exchange& exchange) {
        std::unique_ptr<QTemporaryFile> file = exchange.makeFile();
        ASSERT_EQ(file->write(bytes(kFileBytes)), kFileBytes);
        file->seek(0);
        exchange.replyFile(std::move(file), "application/octet-stream");
    });
    server->addResource(Server::Method::Get, "/small", [](Exchange& exchange) {
        std::unique_ptr<QTemporaryFile> file = exchange.makeFile();
        ASSERT_EQ(file->write(bytes(kSmallFileBytes)), kSmallFileBytes);
        file->seek(0);
        exchange.replyFile(std::move(file), "application/octet-stream");
    });
    server->addResource(Server::Method::Get, "/text",
                        [](Exchange& exchange) { exchange.replyUtf8(bytes(kLargeTextBytes), "text/plain"); });
    server->addResource(Server::Method::Get, "/page",
                        [](Exchange& exchange) { exchange.replyUtf8(bytes(kPageBytes), "text/html"); });
    server->addCall(
        Server::Method::Post, "/save", [](Exchange& exchange) { return QJsonValue(exchange.body().size()); },
        Exchange::kMaxBodyBytes);
    port = server->start(0);
    return server;
}

QByteArray get(int port, const char* path, const QByteArray& headers = {})
{
    return QByteArray("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + headers
           + "\r\n";
}

QByteArray save(int port)
{
    return "POST /save HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
           + "\r\nContent-Length: " + QByteArray::number(kSaveBytes) + "\r\n\r\n" + QByteArray(kSaveBytes, 's');
}

QByteArray bodyOf(const QByteArray& answer)
{
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

/// Clients that have asked for large answers and read them a block at a time, on a thread of their own.
class SlowReaders
{
public:
    SlowReaders(int port, int count, const std::vector<const char*>& paths)
    {
        for (int client = 0; client < count; ++client) {
            m_clients.push_back(std::make_unique<RawClient>(port, "127.0.0.1", 16 << 10));
            m_clients.back()->send(get(port, paths[size_t(client) % paths.size()]));
        }
        m_reading = std::thread([this] {
            // About 80 KB/s each.
            while (!m_stop) {
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    for (const auto& client : m_clients)
                        client->receivedWithin(0ms);
                }
                std::this_thread::sleep_for(50ms);
            }
        });
    }
    ~SlowReaders() { stopReading(); }

    void stopReading()
    {
        m_stop = true;
        if (m_reading.joinable())
            m_reading.join();
    }
    /// How many have had the head of their answer, which the server has made.
    long answered()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return std::count_if(m_clients.begin(), m_clients.end(),
                             [](const auto& client) { return client->receivedWithin(0ms).contains("\r\n\r\n"); });
    }
    /// How many have read at least `bytes`.
    long holdingWhole(qint64 bytes)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return std::count_if(m_clients.begin(), m_clients.end(),
                             [bytes](const auto& client) { return client->receivedWithin(0ms).size() >= bytes; });
    }
    /// Once they have stopped reading.
    std::vector<std::unique_ptr<RawClient>>& clients() { return m_clients; }

private:
    std::vector<std::unique_ptr<RawClient>> m_clients;
    std::mutex m_mutex;
    std::atomic<bool> m_stop = false;
    std::thread m_reading;
};

} // namespace

// Far more readers than threads, of a file made for its answer and of a text larger than a large body, each more than
// the sockets take at once.
TEST(SlowReaders, HoldNoThreadThatASaveOrAPageNeedsAndGetTheirAnswersWhole)
{
    Server::Limits limits;
    limits.threads = 8;
    int port = 0;
    const auto server = answeringServer(limits, port);
    const std::vector<const char*> paths = {"/file", "/text"};
    SlowReaders readers(port, 24, paths);
    ASSERT_TRUE(test_support::waitUntil([&] { return readers.answered() >= limits.threads; }, 20s));

    RawClient saving(port);
    saving.send(save(port));
    EXPECT_THAT(saving.answerWithin(30s).value_or("no answer").toStdString(), testing::HasSubstr(R"("data":5242880)"));
    // A page that the socket does not take at once either.
    RawClient page(port, "127.0.0.1", 16 << 10);
    page.send(get(port, "/page"));
    EXPECT_EQ(bodyOf(page.answerWithin(30s).value_or("")).size(), kPageBytes);
    // On their threads, the save waited for them to finish.
    EXPECT_EQ(readers.holdingWhole(kLargeTextBytes), 0) << "the save was answered after the readers had read all";

    readers.stopReading();
    for (size_t client = 0; client < readers.clients().size(); ++client) {
        const QByteArray answer = readers.clients()[client]->answerWithin(60s).value_or("");
        const char* path = paths[client % paths.size()];
        const qint64 length = path == paths[0] ? kFileBytes : kLargeTextBytes;
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << path;
        EXPECT_TRUE(bodyOf(answer) == bytes(length)) << path << " came with " << bodyOf(answer).size() << " bytes";
    }
}

TEST(SlowReaders, OfAStoredFilesRangeGetThatRange)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("stored");
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly) && stored.write(bytes(kFileBytes)) == kFileBytes);
    stored.close();
    int port = 0;
    const auto server = answeringServer({}, port, path);
    RawClient reader(port, "127.0.0.1", 16 << 10);
    reader.send(get(port, "/stored", "Range: bytes=1000-6999999\r\n"));
    const QByteArray answer = reader.answerWithin(30s).value_or("");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 206 "));
    EXPECT_TRUE(answer.contains("Content-Range: bytes 1000-6999999/8388608"));
    EXPECT_TRUE(bodyOf(answer) == bytes(7000000).mid(1000));
}

// A client may send its next request before it has read the answer to the one before, as one that pipelines does:
// the connection carries one request, and the first answer still comes whole, however far the socket had taken it
// when the client sent more.
TEST(SlowReaders, WhoSendAnotherRequestWhileTheirAnswerIsSentGetThatAnswerWhole)
{
    int port = 0;
    const auto server = answeringServer({}, port);
    const std::pair<const char*, qint64> answers[] = {{"/file", kFileBytes}, {"/page", kPageBytes}};
    for (const auto& [path, length] : answers) {
        SCOPED_TRACE(path);
        RawClient reader(port, "127.0.0.1", 16 << 10);
        reader.send(get(port, path));
        ASSERT_TRUE(test_support::waitUntil([&] { return reader.receivedWithin(10ms).contains("\r\n\r\n"); }));
        reader.send(get(port, "/page"));
        const QByteArray answer = reader.answerWithin(60s).value_or("");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(100).data();
        EXPECT_TRUE(bodyOf(answer) == bytes(length)) << "came with " << bodyOf(answer).size() << " bytes";
    }
}

namespace {

/// Counts the answers of /file that the server logs as cut short, while it lives.
class CutShortAnswers
{
public:
    CutShortAnswers()
        : m_previous(qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& line) {
            if (type == QtWarningMsg && line.startsWith("GET /file was cut short after"))
                ++gCutShortAnswers;
        }))
    {
        gCutShortAnswers = 0;
    }
    ~CutShortAnswers() { qInstallMessageHandler(m_previous); }
    int count() const { return gCutShortAnswers; }

private:
    QtMessageHandler m_previous;
};

/// A client that has had the head of its file's answer and reads nothing more of it.
std::unique_ptr<RawClient> silentReader(int port, const char* from = "127.0.0.1", int receiveBufferBytes = 16 << 10)
{
    auto client = std::make_unique<RawClient>(port, from, receiveBufferBytes);
    client->send(get(port, "/file"));
    EXPECT_TRUE(test_support::waitUntil([&] { return client->receivedWithin(10ms).contains("\r\n\r\n"); }));
    return client;
}

/// A server of two places, which an answer whose client has read nothing yields after half a second.
std::unique_ptr<Server> serverOfTwoPlaces(int& port)
{
    Server::Limits limits;
    limits.answersSentAtOnce = 2;
    limits.silenceBeforeYielding = 500ms;
    return answeringServer(limits, port);
}

/// Silent readers come, each refused while no place yields, until one has taken a place.
bool aSilentReaderTakesAPlace(int port, std::vector<std::unique_ptr<RawClient>>& silent)
{
    return test_support::waitUntil([&] {
        silent.push_back(silentReader(port));
        return silent.back()->receivedWithin(0ms).startsWith("HTTP/1.1 200 ");
    });
}

/// The answer to a GET of `path` by a client that reads all at once.
QByteArray answerTo(int port, const char* path)
{
    RawClient client(port);
    client.send(get(port, path));
    return client.answerWithin(30s).value_or("no answer");
}

} // namespace

// Clients that read nothing cannot keep the places from one that comes to read: once the places are taken, the answer
// whose client has been silent long enough yields its place to the new one.
TEST(SlowReaders, ThatReadNothingYieldTheirPlacesToAClientThatComesToRead)
{
    const CutShortAnswers cutShort;
    int port = 0;
    const auto server = serverOfTwoPlaces(port);
    std::vector<std::unique_ptr<RawClient>> silent;
    silent.push_back(silentReader(port));
    silent.push_back(silentReader(port, "127.0.0.2"));

    // Refused only until one of them has been silent long enough.
    QByteArray answer;
    EXPECT_TRUE(test_support::waitUntil([&] { return (answer = answerTo(port, "/file")).startsWith("HTTP/1.1 200 "); }))
        << answer.left(200).data();
    EXPECT_TRUE(bodyOf(answer) == bytes(kFileBytes)) << "came with " << bodyOf(answer).size() << " bytes";
    EXPECT_TRUE(test_support::waitUntil([&] { return cutShort.count() == 1; }));
    // They come back, and take the places from each other; a client that comes to read still gets its answer whole.
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(aSilentReaderTakesAPlace(port, silent));
    EXPECT_TRUE(
        test_support::waitUntil([&] { return (answer = answerTo(port, "/file")).startsWith("HTTP/1.1 200 "); }));
    EXPECT_EQ(bodyOf(answer).size(), kFileBytes);
    // One found a place free, the others took one each from a client that read nothing.
    EXPECT_TRUE(test_support::waitUntil([&] { return cutShort.count() == 4; })) << cutShort.count();
}

// A client that reads at a rate of its own takes what the system's buffers hold, and then reads nothing for as long as
// it takes its average to come back down: it keeps its place through a pause that what it has read ahead of the least
// rate covers, where clients that read nothing yield theirs, though their systems have taken in more of their answers
// than it has read.
TEST(SlowReaders, ThatPauseKeepTheirPlacesLongAfterThoseThatReadNothingYieldTheirs)
{
    const CutShortAnswers cutShort;
    int port = 0;
    const auto server = serverOfTwoPlaces(port);
    RawClient reader(port, "127.0.0.2", 16 << 10);
    reader.send(get(port, "/file"));
    ASSERT_TRUE(test_support::waitUntil([&] { return reader.receivedWithin(10ms).contains("\r\n\r\n"); }));
    // It reads a block now and then for four seconds.
    constexpr int kBlocks = 10;
    constexpr int kReadsABlock = 16;
    for (int block = 0; block < kBlocks; ++block) {
        std::this_thread::sleep_for(400ms);
        for (int read = 0; read < kReadsABlock; ++read)
            reader.receivedWithin(0ms);
    }
    // A client whose system takes in more of its answer than the reader has read, and which reads nothing.
    std::vector<std::unique_ptr<RawClient>> silent;
    silent.push_back(silentReader(port, "127.0.0.1", 256 << 10));

    // While the reader pauses, those that come take the places of those that read nothing.
    constexpr int kComing = 3;
    for (int coming = 0; coming < kComing; ++coming)
        EXPECT_TRUE(aSilentReaderTakesAPlace(port, silent));
    EXPECT_TRUE(test_support::waitUntil([&] { return cutShort.count() == kComing; })) << cutShort.count();
    const QByteArray answer = reader.answerWithin(60s).value_or("");
    EXPECT_TRUE(bodyOf(answer) == bytes(kFileBytes)) << "came with " << bodyOf(answer).size() << " bytes";
    EXPECT_EQ(cutShort.count(), kComing);
}

// Places held by clients that read are kept, however slowly they read: a file beyond them is refused as busy, but one
// that the socket takes at once is answered, and so are a HEAD, a save and a large text such as a lesson's content.
TEST(SlowReaders, ThatReadKeepTheirPlacesAndWhatNeedsNonePassesBeside)
{
    Server::Limits limits;
    limits.answersSentAtOnce = 2;
    // Well beyond the pauses of a client that reads a block at a time, which the system acknowledges in bursts.
    limits.silenceBeforeYielding = 3s;
    int port = 0;
    const auto server = answeringServer(limits, port);
    SlowReaders readers(port, 2, {"/file"});
    ASSERT_TRUE(test_support::waitUntil([&] { return readers.answered() == 2; }));

    const QByteArray refusal = answerTo(port, "/file");
    EXPECT_TRUE(refusal.startsWith("HTTP/1.1 503 ") && refusal.contains("Retry-After")) << refusal.left(200).data();
    const QByteArray small = answerTo(port, "/small");
    EXPECT_TRUE(small.startsWith("HTTP/1.1 200 ") && bodyOf(small) == bytes(kSmallFileBytes)) << small.left(200).data();
    const QByteArray text = answerTo(port, "/text");
    EXPECT_TRUE(text.startsWith("HTTP/1.1 200 ") && bodyOf(text) == bytes(kLargeTextBytes)) << text.left(200).data();
    RawClient asking(port);
    asking.send("HEAD" + get(port, "/file").mid(3));
    const QByteArray head = asking.answerWithin(test_support::kPatience).value_or("no answer");
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200 ") && head.contains("Content-Length: 8388608")) << head.data();
    EXPECT_TRUE(bodyOf(head).isEmpty());
    RawClient saving(port);
    saving.send(save(port));
    EXPECT_THAT(saving.answerWithin(test_support::kPatience).value_or("no answer").toStdString(),
                testing::HasSubstr(R"("data":5242880)"));

    readers.stopReading();
    for (const auto& reader : readers.clients())
        EXPECT_TRUE(bodyOf(reader->answerWithin(60s).value_or("")) == bytes(kFileBytes));
}

namespace {

/// Clients that have asked for a file and read about `blockBytes` of it now and then, each after the gaps that
/// `gapBefore` gives, counted from when it had the head of its answer, on a thread of their own.
class PacedReaders
{
public:
    using Gaps = std::function<std::chrono::milliseconds(int read)>;

    PacedReaders(int port, int count, int receiveBufferBytes, qint64 blockBytes, Gaps gapBefore)
        : m_blockBytes(blockBytes)
        , m_gapBefore(std::move(gapBefore))
    {
        for (int client = 0; client < count; ++client) {
            auto reader = std::make_unique<Reader>();
            reader->client = std::make_unique<RawClient>(port, "127.0.0.1", receiveBufferBytes);
            reader->client->send(get(port, "/file"));
            EXPECT_TRUE(test_support::waitUntil([&] {
                return reader->client->receivedWithin(10ms).startsWith("HTTP/1.1 200 ");
            })) << "client "
                << client << " was refused";
            reader->next = std::chrono::steady_clock::now() + m_gapBefore(0);
            m_readers.push_back(std::move(reader));
        }
        m_reading = std::thread([this] { run(); });
    }
    ~PacedReaders() { stopReading(); }

    void stopReading()
    {
        m_stop = true;
        if (m_reading.joinable())
            m_reading.join();
    }
    /// How many blocks they have read in all.
    int reads() const { return m_reads; }
    /// Once they have stopped reading.
    RawClient& client(size_t index) { return *m_readers[index]->client; }

private:
    struct Reader
    {
        std::unique_ptr<RawClient> client;
        std::chrono::steady_clock::time_point next;
        int reads = 0;
    };

    void run()
    {
        while (!m_stop) {
            for (const auto& reader : m_readers) {
                if (std::chrono::steady_clock::now() < reader->next)
                    continue;
                // What the system holds at once, and what comes as it takes more, up to the block.
                const qint64 until = reader->client->receivedWithin(0ms).size() + m_blockBytes;
                const auto end = std::chrono::steady_clock::now() + 1s;
                while (reader->client->receivedWithin(10ms).size() < until && std::chrono::steady_clock::now() < end) {
                }
                ++m_reads;
                reader->next = std::chrono::steady_clock::now() + m_gapBefore(++reader->reads);
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    const qint64 m_blockBytes;
    const Gaps m_gapBefore;
    std::vector<std::unique_ptr<Reader>> m_readers;
    std::atomic<int> m_reads = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_reading;
};

} // namespace

// Clients that read a little after gaps that double look like slow readers at first, and each gap is as long as they
// have read before it; they read next to nothing all the same, and hold their places only as long as what they have
// read keeps up with the least rate, where a client that reads slowly but steadily keeps its place.
TEST(SlowReaders, ThatReadLessAndLessYieldTheirPlacesToANewcomerWithinSecondsWhereASteadyOneKeepsIts)
{
    constexpr int kPlaces = 4;
    Server::Limits limits;
    limits.answersSentAtOnce = kPlaces;
    int port = 0;
    const auto server = answeringServer(limits, port);
    // 64 KB every 3 s, and the system's own buffers: it takes more in at times, less at others.
    PacedReaders steady(port, 1, 0, 64 << 10, [](int) { return 3000ms; });
    ASSERT_TRUE(test_support::waitUntil([&] { return steady.reads() >= 2; }));
    // 24 kB after 1.5, 3, 6, 12 and 24 s, with small buffers, so that each block they read shows.
    const auto started = std::chrono::steady_clock::now();
    PacedReaders lessAndLess(port, kPlaces - 1, 16 << 10, 24000, [](int read) { return 1500ms * (1 << read); });

    // Refused while they read as a slow reader does; answered long before their fourth gap ends, 22.5 s in.
    QByteArray answer;
    const bool answered = test_support::waitUntil(
        [&] {
            std::this_thread::sleep_for(250ms);
            return (answer = answerTo(port, "/file")).startsWith("HTTP/1.1 200 ");
        },
        30s * test_support::kSlowdown);
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    EXPECT_TRUE(answered) << answer.left(200).data();
    EXPECT_LT(waited, 20s * test_support::kSlowdown) << waited.count() << " ms";
    EXPECT_TRUE(bodyOf(answer) == bytes(kFileBytes)) << "came with " << bodyOf(answer).size() << " bytes";

    lessAndLess.stopReading();
    steady.stopReading();
    const QByteArray whole = steady.client(0).answerWithin(60s).value_or("");
    EXPECT_TRUE(bodyOf(whole) == bytes(kFileBytes))
        << "the steady reader came with " << bodyOf(whole).size() << " bytes";
}

namespace {

/// The two ends of a connection: the sender writes the first, the client reads the second.
struct SocketPair
{
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0); }
    ~SocketPair() { ::close(ends[1]); }
    /// What the client reads until the sender closes its end.
    QByteArray readToTheEnd()
    {
        QByteArray read;
        char block[4096];
        for (;;) {
            pollfd ready{ends[1], POLLIN, 0};
            if (::poll(&ready, 1, 10000) != 1)
                return read + " (no end)";
            const ssize_t count = ::recv(ends[1], block, sizeof block, 0);
            if (count <= 0)
                return read;
            read.append(block, int(count));
        }
    }
    int ends[2] = {-1, -1};
};

} // namespace

// A place is taken as an answer's first bytes find the socket full, and its answer reaches the sender once its handler
// has made the rest: until then nothing tells how its client reads, and it does not yield to a new answer.
TEST(SlowReaders, APlaceWhoseAnswerHasNotReachedTheSenderKeepsIt)
{
    AnswerSender sender(2, 1min, 100ms, 8 << 10);
    const std::shared_ptr<AnswerSender::Place> making = sender.takePlace("127.0.0.1");
    ASSERT_TRUE(making);
    // Its client reads nothing of an answer larger than the socket takes.
    SocketPair silent;
    const std::shared_ptr<AnswerSender::Place> unread = sender.takePlace("127.0.0.1");
    ASSERT_TRUE(unread);
    AnswerSender::Rest unreadRest;
    unreadRest.socket = silent.ends[0];
    unreadRest.bytes.assign(8 << 20, 'u');
    unreadRest.place = unread;
    sender.send(std::move(unreadRest));

    std::shared_ptr<AnswerSender::Place> next;
    ASSERT_TRUE(test_support::waitUntil([&] { return (next = sender.takePlace("127.0.0.1")) != nullptr; }));
    EXPECT_TRUE(unread->isYielded());
    EXPECT_FALSE(making->isYielded());
    SocketPair client;
    AnswerSender::Rest rest;
    rest.socket = client.ends[0];
    rest.bytes = "the whole answer";
    rest.place = making;
    sender.send(std::move(rest));
    EXPECT_EQ(client.readToTheEnd(), QByteArray("the whole answer"));
}

TEST(SlowReaders, ThatGoOrStopReadingAreDroppedInTimeAndLogged)
{
    const CutShortAnswers cutShort;
    Server::Limits limits;
    limits.answersSentAtOnce = 2;
    limits.readerPatience = 1s;
    limits.silenceBeforeYielding = 1h;
    int port = 0;
    const auto server = answeringServer(limits, port);
    // One that goes leaves its place, logged as cut short.
    silentReader(port).reset();
    EXPECT_TRUE(test_support::waitUntil([&] { return cutShort.count() == 1; }));
    // One that stays and reads nothing is dropped at the patience, and logged.
    const auto reader = silentReader(port);
    EXPECT_TRUE(test_support::waitUntil([&] { return cutShort.count() == 2; }));
    EXPECT_TRUE(reader->answerWithin(10s)) << "still open";
}

TEST(SlowReaders, LargeBodiesBeyondThoseThatMayWaitForATurnAreRefusedAtOnce)
{
    Server::Limits limits;
    limits.largeBodiesAtOnce = 1;
    limits.largeBodiesWaiting = 0;
    limits.largeBodyPatience = 60s;
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    std::atomic<bool> holding = false;
    auto server = std::make_unique<Server>(limits);
    server->addCall(
        Server::Method::Post, "/save",
        [&](Exchange& exchange) {
            const qint64 size = exchange.body().size();
            holding = true;
            release.wait();
            return QJsonValue(size);
        },
        Exchange::kMaxBodyBytes);
    const int port = server->start(0);

    RawClient first(port);
    first.send(save(port));
    ASSERT_TRUE(test_support::waitUntil([&] { return holding.load(); }));
    RawClient second(port);
    second.send(save(port));
    EXPECT_THAT(second.answerWithin(10s).value_or("no answer").toStdString(), testing::HasSubstr("50300"));
    released.set_value();
    EXPECT_THAT(first.answerWithin(10s).value_or("no answer").toStdString(), testing::HasSubstr(R"("data":5242880)"));
}
