#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include "media_engine/ztav/base/basic_event.h"
#include "media_engine/ztav/base/current_thread.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <sched.h>

namespace ztav {
namespace {

constexpr size_t kMaxNameLength = 63;
constexpr size_t kStackSize = 1024 * 1024;
constexpr int kStartTimeoutMs = 10'000;
constexpr int kStopTimeoutMs = 10'000;

void TraceError(const char* text)
{
    Trace::Add(ZtTraceLevel::Error, TraceModule::Utility, -1, "%s", text);
}

} // namespace

struct PosixThread::Body
{
    /// Takes over a heap-allocated reference to the body.
    static void* Main(void* reference);

    bool IsCurrentThread() const { return current == this; }
    void Announce();
    void TraceEnd() const;

    static inline thread_local const Body* current = nullptr;

    std::function<bool()> run;
    std::optional<std::string> name;
    std::atomic<bool> alive{false};
    BasicEvent started{/*manualReset=*/true, /*initiallySignalled=*/false};
    BasicEvent ended{/*manualReset=*/true, /*initiallySignalled=*/true};
};

void* PosixThread::Body::Main(void* reference)
{
    const std::unique_ptr<std::shared_ptr<Body>> owner(static_cast<std::shared_ptr<Body>*>(reference));
    Body& body = **owner;
    current = &body;

    body.Announce();
    while (body.run() && body.alive) {
    }
    body.alive = false;
    body.TraceEnd();
    body.ended.Set();
    return nullptr;
}

void PosixThread::Body::Announce()
{
    started.Set();
    if (name) {
        SetCurrentThreadName(name->c_str());
        Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Utility, -1, "Thread with name:%s started ", name->c_str());
    } else {
        Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Utility, -1, "Thread without name started");
    }
}

void PosixThread::Body::TraceEnd() const
{
    if (!name)
        Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Utility, -1, "Thread without name stopped");
    else if (*name == "Trace")
        std::puts("Thread Trace stopped");
    else
        Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Utility, -1, "Thread with name:%s stopped", name->c_str());
}

int MapThreadPriority(ThreadPriority priority, int minimum, int maximum)
{
    switch (priority) {
    case ThreadPriority::Normal:
        return (minimum + maximum - 1) / 2;
    case ThreadPriority::High:
        return std::max(maximum - 3, minimum + 1);
    case ThreadPriority::Highest:
        return std::max(maximum - 2, minimum + 1);
    case ThreadPriority::Realtime:
        return maximum - 1;
    default:
        return minimum + 1;
    }
}

std::unique_ptr<PosixThread> PosixThread::Create(std::function<bool()> run, const char* name)
{
    auto body = std::make_shared<Body>();
    body->run = std::move(run);
    if (name)
        body->name.emplace(name, strnlen(name, kMaxNameLength));
    return std::unique_ptr<PosixThread>(new PosixThread(std::move(body)));
}

std::unique_ptr<PosixThread> PosixThread::Create(ThreadRunFunction run, void* argument, const char* name)
{
    return Create([run, argument] { return run(argument); }, name);
}

PosixThread::PosixThread(std::shared_ptr<Body> body)
    : m_body(std::move(body))
{}

PosixThread::~PosixThread()
{
    SetNotAlive();
    if (!m_body->IsCurrentThread()) {
        Join();
        return;
    }
    const std::lock_guard lock(m_handleMutex);
    pthread_detach(*m_handle);
}

bool PosixThread::Start()
{
    if (m_body->alive || m_body->IsCurrentThread())
        return false;
    Join();

    // The run function may destroy this object while the start is still being awaited.
    const std::shared_ptr<Body> body = m_body;
    {
        const std::lock_guard lock(m_handleMutex);
        body->alive = true;
        body->started.Reset();
        body->ended.Reset();

        auto reference = std::make_unique<std::shared_ptr<Body>>(body);
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_t handle;
        const bool created = pthread_attr_setstacksize(&attributes, kStackSize) == 0
                             && pthread_create(&handle, &attributes, &Body::Main, reference.get()) == 0;
        pthread_attr_destroy(&attributes);
        if (!created) {
            body->alive = false;
            body->ended.Set();
            return false;
        }
        reference.release();
        m_handle = handle;
    }

    if (!body->started.Wait(kStartTimeoutMs))
        TraceError("posix thread event never triggered");
    return true;
}

void PosixThread::SetNotAlive()
{
    m_body->alive = false;
}

bool PosixThread::Stop()
{
    SetNotAlive();
    if (m_body->IsCurrentThread() || !m_body->ended.Wait(kStopTimeoutMs))
        return false;
    Join();
    return true;
}

bool PosixThread::SetPriority(ThreadPriority priority)
{
    const int minimum = sched_get_priority_min(SCHED_RR);
    const int maximum = sched_get_priority_max(SCHED_RR);
    if (minimum == -1 || maximum == -1) {
        TraceError("unable to retreive min or max priority for threads");
        return true;
    }
    if (maximum - minimum < 3)
        return true;

    sched_param parameters{};
    parameters.sched_priority = MapThreadPriority(priority, minimum, maximum);
    const std::lock_guard lock(m_handleMutex);
    // The flag keeps the threads that this one starts, a decoder's for instance, from inheriting the policy.
    if (m_handle && pthread_setschedparam(*m_handle, SCHED_RR | SCHED_RESET_ON_FORK, &parameters) == EINVAL)
        TraceError("unable to set thread priority");
    return true;
}

void PosixThread::Join()
{
    m_body->ended.Wait(BasicEvent::kForever);
    const std::lock_guard lock(m_handleMutex);
    if (m_handle)
        pthread_join(*m_handle, nullptr);
    m_handle.reset();
}

} // namespace ztav
