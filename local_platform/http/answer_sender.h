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

    /// At most `places` answers at once. One whose client reads nothing of it for `patience` is dropped. Once every
    /// place is taken, one yields its place to a new answer when its client has read nothing for
    /// `silenceBeforeYielding` and has fallen behind `leastRate`, in bytes a second: what its system takes in before
    /// the client reads counts for nothing, and what the client reads beyond that rate lets it be silent for longer,
    /// up to kLongestEarnedSilence. One that has taken all that was sent for a while may be silent as long again.
    AnswerSender(int places, std::chrono::milliseconds patience, std::chrono::milliseconds silenceBeforeYielding,
                 qint64 leastRate);
    /// However fast a client has read, the longest that it may be silent before its place may yield.
    static constexpr std::chrono::seconds kLongestEarnedSilence{60};
    /// Stops, and drops what is unsent.
    ~AnswerSender();
    AnswerSender(const AnswerSender&) = delete;
    AnswerSender& operator=(const AnswerSender&) = delete;

    /// One answer's place, held from the moment that its sending here is certain until it has gone. The sender's
    /// thread tells it from when it may yield, once the answer has reached it; before, the place never yields. Any
    /// thread may take it from its answer, which the sender then drops.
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
        void holdUntil(Clock::time_point until) { m_heldUntil = until.time_since_epoch().count(); }

        AnswerSender& m_sender;
        const std::string m_peer;
        /// Until its answer reaches the sender, nothing tells how its client reads: its handler is still making the
        /// rest.
        std::atomic<Clock::rep> m_heldUntil{Clock::time_point::max().time_since_epoch().count()};
        std::atomic<bool> m_yielded = false;
    };
    /// A place for an answer to `peer`, or null when every one is held by an answer whose client reads. Where none is
    /// free, of the places that may yield, one of the peer that holds most yields its own: the one whose client fell
    /// behind first. A client that reads nothing, whose system takes in what it takes at once, goes after the shortest
    /// silence, where one that keeps to a rate of its own keeps its place through its pauses.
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
    /// Counts what the client has read since last looked at, and tells its place from when it may yield.
    void noteReading(Sending& sending, Clock::time_point now, int queued) const;
    void adopt(Rest rest);
    /// Sends what the socket takes; false once the answer is over, whole or not.
    bool sendMore(Sending& sending);
    bool passOver(Sending& sending);
    /// Watches the socket for what the answer still waits for; false once it waits for nothing.
    bool watch(Sending& sending);
    void drop(std::map<int, std::unique_ptr<Sending>>::iterator sending);
    static void close(int socket);

    /// The place that is to yield, under the places' lock; null when none may.
    Place* yieldingPlace(Clock::time_point now) const;
    void wake();

    const int m_places;
    const std::chrono::milliseconds m_patience;
    const std::chrono::milliseconds m_silenceBeforeYielding;
    const qint64 m_leastRate;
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
