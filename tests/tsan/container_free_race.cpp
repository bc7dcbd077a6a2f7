// A race that the thread sanitizer must report: a thread of ours reads the buffer of a Qt container while the main
// thread frees it, with nothing between them, as code would that kept a container's data() past the container. The
// container's inline code frees its buffer through C's free (Qt's own deallocate is a tail call), so the free is ours
// to judge. The test passes on the report (see CMakeLists.txt).

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kLength = 1024;

// The reader, by a name that the report shows. It sums the bytes of the buffer, so that each is read.
long readBuffer(const void* buffer, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    long sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += bytes[i];
    return sum;
}

// Reads the container's buffer on a thread of ours, then frees the container on this one. The reader says it has
// read with a relaxed store, which the sanitizer does not take for an order, so the free always comes after the read
// and nothing orders the two.
template <typename Container>
long readWhileFreed(std::unique_ptr<Container> container)
{
    const void* buffer = container->constData();
    const std::size_t size = static_cast<std::size_t>(container->size()) * sizeof(*container->constData());
    std::atomic<bool> read{false};
    long sum = 0;
    std::thread reader([&] {
        sum = readBuffer(buffer, size);
        read.store(true, std::memory_order_relaxed);
    });
    while (!read.load(std::memory_order_relaxed))
        std::this_thread::yield();
    container.reset();
    reader.join();
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    long sum = 0;
    if (kind == "byte-array")
        sum = readWhileFreed(std::make_unique<QByteArray>(kLength, 'x'));
    else if (kind == "string")
        sum = readWhileFreed(std::make_unique<QString>(kLength, QLatin1Char('x')));
    else if (kind == "vector")
        sum = readWhileFreed(std::make_unique<QVector<int>>(kLength, 1));
    else {
        std::fprintf(stderr, "usage: %s byte-array|string|vector\n", argv[0]);
        return 1;
    }
    std::printf("read %s of %d, sum %ld\n", kind.c_str(), kLength, sum);
    return 0;
}
