#pragma once

#include <QFileDevice>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

/// Sends what is left of answers that their clients read slowly, from a thread of its own, as each socket takes it: a
/// slow reader holds a socket and a place here, never one of the server's threads. Any thread.
class AnswerSender
{
public:
    using Clock = std::chrono::steady_clock;

    /// At most `places` answers at once. One whose client reads nothing of it for `patience` is dropped; once every
    /// place is taken, one whose client has read nothing for `silenceBeforeYielding`, and as long again as it had read
    /// before, yields its place to a new answer.
    AnswerSender(int places, std::chrono::milliseconds patience, std::chrono::milliseconds silenceBeforeYielding);
    /// Stops, and drops what is unsent.
    ~AnswerSender();
    AnswerSender(const AnswerSender&) = delete;
    AnswerSender& operator=(const AnswerSender&) = delete;

    /// One answer's place, held from the moment that its sending here is certain until it has gone. The sender's
    /// thread tells it how far the client has read, from when the answer reaches it; before, the place never yields.
    /// Any thread may take it from its answer, which the sender then drops.
    class Place
    {
    public:
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

        bool isYielded() const { return m_yielded; }

    private:
        friend class AnswerSender;
        Place(AnswerSender& sender, std::string peer);
        /// `readingFor` is how long its client has read, from when the answer reached the sender.
        void noteProgress(Clock::time_point at, Clock::duration readingFor, qint64 acknowledged);

        AnswerSender& m_sender;
        const std::string m_peer;
        std::atomic<Clock::rep> m_lastProgress;
        std::atomic<Clock::rep> m_readingFor = 0;
        /// What its client has acknowledged of what the sender wrote.
        std::atomic<qint64> m_acknowledged = 0;
        std::atomic<bool> m_yielded = false;
    };
    /// A place for an answer to `peer`, or null when every one is held by an answer whose client reads. Where none is
    /// free, one whose client has been silent long enough yields its place: of the peer that holds most places, the
    /// one whose client has read least. A client that has read for minutes may pause for minutes, where one that reads
    /// nothing, whose system takes in what it takes at once, goes after the shortest silence.
    std::shared_ptr<Place> takePlace(const std::string& peer);

    /// Bytes of an open file, sent as they are: from `offset` to `end`.
    struct FilePart
    {
        std::shared_ptr<QFileDevice> file;
        qint64 offset = 0;
        qint64 end = 0;
        /// The request, as the log names an answer cut short.
        QString request;
    };
    /// The rest of one answer, and the connection that carries it.
    struct Rest
    {
        int socket = -1;
        /// Goes first.
        std::string bytes;
        std::optional<FilePart> file;
        /// What the client may still send of its request, passed over until `readDeadline`: a connection closed with
        /// unread bytes is reset, and the reset can overtake the answer.
        qint64 unreadBytes = 0;
        Clock::time_point readDeadline;
        std::shared_ptr<Place> place;
    };
    /// Takes over the socket, which it closes once its client has had the rest, or has gone or stopped reading.
    void send(Rest rest);

    /// Drops what is unsent and ends the thread.
    void stop();

private:
    struct Sending;
    void run();
    /// Adopts what has been handed over; false once the sender is to stop, having dropped all.
    bool takeIncoming();
    void serve(int socket, uint32_t events);
    /// Drops the answers whose clients have stopped reading, and closes the connections that wait for nothing more.
    void dropThoseDone(Clock::time_point now);
    void adopt(Rest rest);
    /// Sends what the socket takes; false once the answer is over, whole or not.
    bool sendMore(Sending& sending);
    bool passOver(Sending& sending);
    /// Watches the socket for what the answer still waits for; false once it waits for nothing.
    bool watch(Sending& sending);
    void drop(std::map<int, std::unique_ptr<Sending>>::iterator sending);
    static void close(int socket);

    /// The place that is to yield, under the places' lock; null when no answer has been silent long enough.
    Place* yieldingPlace(Clock::time_point now) const;
    void wake();

    const int m_places;
    const std::chrono::milliseconds m_patience;
    const std::chrono::milliseconds m_silenceBeforeYielding;
    mutable std::mutex m_placesMutex;
    /// Every place alive, those that yielded too, which go as the sender drops their answers.
    std::vector<Place*> m_held;
    int m_yieldedHeld = 0;
    int m_poll = -1;
    int m_wake = -1;
    std::mutex m_mutex;
    std::vector<Rest> m_incoming;
    bool m_stopping = false;
    /// The sender's thread alone.
    std::map<int, std::unique_ptr<Sending>> m_sending;
    std::thread m_thread;
};

} // namespace platform
