#include "local_platform/http/answer_sender.h"

#include <QDebug>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr size_t kDiscardBlockBytes = 64 << 10;
/// How often the sender looks for clients that stopped reading, at most.
constexpr auto kCheckPeriod = std::chrono::milliseconds(250);

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

/// What the socket holds of what was written to it that its client has not yet acknowledged.
int unacknowledgedBytes(int socket)
{
    int queued = 0;
    return ::ioctl(socket, SIOCOUTQ, &queued) == 0 ? queued : 0;
}

/// Whether the client's system has said that it takes no more until the client reads; nothing where the socket does not
/// tell.
std::optional<bool> takesNoMoreUnread(int socket)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
        || length < offsetof(tcp_info, tcpi_snd_wnd) + sizeof info.tcpi_snd_wnd)
        return std::nullopt;
    return info.tcpi_snd_wnd == 0;
}

} // namespace

struct AnswerSender::Sending
{
    Rest rest;
    size_t sentBytes = 0;
    /// All that the sender has written to the socket, and what the socket held unacknowledged as it came here.
    qint64 writtenBytes = 0;
    int queuedAtAdoption = 0;
    const Clock::time_point adoptedAt = Clock::now();
    Clock::time_point lastProgress = adoptedAt;
    /// What the socket held unsent, or unacknowledged, when last looked at.
    int queuedBytes = 0;
    /// A write found the socket full.
    bool blocked = false;
    /// The client's system has been seen to take no more until the client reads: what it took before says nothing of
    /// how the client reads, and from here on all that it takes the client has read.
    bool filled = false;
    /// What the client had acknowledged when last looked at.
    qint64 acknowledgedBytes = 0;
    /// When what the client has read since its system filled falls behind the least rate.
    Clock::time_point behindFrom;
    /// Everything has gone to the socket, which may still hold some of it, and only what the client still sends is
    /// passed over.
    bool sent = false;
    /// The client has ended what it sends, and may still read.
    bool clientEnded = false;
    uint32_t watched = 0;
};

AnswerSender::Place::Place(AnswerSender& sender, std::string peer)
    : m_sender(sender)
    , m_peer(std::move(peer))
{}

AnswerSender::Place::~Place()
{
    const std::lock_guard<std::mutex> lock(m_sender.m_placesMutex);
    m_sender.m_held.erase(std::find(m_sender.m_held.begin(), m_sender.m_held.end(), this));
    if (m_yielded)
        --m_sender.m_yieldedHeld;
}

AnswerSender::AnswerSender(int places, std::chrono::milliseconds patience,
                           std::chrono::milliseconds silenceBeforeYielding, qint64 leastRate)
    : m_places(places)
    , m_patience(patience)
    , m_silenceBeforeYielding(silenceBeforeYielding)
    , m_leastRate(std::max<qint64>(1, leastRate))
    , m_poll(::epoll_create1(EPOLL_CLOEXEC))
    , m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_poll < 0 || m_wake < 0)
        throw std::runtime_error("the platform cannot watch its connections");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_wake;
    ::epoll_ctl(m_poll, EPOLL_CTL_ADD, m_wake, &event);
    m_thread = std::thread([this] { run(); });
}

AnswerSender::~AnswerSender()
{
    stop();
    ::close(m_wake);
    ::close(m_poll);
}

std::shared_ptr<AnswerSender::Place> AnswerSender::takePlace(const std::string& peer)
{
    bool yielded = false;
    std::shared_ptr<Place> place;
    {
        const std::lock_guard<std::mutex> lock(m_placesMutex);
        if (int(m_held.size()) - m_yieldedHeld >= m_places) {
            Place* const yielding = yieldingPlace(Clock::now());
            if (!yielding)
                return nullptr;
            yielding->m_yielded = true;
            ++m_yieldedHeld;
            yielded = true;
        }
        place.reset(new Place(*this, peer));
        m_held.push_back(place.get());
    }
    if (yielded)
        wake();
    return place;
}

AnswerSender::Place* AnswerSender::yieldingPlace(Clock::time_point now) const
{
    std::map<std::string_view, int> heldByPeer;
    for (const Place* place : m_held) {
        if (!place->m_yielded)
            ++heldByPeer[place->m_peer];
    }
    Place* yielding = nullptr;
    const auto rank = [&](const Place* place) {
        return std::make_pair(-heldByPeer[place->m_peer], place->m_heldUntil.load());
    };
    for (Place* place : m_held) {
        if (place->m_yielded || place->m_heldUntil > now.time_since_epoch().count())
            continue;
        if (!yielding || rank(place) < rank(yielding))
            yielding = place;
    }
    return yielding;
}

