/*
 * Runs an HTTP server on the loopback address whose answers a test scripts by path. Requests
 * arrive on the server's threads, where nextAnswer() records each one and picks its answer under
 * the mutex; the answer itself then runs without the lock. A test sets answers with on() before
 * the requests come, and reads copies of what was recorded. Stalled answers wait on a flag that
 * release() or the destructor sets.
 */
#pragma once

#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"

#include <QString>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

/// A real HTTP server that answers as it is told to and remembers what it was asked. Unknown paths are an empty 404.
class FakeService
{
public:
    using Answer = std::function<void(httplib::Response&)>;

    FakeService()
    {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            // The lock is already free when the answer runs. Otherwise a stalled or endless answer
            // would block requests() and every other request.
            nextAnswer(request)(response);
        };
        m_server->Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
        m_server.start();
    }

    // Frees stalled handlers before the members are destroyed, so that the server does not have to
    // wait for them as it stops.
    ~FakeService() { release(); }

    /// The answers are used in turn, and the last one from then on.
    void on(const std::string& path, std::deque<Answer> answers)
    {
        const std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answers);
    }

    static Answer text(const std::string& body, int status = 200, const httplib::Headers& headers = {})
    {
        // Captures copies, as the answer outlives this call and may be used for many requests.
        return [=](httplib::Response& response) {
            response.status = status;
            response.headers.insert(headers.begin(), headers.end());
            response.set_content(body, "application/octet-stream");
        };
    }

    static Answer data(const std::string& json, const httplib::Headers& headers = {})
    {
        // Wraps the JSON in the service's envelope: "{}" becomes
        // {"status":0,"message":"","data":{}}. The argument is inserted as it is, so it must be
        // valid JSON itself.
        return text(R"({"status":0,"message":"","data":)" + json + "}", 200, headers);
    }

    /// Promises more than `part`, then drops the connection.
    static Answer cut(const std::string& part)
    {
        return [part](httplib::Response& response) {
            // For "{}" the announced length is 102, but 2 bytes are written before the provider
            // gives up by returning false.
            response.set_content_provider(part.size() + 100, "application/octet-stream",
                                          [part](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(part.data(), part.size());
                                              return false;
                                          });
        };
    }

    static Answer endless()
    {
        return [](httplib::Response& response) {
            // Writes blocks of 1 MiB for as long as the sink takes them; a failed write, as when
            // the client has gone, ends the answer.
            response.set_chunked_content_provider("application/octet-stream",
                                                  [block = std::string(1 << 20, 'x')](size_t, httplib::DataSink& sink) {
                                                      return sink.write(block.data(), block.size());
                                                  });
        };
    }

    /// Says nothing until `release()`.
    Answer stall()
    {
        return [this](httplib::Response&) { (void)test_support::waitUntil([this] { return m_released.load(); }); };
    }
    // There is no way back: a stalled answer that is used after this returns at once.
    void release() { m_released = true; }

    QString url(const std::string& path = "/") const { return QString::fromStdString(m_server.url(path)); }

    std::vector<httplib::Request> requests() const
    {
        // Returns a copy because server threads may append meanwhile. Each call copies anew, so a
        // reference into the result must not outlive it.
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    /// Each request so far as "GET /path?query".
    std::vector<std::string> lines() const
    {
        std::vector<std::string> lines;
        for (const httplib::Request& request : requests())
            lines.push_back(request.method + ' ' + request.target);
        return lines;
    }

    [[nodiscard]] bool awaitRequests(size_t count) const
    {
        return test_support::spinUntil([this, count] { return requests().size() >= count; });
    }

private:
    Answer nextAnswer(const httplib::Request& request)
    {
        // Recorded before the answer is chosen, so awaitRequests() also sees a request whose
        // answer is still stalled.
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        // Looked up by the path without the query: "/up/res/a?bucketType=1" finds the answers of
        // "/up/res/a".
        std::deque<Answer>& answers = m_answers[request.path];
        const Answer answer = answers.empty() ? text("", 404) : answers.front();
        // With a 500 and then "{}", the first request gets the 500 and all later ones the "{}",
        // which is never removed.
        if (answers.size() > 1)
            answers.pop_front();
        return answer;
    }

    mutable std::mutex m_mutex;
    std::map<std::string, std::deque<Answer>> m_answers;
    std::vector<httplib::Request> m_requests;
    std::atomic<bool> m_released = false;
    // Declared last and so destroyed first: its handlers use the members above.
    test_support::LoopbackServer m_server;
};
