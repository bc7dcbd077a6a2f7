#pragma once

#include <functional>
#include <utility>

namespace ztc {

/// A counted handle that can tell its maker when a single reference is left, which is how the page manager learns
/// that it is the last holder of a page. All handles to one object must be used from one thread at a time.
template <class T>
class SharedPtr
{
public:
    using Handler = std::function<void(T*)>;

    SharedPtr() = default;

    /// Takes `object` over. `onRefEqualOne` is called whenever a release leaves one reference, and may release that
    /// one too. `onDelete`, if given, ends the object in place of `delete`.
    explicit SharedPtr(T* object, Handler onRefEqualOne = {}, Handler onDelete = {})
        : m_shared(object ? new Shared{object, std::move(onRefEqualOne), std::move(onDelete)} : nullptr)
    {}

    SharedPtr(const SharedPtr& other)
        : m_shared(other.m_shared)
    {
        if (m_shared)
            ++m_shared->refCount;
    }

    SharedPtr(SharedPtr&& other) noexcept
        : m_shared(std::exchange(other.m_shared, nullptr))
    {}

    // The old reference goes last, because its object may be what keeps `other` alive.
    SharedPtr& operator=(SharedPtr other) noexcept
    {
        std::swap(m_shared, other.m_shared);
        return *this;
    }

    ~SharedPtr() { Reset(); }

    T* Get() const { return m_shared ? m_shared->object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return m_shared != nullptr; }

    /// The number of handles to the object; 0 for an empty handle.
    int GetRefCount() const { return m_shared ? m_shared->refCount : 0; }

    /// Releases the reference and leaves the handle empty.
    void Reset()
    {
        if (m_shared)
            Release(std::exchange(m_shared, nullptr));
    }

    friend bool operator==(const SharedPtr& a, const SharedPtr& b) { return a.m_shared == b.m_shared; }
    friend bool operator!=(const SharedPtr& a, const SharedPtr& b) { return a.m_shared != b.m_shared; }

private:
    struct Shared
    {
        T* object;
        Handler onRefEqualOne;
        Handler onDelete;
        int refCount = 1;
    };

    // Out of line, or GCC takes two inlined releases of one count for a use after free.
    [[gnu::noinline]] static void Release(Shared* shared)
    {
        const int remaining = --shared->refCount;
        if (remaining == 1 && shared->onRefEqualOne) {
            // The handler may release the last reference, which destroys the stored one.
            const Handler handler = shared->onRefEqualOne;
            handler(shared->object);
        } else if (remaining == 0) {
            if (shared->onDelete)
                shared->onDelete(shared->object);
            else
                delete shared->object;
            delete shared;
        }
    }

    Shared* m_shared = nullptr;
};

} // namespace ztc
