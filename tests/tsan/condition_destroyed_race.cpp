// A race that the thread sanitizer must report: the main thread destroys a std::condition_variable of ours while a
// thread of ours still notifies it, with nothing between them, as an object would that went while a worker woke it.
// Its destructor destroys the C library's condition (pthread_cond_destroy), as Mesa destroys those of its threads, so
// the destruction is ours to judge. The test passes on the report (see CMakeLists.txt).

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

struct Sleeper
{
    std::condition_variable woken;
};

// The notifier, by a name that the report shows.
__attribute__((noinline)) void notifySleeper(Sleeper& sleeper)
{
    sleeper.woken.notify_one();
}

} // namespace

int main()
{
    auto sleeper = std::make_unique<Sleeper>();
    // The notifier says it has notified with a relaxed store, which the sanitizer does not take for an order, so the
    // destruction always comes after the notification and nothing orders the two.
    std::atomic<bool> notified{false};
    std::thread notifier([&notified, woken = sleeper.get()] {
        notifySleeper(*woken);
        notified.store(true, std::memory_order_relaxed);
    });
    while (!notified.load(std::memory_order_relaxed))
        std::this_thread::yield();
    sleeper.reset();
    notifier.join();
    std::printf("destroyed a condition after its notification\n");
    return 0;
}
