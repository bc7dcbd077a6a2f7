/*
 * Turns a byte stream into single encoded frames through a state machine with one step for each
 * item of the file. GetData() runs the header steps, then the tag steps until enough tags are
 * queued, and copies one frame out of the oldest tag. The steps share m_scratch for small items
 * and m_partial for how much of the current item has come, while payloads go straight into the
 * newest tag. Open() must come first, since it sets the stream; Close() forgets the stream without
 * closing it and resets the state for another Open().
 */
#include "media_engine/ztav/modules/media_file/ztm_reader.h"

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdarg>
#include <cstring>

namespace ztav {

namespace {

/// Read ahead while the queued tags span no more than this.
constexpr std::uint32_t kReadAheadMs = 999;
/// The reader counts every frame at the length of codec id 0's.
constexpr std::uint32_t kFrameMs = 40;

void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Error(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Error, TraceModule::Av, -1, format, arguments);
    va_end(arguments);
}

} // namespace

ZTMReader::~ZTMReader()
{
    Close();
}

ZTMReader::Tag& ZTMReader::TagQueue::push_back()
{
    std::unique_ptr<Tag>& slot = m_slots[(m_first + m_count) % kCapacity];
    if (m_spareCount > 0) {
        slot = std::move(m_spare[--m_spareCount]);
        *slot = Tag();
    } else {
        // A record is made only when no spare is left, so there are never more than kCapacity of
        // them and m_spare cannot overflow in pop_front().
        slot = std::make_unique<Tag>();
    }
    ++m_count;
    return *slot;
}

void ZTMReader::TagQueue::pop_front()
{
    m_spare[m_spareCount++] = std::move(m_slots[m_first]);
    m_first = (m_first + 1) % kCapacity;
    --m_count;
}

void ZTMReader::TagQueue::clear()
{
    while (!empty())
        pop_front();
    m_first = 0;
}

int ZTMReader::Open(ReadStream* stream)
{
    CriticalSectionScope lock(m_lock);
    if (!stream || m_opened)
        return -1;
    m_stream = stream;
    // Only -1 fails here: kMore means that the header has not fully arrived, and GetData() goes on
    // with it.
    if (RunHeaderSteps() == -1) {
        m_failed = true;
        return -1;
    }
    m_opened = true;
    return 0;
}

int ZTMReader::Close()
{
    CriticalSectionScope lock(m_lock);
    m_stream = nullptr;
    m_opened = m_atEnd = m_failed = m_serving = false;
    m_state = State::ReadFileHeaderBase;
    m_partial = 0;
    m_version = 0;
    m_flag0 = m_flag1 = false;
    m_headerLength = 0;
    m_tags.clear();
    return 0;
}

bool ZTMReader::CheckState(State state, const char* name) const
{
    if (m_state == state)
        return true;
    Error("ZTMReader::%s, state = %d", name, static_cast<int>(m_state));
    return false;
}

// Call it only once the current item is whole: with m_partial back at 0, the next item starts at
// the front of its target.
void ZTMReader::Advance(State next)
{
    m_state = next;
    m_partial = 0;
}

// m_partial is the offset to resume at: if 4 bytes of an 11-byte tag header come first, this
// answers kMore, and the next call asks for 7 more at target + 4. An item of size 0 is done
// without touching the stream.
int ZTMReader::ReadItem(std::uint8_t* target, std::uint32_t size)
{
    if (m_partial >= size)
        return 0;
    const int read = m_stream->Read(target + m_partial, size - m_partial);
    if (read < 0)
        return -1;
    m_partial += static_cast<std::uint32_t>(read);
    if (m_partial >= size)
        return 0;
    return m_stream->EndOfStream() ? kEnded : kMore;
}

int ZTMReader::ReadFileHeaderBase()
{
    if (!CheckState(State::ReadFileHeaderBase, "ReadFileHeaderBase"))
        return -1;
    const int result = ReadItem(m_scratch.data(), ztm::kFileHeaderSize);
    if (result == -1) {
        Error("ZTMReader::ReadFileHeaderBase, read fail");
        return -1;
    }
    if (result == kEnded) {
        m_atEnd = true;
        Error("ZTMReader::ReadFileHeaderBase, unexpected eof");
        return -1;
    }
    if (result == kMore)
        return kMore;
    if (std::memcmp(m_scratch.data(), "ZTM", 3) != 0) {
        Error("ZTMReader::ReadFileHeaderBase, parse fail 1");
        return -1;
    }
    m_version = m_scratch[3];
    m_flag0 = (m_scratch[4] & 0x01) != 0;
    m_flag1 = (m_scratch[4] & 0x02) != 0;
    m_headerLength = m_scratch[6];
    // The length counts these seven bytes as well; a smaller one would wrap the subtraction in
    // ReadFileHeaderMore().
    if (m_headerLength < ztm::kFileHeaderSize) {
        Error("ZTMReader::ReadFileHeaderBase, parse fail 2");
        return -1;
    }
    Advance(State::ReadFileHeaderMore);
    return 0;
}

