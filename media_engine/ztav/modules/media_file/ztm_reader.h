#pragma once

#include "media_engine/ztav/modules/media_file/ztm_format.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/streams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ztav {

struct AudioCodecInfo;

/// Reads encoded voice frames out of a ZTM stream, keeping about a second of tags ahead. Each step resumes after a
/// short read, so a stream may deliver its bytes in any pieces. A reader that has failed stays failed until Close().
/// Any thread; every operation takes the lock.
class ZTMReader
{
public:
    ~ZTMReader();

    /// Borrows the stream and reads what it can of the header: -1 only for a header that is wrong.
    int Open(ReadStream* stream);
    /// Copies one frame and answers its length; 0 when none is available now, -1 on an error or for a frame longer
    /// than `size`, which is then kept.
    int GetData(std::uint8_t* buffer, std::uint32_t size);
    std::uint32_t PositionMs() const;
    /// The stream has ended and every frame was taken.
    bool AtEnd() const;
    /// Only the 16 kHz Opus of codec id 0 is known; -1 leaves the record as it was.
    int CodecInfo(AudioCodecInfo* codec) const;
    int Close();

private:
    enum class State { ReadFileHeaderBase = 0, ReadFileHeaderMore, ReadTag0, ReadTagHeader, ReadTagData, ReadTagSize };
    /// Step results besides 0, done.
    static constexpr int kMore = -2;
    static constexpr int kEnded = -3;

    struct Tag
    {
        bool encrypted = false;
        std::uint8_t type = 0;
        std::uint32_t payloadSize = 0;
        std::uint32_t timeMs = 0;
        std::uint32_t field = 0;
        std::uint8_t codecId = 0;
        std::array<std::uint8_t, ztm::kMaxTagPayload> payload{};
        std::uint32_t bytesRead = 0;
        std::uint32_t bytesConsumed = 0;
        std::uint32_t framesServed = 0;
    };

    /// The queued tags, oldest first: a ring of records that are made once and used again, and whose length bounds
    /// the read-ahead even where the tags' times do not.
    class TagQueue
    {
    public:
        /// A second of the shortest tags that a writer makes, each one frame of 10 ms.
        static constexpr std::size_t kCapacity = 128;

        bool empty() const { return m_count == 0; }
        bool full() const { return m_count == kCapacity; }
        Tag& front() { return *m_slots[m_first]; }
        const Tag& front() const { return *m_slots[m_first]; }
        Tag& back() { return *m_slots[(m_first + m_count - 1) % kCapacity]; }
        const Tag& back() const { return *m_slots[(m_first + m_count - 1) % kCapacity]; }
        /// A cleared record behind the others; not when full.
        Tag& push_back();
        void pop_front();
        void clear();

    private:
        std::array<std::unique_ptr<Tag>, kCapacity> m_slots;
        /// Records of tags that were taken, for the next ones.
        std::array<std::unique_ptr<Tag>, kCapacity> m_spare;
        std::size_t m_spareCount = 0;
        std::size_t m_first = 0;
        std::size_t m_count = 0;
    };

    int ReadFileHeaderBase();
    int ReadFileHeaderMore();
    int ReadTag0();
    int ReadTagHeader();
    int ReadTagData();
    int ReadTagSize();
    int RunHeaderSteps();
    int RunTagStep();
    /// Reads the rest of an item of `size` bytes: 0, kMore, kEnded or -1.
    int ReadItem(std::uint8_t* target, std::uint32_t size);
    bool CheckState(State state, const char* name) const;
    void Advance(State next);
    bool ReadAheadWanted() const;
    void DropOldestTag();

    mutable CriticalSection m_lock;
    ReadStream* m_stream = nullptr;
    bool m_opened = false;
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_serving = false;
    State m_state = State::ReadFileHeaderBase;
    std::array<std::uint8_t, ztm::kMaxTagPayload> m_scratch{};
    std::uint32_t m_partial = 0;
    std::uint8_t m_version = 0;
    bool m_flag0 = false;
    bool m_flag1 = false;
    std::uint16_t m_headerLength = 0;
    TagQueue m_tags;
};

} // namespace ztav
