/*
 * Hands out ids from one atomic counter, which Reserve can only raise.
 */
#include "model/id_counter.h"

#include <ctime>

namespace ztc {

namespace {
constexpr int kHighestReservedId = 2'140'000'000;
}

IdCounter::IdCounter()
    : IdCounter(static_cast<int>(std::time(nullptr)))
{}

IdCounter::IdCounter(int seed)
    : m_last(seed)
{}

int IdCounter::Next()
{
    return ++m_last;
}

void IdCounter::Reserve(int id)
{
    if (id > kHighestReservedId)
        return;
    int last = m_last.load();
    // A failed exchange reloads last, so the loop also ends when another thread has already passed
    // id.
    while (last < id && !m_last.compare_exchange_weak(last, id)) {
    }
}

} // namespace ztc