int ZTMReader::ReadFileHeaderMore()
{
    if (!CheckState(State::ReadFileHeaderMore, "ReadFileHeaderMore"))
        return -1;
    const std::uint32_t more = m_headerLength - ztm::kFileHeaderSize;
    if (more > m_scratch.size()) {
        Error("ZTMReader::ReadFileHeaderMore, wish_read_size = %d", static_cast<int>(more));
        return -1;
    }
    const int result = ReadItem(m_scratch.data(), more);
    if (result == kMore)
        return kMore;
    if (result != 0)
        return -1;
    Advance(State::ReadTag0);
    return 0;
}

int ZTMReader::ReadTag0()
{
    if (!CheckState(State::ReadTag0, "ReadTag0"))
        return -1;
    const int result = ReadItem(m_scratch.data(), ztm::kPreviousTagSizeSize);
    if (result == kMore)
        return kMore;
    if (result != 0 || ztm::Get32(m_scratch.data()) != 0)
        return -1;
    Advance(State::ReadTagHeader);
    return 0;
}

int ZTMReader::ReadTagHeader()
{
    if (!CheckState(State::ReadTagHeader, "ReadTagHeader"))
        return -1;
    const bool atBoundary = m_partial == 0;
    const int result = ReadItem(m_scratch.data(), ztm::kTagHeaderSize);
    if (result == -1) {
        Error("ZTMReader::ReadTagHeader, read fail");
        return -1;
    }
    // The stream may end only between tags. With even one byte of a header read, the end is an
    // error.
    if (result == kEnded && atBoundary && m_partial == 0) {
        Trace::Add(ZtTraceLevel::StateInfo, TraceModule::Av, -1, "ZTMReader, read EOF");
        m_atEnd = true;
        return 0;
    }
    if (result != 0)
        return result == kMore ? kMore : -1;

    const std::uint8_t* header = m_scratch.data();
    if (header[0] & ztm::kEncryptedBit) {
        Error("ZTMReader::ReadTagHeader, encrypt not supported now");
        return -1;
    }
    const std::uint32_t payloadSize = ztm::Get24(header + 1);
    if (payloadSize > ztm::kMaxTagPayload)
        return -1;

    // Queued before its payload is read, so that GetData() can serve the frames that have come so
    // far. The checks above come first, so a refused header leaves no record behind.
    Tag& tag = m_tags.push_back();
    tag.type = header[0] & ztm::kTagTypeMask;
    tag.payloadSize = payloadSize;
    tag.timeMs = ztm::Get16(header + 4) * 10;
    tag.field = ztm::Get32(header + 6);
    tag.codecId = header[10];
    Advance(State::ReadTagData);
    return 0;
}

int ZTMReader::ReadTagData()
{
    if (!CheckState(State::ReadTagData, "ReadTagData") || m_tags.empty())
        return -1;
    Tag& tag = m_tags.back();
    const int result = ReadItem(tag.payload.data(), tag.payloadSize);
    // Set before the result is looked at, because a short read also brings bytes that GetData()
    // can use.
    tag.bytesRead = result == 0 ? tag.payloadSize : m_partial;
    if (result == -1)
        Error("ZTMReader::ReadTagData, read fail");
    if (result == kMore)
        return kMore;
    if (result != 0)
        return -1;
    Advance(State::ReadTagSize);
    return 0;
}

int ZTMReader::ReadTagSize()
{
    if (!CheckState(State::ReadTagSize, "ReadTagSize") || m_tags.empty())
        return -1;
    const int result = ReadItem(m_scratch.data(), ztm::kTagSizeSize);
    if (result == kMore)
        return kMore;
    // For 300 bytes of payload the trailing size is 311; it leaves out its own four bytes.
    if (result != 0 || ztm::Get32(m_scratch.data()) != m_tags.back().payloadSize + ztm::kTagHeaderSize)
        return -1;
    Advance(State::ReadTagHeader);
    return 0;
}

int ZTMReader::RunHeaderSteps()
{
    // Relies on the order of the State values. The steps turn kEnded into -1, so the result is 0,
    // kMore or -1.
    while (m_state < State::ReadTagHeader) {
        int result = -1;
        switch (m_state) {
        case State::ReadFileHeaderBase:
            result = ReadFileHeaderBase();
            break;
        case State::ReadFileHeaderMore:
            result = ReadFileHeaderMore();
            break;
        default:
            result = ReadTag0();
            break;
        }
        if (result != 0)
            return result;
    }
    return 0;
}