void AnswerSender::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void AnswerSender::send(Rest rest)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopping) {
            m_incoming.push_back(std::move(rest));
            rest.socket = -1;
        }
    }
    if (rest.socket >= 0)
        return close(rest.socket);
    wake();
}

void AnswerSender::stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
}

void AnswerSender::close(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void AnswerSender::adopt(Rest rest)
{
    // The socket was written as it took bytes; from here on it is written only when it can take them.
    ::fcntl(rest.socket, F_SETFL, ::fcntl(rest.socket, F_GETFL) | O_NONBLOCK);
    auto sending = std::make_unique<Sending>();
    sending->rest = std::move(rest);
    const int socket = sending->rest.socket;
    sending->queuedAtAdoption = sending->queuedBytes = unacknowledgedBytes(socket);
    if (const std::shared_ptr<Place>& place = sending->rest.place)
        place->holdUntil(sending->adoptedAt + m_silenceBeforeYielding);
    if ((sending->rest.place && sending->rest.place->isYielded()) || !watch(*sending))
        return close(socket);
    m_sending[socket] = std::move(sending);
}

bool AnswerSender::sendMore(Sending& sending)
{
    Rest& rest = sending.rest;
    while (sending.sentBytes < rest.bytes.size()) {
        const ssize_t sent = ::send(rest.socket, rest.bytes.data() + sending.sentBytes,
                                    rest.bytes.size() - sending.sentBytes, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && wouldBlock()) {
            sending.blocked = true;
            return true;
        }
        if (sent <= 0)
            return false;
        sending.sentBytes += size_t(sent);
        sending.writtenBytes += sent;
        sending.lastProgress = Clock::now();
    }
    if (!rest.bytes.empty())
        std::string().swap(rest.bytes);
    if (FilePart* part = rest.file ? &*rest.file : nullptr) {
        while (part->offset < part->end) {
            off_t offset = part->offset;
            const ssize_t sent =
                ::sendfile(rest.socket, part->file->handle(), &offset, size_t(part->end - part->offset));
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && wouldBlock()) {
                sending.blocked = true;
                return true;
            }
            if (sent <= 0) {
                // The file ended early, or the client went.
                qWarning().noquote() << part->request << "was cut short after" << part->offset << "of"
                                     << part->file->size() << "bytes:"
                                     << (sent == 0 ? "they could not be read" : "its client went or stopped reading");
                return false;
            }
            part->offset = offset;
            sending.writtenBytes += sent;
            sending.lastProgress = Clock::now();
        }
        rest.file.reset();
    }
    sending.sent = true;
    return true;
}

/// Reads what the client still sends of its request, and once the answer has gone whatever it sends; false when the
/// connection failed.
bool AnswerSender::passOver(Sending& sending)
{
    Rest& rest = sending.rest;
    static thread_local char discarded[kDiscardBlockBytes];
    while (!sending.clientEnded && (rest.unreadBytes > 0 || sending.sent)) {
        const ssize_t received = ::recv(rest.socket, discarded, sizeof discarded, MSG_DONTWAIT);
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0 && wouldBlock())
            return true;
        if (received < 0)
            return false;
        // A client may end what it sends and still read.
        sending.clientEnded = received == 0;
        rest.unreadBytes = received == 0 ? 0 : std::max<qint64>(0, rest.unreadBytes - received);
    }
    return true;
}

bool AnswerSender::watch(Sending& sending)
{
    const Rest& rest = sending.rest;
    if (sending.sent && (sending.watched & EPOLLOUT))
        ::shutdown(rest.socket, SHUT_WR);
    const bool passingOver = rest.unreadBytes > 0 && (!sending.sent || Clock::now() < rest.readDeadline);
    // A connection closed while its client still sends is reset, and the reset drops what the socket holds of the
    // answer: it stays open, and what comes is passed over, until the client has all or has ended what it sends.
    const bool lingering = sending.sent && !sending.clientEnded && unacknowledgedBytes(rest.socket) > 0;
    const uint32_t wanted =
        (sending.sent ? 0u : uint32_t(EPOLLOUT)) | (passingOver || lingering ? uint32_t(EPOLLIN) : 0u);
    if (wanted == 0)
        return false;
    if (wanted != sending.watched) {
        epoll_event event{};
        event.events = wanted;
        event.data.fd = rest.socket;
        if (::epoll_ctl(m_poll, sending.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, rest.socket, &event) != 0)
            return false;
        sending.watched = wanted;
    }
    return true;
}

