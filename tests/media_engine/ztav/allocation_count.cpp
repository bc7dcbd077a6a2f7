/*
 * Replaces the program's operator new and delete so that allocations can be counted for each
 * thread. The new operators go through Allocate or AllocateAligned, which add one to the number
 * that counter points at, if there is one, before they ask for memory. The delete operators only
 * free it.
 */
#include "tests/media_engine/ztav/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

// Null while the thread holds no count, and then allocations are not counted.
thread_local int* counter = nullptr;

void* Allocate(std::size_t size)
{
    if (counter)
        ++*counter;
    // malloc may answer a size of 0 with null, which would look like a failure, so an empty
    // request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (counter)
        ++*counter;
    const auto align = static_cast<std::size_t>(alignment);
    void* memory = nullptr;
    // posix_memalign needs a multiple of the pointer size, so an alignment of 4 is raised to 8
    // where pointers take 8 bytes.
    if (posix_memalign(&memory, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) == 0)
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace ztav::test {

AllocationCount::AllocationCount()
    : m_outer(counter)
{
    // Only the innermost count sees an allocation; nothing is added to the outer one. Counts must
    // therefore end in reverse order, on the thread that made them.
    counter = &m_allocations;
}

AllocationCount::~AllocationCount()
{
    counter = m_outer;
}

} // namespace ztav::test

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