int ZTMReader::RunTagStep()
{
    switch (m_state) {
    case State::ReadTagHeader:
        return ReadTagHeader();
    case State::ReadTagData:
        return ReadTagData();
    case State::ReadTagSize:
        return ReadTagSize();
    default:
        Error("GetData, unexpected state = %d", static_cast<int>(m_state));
        return -1;
    }
}

bool ZTMReader::ReadAheadWanted() const
{
    // Unsigned, so that a time that wrapped around ends the read-ahead too.
    if (m_tags.empty())
        return true;
    // A tag header is read only when its record has room, so the one being read stays in the ring.
    if (m_tags.full() && m_state == State::ReadTagHeader)
        return false;
    // With tags every 200 ms from 0, the difference reaches 1000 at the sixth, so reading stops
    // right after its header and its payload waits.
    return m_tags.back().timeMs - m_tags.front().timeMs <= kReadAheadMs;
}

void ZTMReader::DropOldestTag()
{
    m_tags.pop_front();
}

int ZTMReader::GetData(std::uint8_t* buffer, std::uint32_t size)
{
    CriticalSectionScope lock(m_lock);
    if (!buffer || m_failed || !m_stream)
        return -1;
    if (m_atEnd && m_tags.empty())
        return 0;

    if (const int result = RunHeaderSteps(); result != 0) {
        if (result == kMore)
            return 0;
        m_failed = true;
        return -1;
    }
    while (ReadAheadWanted() && !m_failed && !m_atEnd) {
        const int result = RunTagStep();
        if (result == kMore) {
            // Once frames are being served, a short read just ends the read-ahead; before that, 0
            // is answered until the queue is filled or the stream ends.
            if (m_serving)
                break;
            return 0;
        }
        if (result != 0) {
            m_failed = true;
            return -1;
        }
    }

    m_serving = true;
    if (m_tags.empty()) {
        m_serving = false;
        return 0;
    }
    Tag& tag = m_tags.front();
    const std::uint32_t available = tag.bytesRead - tag.bytesConsumed;
    if (available >= ztm::kFrameLengthSize) {
        const std::uint32_t length = ztm::Get16(tag.payload.data() + tag.bytesConsumed);
        // Checked against what has arrived, not against payloadSize: an 80-byte frame is served
        // only when all its 82 bytes are there.
        if (length + ztm::kFrameLengthSize <= available) {
            // Neither bytesConsumed nor m_failed changes here, so the caller can ask again with a
            // larger buffer.
            if (length > size)
                return -1;
            std::memcpy(buffer, tag.payload.data() + tag.bytesConsumed + ztm::kFrameLengthSize, length);
            tag.bytesConsumed += length + ztm::kFrameLengthSize;
            ++tag.framesServed;
            if (tag.bytesConsumed >= tag.payloadSize)
                DropOldestTag();
            return static_cast<int>(length);
        }
    }
    // A whole tag whose rest is no whole frame is dropped, so that a broken tag cannot hold playing up.
    if (tag.bytesRead == tag.payloadSize)
        DropOldestTag();
    // No frame was there, so the queue is filled again before serving goes on. The writer's empty
    // closing tag ends up here too, dropped without a frame.
    m_serving = false;
    return 0;
}

std::uint32_t ZTMReader::PositionMs() const
{
    CriticalSectionScope lock(m_lock);
    if (m_tags.empty())
        return 0;
    // A tag time of 400 with 3 frames taken gives 400 + 3 * 40 = 520. The tag leaves the queue
    // with its last frame, and the next tag's own time takes over.
    return m_tags.front().timeMs + kFrameMs * m_tags.front().framesServed;
}

bool ZTMReader::AtEnd() const
{
    CriticalSectionScope lock(m_lock);
    return m_atEnd && m_tags.empty();
}

int ZTMReader::CodecInfo(AudioCodecInfo* codec) const
{
    CriticalSectionScope lock(m_lock);
    if (!codec || m_tags.empty() || m_tags.back().codecId != static_cast<std::uint8_t>(ztm::CodecId::Opus16k))
        return -1;
    codec->pltype = -1;
    codec->SetName("OPUS");
    codec->plfreq = 16000;
    // 640 samples at 16,000 Hz are 40 ms, the same as kFrameMs.
    codec->pacsize = 640;
    codec->channels = 1;
    return 0;
}

} // namespace ztav
