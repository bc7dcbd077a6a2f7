#pragma once

#include "local_platform/speech/recognizer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

/// The recognisers of one platform, shared by its handler threads. Loading the speech models takes longer than most
/// recognitions, so a recogniser is loaded only when every one loaded before is in use, up to a bound beyond which a
/// caller waits for one to come back. All of them are freed with this object.
class Recognizers
{
public:
    /// A recogniser for the borrowing thread alone, given back when the lease goes.
    class Lease
    {
    public:
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();

        Recognizer& operator*() const { return *m_recognizer; }
        Recognizer* operator->() const { return m_recognizer.get(); }

    private:
        friend class Recognizers;
        Lease(Recognizers& owner, std::unique_ptr<Recognizer> recognizer);

        Recognizers* m_owner;
        std::unique_ptr<Recognizer> m_recognizer;
    };

    /// `limit` is the most recognisers that are ever loaded at once; at least 1.
    explicit Recognizers(int limit);
    Recognizers(const Recognizers&) = delete;
    Recognizers& operator=(const Recognizers&) = delete;
    /// Every lease must have been given back.
    ~Recognizers();

    /// Waits while `limit` recognisers are lent. Throws what loading throws.
    Lease borrow();

    /// How often the models were loaded, counting loads that failed.
    int loadCount() const;

private:
    void giveBack(std::unique_ptr<Recognizer> recognizer);

    const int m_limit;
    mutable std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<Recognizer>> m_idle;
    int m_loaded = 0; ///< Including those being loaded.
    int m_loadCount = 0;
};

} // namespace platform
