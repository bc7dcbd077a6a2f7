// Requests to the local platform, as its server reads them from a connection: the request line, the headers, JSON,
// form and multipart bodies, byte ranges, served by every route over a data folder of its own, which starts as a first
// start of the platform leaves it: with the sample course stored, packaged and published, and the shared libraries.
// "{HOST}" in an input stands for the platform's address, which a browser or the editor would name. Every request is
// answered or closed at once, and the platform serves the next one.

#include "local_platform/http/server.h"
#include "local_platform/routes/routes.h"
#include "local_platform/sample/sample_course.h"
#include "local_platform/services.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/scratch_folder.h"
#include "tests/fuzz/support/target.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

namespace {

// Well short of the platform's own 20 s for a request, so that a request that it waits on shows, and long enough for
// a machine so busy that the platform's thread waits seconds for a processor (an answer takes a few milliseconds).
constexpr int kAnswerMilliseconds = 10'000;

QDir resourcesDir()
{
    return QDir(QCoreApplication::applicationDirPath() + "/../resources");
}

/// The data folder of a platform's first start: the sample takes seconds, a copy of it a moment.
struct SampleData
{
    SampleData()
    {
        if (!isValid() || !QDir(folder.path()).mkpath("data"))
            return;
        platform::Services services(QDir(path()), resourcesDir(), true);
        try {
            FUZZ_CHECK(platform::SampleCourse(services).installIfNew().has_value(), "no sample course was made");
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            FUZZ_CHECK(false, "the sample course could not be made");
        }
        services.packager.stop();
    }

    bool isValid() const { return folder.isValid(); }
    QString path() const { return folder.filePath("data"); }

    QTemporaryDir folder;
};

struct Platform
{
    Platform()
    {
        FUZZ_CHECK(folder.isValid(), "no data folder");
        server.addCall(platform::Server::Method::Get, "/fuzz/alive", [](platform::Exchange&) { return "yes"; });
        platform::addAllRoutes(server, services);
        port = server.start(0);
        host = "127.0.0.1:" + QByteArray::number(port);
    }

    static QDir copiedSample(const QTemporaryDir& folder)
    {
        const QString data = folder.filePath("data");
        std::error_code error;
        std::filesystem::copy(scratchFolder<SampleData>().path().toStdString(), data.toStdString(),
                              std::filesystem::copy_options::recursive, error);
        FUZZ_CHECK(!error, "the sample's data cannot be copied");
        return QDir(data);
    }

    QTemporaryDir folder;
    platform::Services services{copiedSample(folder), resourcesDir(), true};
    platform::Server server;
    int port = 0;
    QByteArray host;
};

/// The fuzzer serves every input from one platform. The replay of the corpus in the tests starts one for each input,
/// since each test has a home of its own that goes when the test ends.
std::shared_ptr<Platform> platformForInput()
{
    // The sample's pictures are painted with fonts, which need a graphical application, but no screen.
    ensureApplication<QGuiApplication>("fuzz-platform_requests");
#ifdef VELBOR_FUZZ_TARGET
    return std::make_shared<Platform>();
#else
    static const auto platform = std::make_shared<Platform>();
    return platform;
#endif
}

/// The fuzzer's timer interrupts waits every second: a connection that it interrupts goes on being made.
bool connectTo(int connection, const sockaddr_in& address)
{
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINTR)
        return false;
    pollfd watched{connection, POLLOUT, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, kAnswerMilliseconds);
    while (ready < 0 && errno == EINTR);
    int error = 0;
    socklen_t length = sizeof error;
    return ready > 0 && ::getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

/// Sends the request whole and answers what came back before the platform closed the connection.
QByteArray exchange(int port, const QByteArray& request)
{
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    // Each connection from an address of its own in 127.1/16: thousands a second would otherwise run out of ports
    // while the platform's closed connections wait out their time.
    static std::uint16_t next = 0;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl((127u << 24) | (1u << 16) | next++);
    FUZZ_CHECK(::bind(connection, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0, "no address to send from");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    FUZZ_CHECK(connectTo(connection, address), "the platform takes no connection");
    ::send(connection, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL);
    ::shutdown(connection, SHUT_WR);

    QByteArray answer;
    bool closed = false;
    while (!closed) {
        pollfd watched{connection, POLLIN, 0};
        int ready;
        do
            ready = ::poll(&watched, 1, kAnswerMilliseconds);
        while (ready < 0 && errno == EINTR);
        FUZZ_CHECK(ready > 0, "the platform neither answered nor closed");
        char block[16384];
        ssize_t count;
        do
            count = ::recv(connection, block, sizeof block, 0);
        while (count < 0 && errno == EINTR);
        closed = count <= 0;
        if (!closed)
            answer.append(block, static_cast<int>(count));
    }
    ::close(connection);
    return answer;
}

} // namespace

// The fuzzer calls this once before the first input, whose second the sample's making would take.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    platformForInput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::shared_ptr<Platform> platform = platformForInput();
    QByteArray request(reinterpret_cast<const char*>(data), static_cast<int>(size));
    request.replace("{HOST}", platform->host);

    const QByteArray answer = exchange(platform->port, request);
    FUZZ_CHECK(answer.isEmpty() || answer.startsWith("HTTP/1.1 "), "the answer is not HTTP");
    const QByteArray alive =
        exchange(platform->port, "GET /fuzz/alive HTTP/1.1\r\nHost: " + platform->host + "\r\n\r\n");
    FUZZ_CHECK(alive.startsWith("HTTP/1.1 200") && alive.contains("\"yes\""), "the platform stopped serving");
    return 0;
}