void AnswerSender::drop(std::map<int, std::unique_ptr<Sending>>::iterator sending)
{
    ::epoll_ctl(m_poll, EPOLL_CTL_DEL, sending->first, nullptr);
    close(sending->first);
    m_sending.erase(sending);
}

void AnswerSender::run()
{
    std::vector<epoll_event> events(64);
    Clock::time_point lastCheck = Clock::now();
    for (;;) {
        const int ready = ::epoll_wait(m_poll, events.data(), int(events.size()), int(kCheckPeriod.count()));
        for (int index = 0; index < ready; ++index) {
            const epoll_event& event = events[size_t(index)];
            if (event.data.fd == m_wake && !takeIncoming())
                return;
            if (event.data.fd == m_wake)
                dropThoseDone(Clock::now());
            if (event.data.fd != m_wake)
                serve(event.data.fd, event.events);
        }
        const Clock::time_point now = Clock::now();
        if (now - lastCheck >= kCheckPeriod) {
            lastCheck = now;
            dropThoseDone(now);
        }
    }
}

bool AnswerSender::takeIncoming()
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
    std::vector<Rest> incoming;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            for (Rest& rest : m_incoming)
                close(rest.socket);
            m_incoming.clear();
            for (const auto& [dropped, sending] : m_sending)
                close(dropped);
            m_sending.clear();
            return false;
        }
        incoming.swap(m_incoming);
    }
    for (Rest& rest : incoming)
        adopt(std::move(rest));
    return true;
}

void AnswerSender::serve(int socket, uint32_t events)
{
    const auto found = m_sending.find(socket);
    if (found == m_sending.end())
        return;
    Sending& sending = *found->second;
    bool goesOn = !(events & (EPOLLIN | EPOLLHUP | EPOLLERR)) || passOver(sending);
    goesOn = goesOn && (sending.sent || sendMore(sending));
    if (!goesOn || !watch(sending))
        drop(found);
}

void AnswerSender::dropThoseDone(Clock::time_point now)
{
    for (auto sending = m_sending.begin(); sending != m_sending.end();) {
        Sending& held = *sending->second;
        const Rest& rest = held.rest;
        // A socket that a client reads slowly fills all the same, and then takes more only now and then: what it
        // holds going down is the client reading.
        const int queued = unacknowledgedBytes(sending->first);
        if (queued < held.queuedBytes)
            held.lastProgress = now;
        held.queuedBytes = queued;
        noteReading(held, now, queued);
        const bool stalled = now - held.lastProgress >= m_patience || (rest.place && rest.place->isYielded());
        if (!stalled && (!held.sent || watch(held))) {
            ++sending;
            continue;
        }
        if (!held.sent && rest.file) {
            qWarning().noquote() << rest.file->request << "was cut short after" << rest.file->offset << "of"
                                 << rest.file->file->size() << "bytes: its client went or stopped reading";
        }
        drop(sending++);
    }
}

void AnswerSender::noteReading(Sending& sending, Clock::time_point now, int queued) const
{
    const qint64 acknowledged = sending.writtenBytes + sending.queuedAtAdoption - queued;
    if (sending.filled) {
        // Each byte read puts the time that the client falls behind off by as long as the least rate takes for it.
        const auto earned = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(acknowledged - sending.acknowledgedBytes) / double(m_leastRate)));
        sending.behindFrom = std::min(now + kLongestEarnedSilence, std::max(sending.behindFrom, now) + earned);
    } else if ((sending.filled = takesNoMoreUnread(sending.rest.socket).value_or(sending.blocked))) {
        // Until then the client took all that was sent as fast as it went: one that reads nothing fills at once.
        const Clock::duration readingFor = std::min<Clock::duration>(now - sending.adoptedAt, kLongestEarnedSilence);
        sending.behindFrom = now + m_silenceBeforeYielding + readingFor;
    }
    sending.acknowledgedBytes = acknowledged;
    if (const std::shared_ptr<Place>& place = sending.rest.place) {
        const Clock::time_point silentEnough = sending.lastProgress + m_silenceBeforeYielding;
        place->holdUntil(sending.filled ? std::max(silentEnough, sending.behindFrom) : silentEnough);
    }
}

} // namespace platform
