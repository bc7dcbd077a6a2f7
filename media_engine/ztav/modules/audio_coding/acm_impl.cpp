/*
 * Takes 10 ms audio blocks, feeds them to the send codec and an optional secondary one, and passes
 * the encoded payloads to a callback. Add10MsData() has PrepareInput() match the send codec's rate
 * and keep its timestamps, then FeedEncoder() matches the channels and fills the codec's buffer.
 * Process() encodes into m_packet, adds the previous payload when RED is on, and calls Deliver().
 * m_sendLock guards the send state and m_callbackLock the callbacks. Delivery reads m_packet after
 * m_sendLock is released, so one Process() call has to end before the next begins.
 */
#include "media_engine/ztav/modules/audio_coding/acm_impl.h"

#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"
#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace ztav {
namespace {

constexpr TraceModule kModule = TraceModule::AudioCoding;
constexpr int kMaxRateHz = 48000;
constexpr const char* kNoCodecName = "noCodecRegistered";

/// The floor of each pair's mean.
void Downmix(const int16_t* stereo, int samplesPerChannel, int16_t* mono)
{
    // The sum is an int, so two samples of 32767 do not overflow. The shift rounds down: -3 and 0
    // give -2.
    for (int i = 0; i < samplesPerChannel; ++i)
        mono[i] = static_cast<int16_t>((stereo[2 * i] + stereo[2 * i + 1]) >> 1);
}

} // namespace

AcmImpl::AcmImpl(int32_t id)
    : m_id(id)
{
    m_sendCodec.SetName(kNoCodecName);
    AudioCodecInfo row;
    ACMCodecDB::Codec(ACMCodecDB::kCn8k, row);
    m_cngPayloadTypes[0] = static_cast<uint8_t>(row.pltype);
    ACMCodecDB::Codec(ACMCodecDB::kCn16k, row);
    m_cngPayloadTypes[1] = static_cast<uint8_t>(row.pltype);
    ACMCodecDB::Codec(ACMCodecDB::kCn32k, row);
    m_cngPayloadTypes[2] = static_cast<uint8_t>(row.pltype);
    m_cngPayloadTypes[3] = kNoPayloadType;
    ACMCodecDB::Codec(ACMCodecDB::kRed, row);
    m_redPayloadType = static_cast<uint8_t>(row.pltype);
    m_sharedIndex.fill(-1);
    // Resize() has to come before Reset(), which writes offsets just for entries that exist.
    m_fragmentation.Resize(kMaxFragments);
    m_fragmentation.Reset();
    m_fragmentationCopy.Resize(kMaxFragments);
    Trace::Add(ZtTraceLevel::Memory, kModule, m_id, "Created");
}

AcmImpl::~AcmImpl()
{
    {
        CriticalSectionScope lock(m_sendLock);
        m_currentIndex = -1;
        // The plain pointers are cleared before their owners are reset, so no slot is left
        // pointing at a destroyed wrapper.
        m_codecs.fill(nullptr);
        for (auto& codec : m_ownedCodecs)
            codec.reset();
    }
    Trace::Add(ZtTraceLevel::Memory, kModule, m_id, "Destroyed");
}

void AcmImpl::TraceError(const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Error, kModule, m_id, format, arguments);
    va_end(arguments);
}

// The callers hold m_sendLock. The index is range-checked before SendCodecWrapper() is used, and a
// failure is traced under the caller's name.
bool AcmImpl::HaveValidEncoder(const char* operation) const
{
    if (!m_registered || m_currentIndex < 0 || m_currentIndex >= ACMCodecDB::kNumCodecs) {
        TraceError("%s failed: No send codec is registered.", operation);
        return false;
    }
    if (SendCodecWrapper() == nullptr) {
        TraceError("%s failed: Send codec is NULL pointer.", operation);
        return false;
    }
    return true;
}

int32_t AcmImpl::ChangeUniqueId(int32_t id)
{
    CriticalSectionScope lock(m_sendLock);
    m_id = id;
    for (AcmCodecBase* codec : m_codecs) {
        if (codec != nullptr)
            codec->SetUniqueId(id);
    }
    return 0;
}

int32_t AcmImpl::TimeUntilNextProcess()
{
    CriticalSectionScope lock(m_sendLock);
    if (!HaveValidEncoder("TimeUntilNextProcess"))
        return -1;
    // Samples divided by samples per millisecond, rounded down: 480 samples at 48000 Hz give 480 /
    // 48 = 10 ms.
    return SendCodecWrapper()->SamplesLeftToEncode() / (m_sendCodec.plfreq / 1000);
}

// Chooses the path under the lock but runs it after releasing it, because both paths take the lock
// themselves. The secondary encoder may be removed in between, which is why ProcessDualStream()
// tests for it again.
int32_t AcmImpl::Process()
{
    bool dual = false;
    {
        CriticalSectionScope lock(m_sendLock);
        dual = m_secondaryEncoder != nullptr;
    }
    return dual ? ProcessDualStream() : ProcessSingleStream();
}

// Returns the number of bytes delivered, 0 when there was nothing to deliver, or -1 on failure.
// Encoding and packet assembly run under m_sendLock; the callbacks run after it is released.
int32_t AcmImpl::ProcessSingleStream()
{
    int16_t length = 0;
    uint32_t timestamp = 0;
    AcmEncodingType type = AcmEncodingType::Nothing;
    AcmFrameType frameType = AcmFrameType::Empty;
    uint8_t payloadType = 0;
    bool deliver = false;
    bool redundant = false;
    {
        CriticalSectionScope lock(m_sendLock);
        if (!HaveValidEncoder("ProcessSingleStream"))
            return -1;
        const int status = SendCodecWrapper()->EncodeSafe(m_packet.data(), length, timestamp, type);
        if (status < 0) {
            TraceError("ProcessSingleStream(): Encoding Failed");
            return -1;
        }
        if (status == 0)
            return 0;
        // Of these cases just Active asks for delivery by itself. With RED on, AddRedundancy()
        // decides the flag afresh for active and passive results.
        switch (type) {
        case AcmEncodingType::Active:
            frameType = AcmFrameType::Speech;
            payloadType = static_cast<uint8_t>(m_sendCodec.pltype);
            deliver = true;
            break;
        case AcmEncodingType::Nothing:
            length = 0;
            payloadType = m_previousPayloadType;
            break;
        case AcmEncodingType::Passive:
            length = 0;
            payloadType = 0;
            break;
        }
        // Saved before AddRedundancy() swaps in the RED payload type, so this remembers the
        // codec's own type.
        m_previousPayloadType = payloadType;

        // A payload too large for its half of the packet buffer goes out without its predecessor.
        if (m_redEnabled && type != AcmEncodingType::Nothing && length <= int(AcmFragmentation::kFragmentSpacing)) {
            AddRedundancy(timestamp, payloadType, length, deliver);
            redundant = true;
        }
    }
    if (!deliver)
        return 0;
    Deliver(frameType, payloadType, timestamp, length, redundant ? &m_fragmentationCopy : nullptr, type);
    return length;
}

// Places the previous payload behind the new one and keeps the new one for the next call. Say the
// first payload has 100 bytes and GetRedPayload() returns -1: it is stored but not sent. A second
// one of 120 bytes, 960 timestamp units later, goes out with lengths 120 and 100, a time
// difference of 960 and a total of 220, and its 120 bytes are kept in turn.
void AcmImpl::AddRedundancy(uint32_t timestamp, uint8_t& payloadType, int16_t& length, bool& deliver)
{
    AcmFragmentation& fragments = m_fragmentation;
    deliver = !m_firstRedFrame;
    // This block must run before the lines below overwrite what it reads: the stored payload, its
    // type in entry 0 and its timestamp.
    if (deliver) {
        const uint32_t stored = std::min<uint32_t>(fragments.fragmentationLength[1], m_redBuffer.size());
        std::memcpy(m_packet.data() + fragments.fragmentationOffset[1], m_redBuffer.data(), stored);
        fragments.fragmentationTimeDiff[1] = static_cast<uint16_t>(timestamp - m_lastRedTimestamp);
        fragments.fragmentationPlType[1] = fragments.fragmentationPlType[0];
    }
    fragments.fragmentationLength[0] = static_cast<uint32_t>(length);
    fragments.fragmentationPlType[0] = payloadType;
    m_lastRedTimestamp = timestamp;
    const uint32_t newLength = fragments.fragmentationLength[0];
    length = static_cast<int16_t>(fragments.fragmentationLength[0] + fragments.fragmentationLength[1]);

    int16_t redLength = 0;
    // The codec may supply its own redundant payload; -1 means it has none, and the new payload is
    // copied instead.
    if (SendCodecWrapper()->GetRedPayload(m_redBuffer.data(), redLength) == -1) {
        std::memcpy(m_redBuffer.data(), m_packet.data(), newLength);
        redLength = static_cast<int16_t>(newLength);
    }
    m_firstRedFrame = false;
    payloadType = m_redPayloadType;
    fragments.fragmentationVectorSize = 2;
    // The copy describes the packet about to be sent. It is taken before entry 1 gets the length
    // of the payload stored for the next packet.
    m_fragmentationCopy = fragments;
    fragments.fragmentationLength[1] = static_cast<uint32_t>(redLength);
}

// Runs under m_callbackLock alone, so a slow receiver does not keep Add10MsData() waiting for
// m_sendLock. Both callbacks are optional.
void AcmImpl::Deliver(AcmFrameType frameType, uint8_t payloadType, uint32_t timestamp, int16_t length,
                      const AcmFragmentation* fragmentation, AcmEncodingType type)
{
    CriticalSectionScope lock(m_callbackLock);
    if (m_packetCallback != nullptr)
        m_packetCallback->SendData(frameType, payloadType, timestamp, m_packet.data(), static_cast<uint16_t>(length),
                                   fragmentation);
    if (m_vadCallback != nullptr)
        m_vadCallback->OnFrameType(static_cast<int16_t>(type));
}

// Encodes with both codecs and sends one packet holding whichever payloads are active and not
// empty. It returns 0 if there are none, and the total length otherwise.
int32_t AcmImpl::ProcessDualStream()
{
    int16_t primaryLength = 0;
    int16_t secondaryLength = 0;
    uint32_t primaryTimestamp = 0;
    uint32_t secondaryTimestamp = 0;
    AcmEncodingType primaryType = AcmEncodingType::Nothing;
    AcmEncodingType secondaryType = AcmEncodingType::Nothing;
    uint32_t timestamp = 0;
    int16_t length = 0;
    {
        CriticalSectionScope lock(m_sendLock);
        if (!HaveValidEncoder("ProcessDualStream") || !m_secondaryEncoder)
            return -1;
        // The primary payload is fragment 0 and the secondary fragment 1, each in its own half of the buffer.
        uint8_t* secondaryPayload = m_packet.data() + AcmFragmentation::kFragmentSpacing;
        if (SendCodecWrapper()->EncodeSafe(m_packet.data(), primaryLength, primaryTimestamp, primaryType) < 0) {
            TraceError("ProcessDualStream(): Encoding of primary encoder Failed");
            return -1;
        }
        if (m_secondaryEncoder->EncodeSafe(secondaryPayload, secondaryLength, secondaryTimestamp, secondaryType) < 0) {
            TraceError("ProcessDualStream(): Encoding of secondary encoder Failed");
            return -1;
        }
        const bool hasPrimary = primaryType == AcmEncodingType::Active && primaryLength > 0;
        const bool hasSecondary = secondaryType == AcmEncodingType::Active && secondaryLength > 0;
        if (!hasPrimary && !hasSecondary)
            return 0;
        if (!hasPrimary) {
            // Fragment 0 is always the first payload that the packet carries.
            std::memmove(m_packet.data(), secondaryPayload, static_cast<size_t>(secondaryLength));
        }
        // The packet carries the primary timestamp if there is a primary payload. With primary
        // 4800 and secondary 3840, the secondary gets a time difference of 960; a secondary
        // payload on its own gets 0.
        timestamp = hasPrimary ? primaryTimestamp : secondaryTimestamp;
        // Puts the offsets back to 0 and 7680 and clears the entries before they are filled in.
        ResetFragmentation(0);
        uint16_t count = 0;
        if (hasPrimary) {
            m_fragmentation.fragmentationLength[count] = static_cast<uint32_t>(primaryLength);
            m_fragmentation.fragmentationPlType[count] = static_cast<uint8_t>(m_sendCodec.pltype);
            ++count;
        }
        if (hasSecondary) {
            m_fragmentation.fragmentationLength[count] = static_cast<uint32_t>(secondaryLength);
            m_fragmentation.fragmentationPlType[count] = static_cast<uint8_t>(m_secondaryCodec.pltype);
            m_fragmentation.fragmentationTimeDiff[count] = static_cast<uint16_t>(timestamp - secondaryTimestamp);
            ++count;
        }
        m_fragmentation.fragmentationVectorSize = count;
        // Deliver() runs outside m_sendLock and is given this copy, since m_fragmentation itself
        // is cleared again just below.
        m_fragmentationCopy = m_fragmentation;
        length = static_cast<int16_t>((hasPrimary ? primaryLength : 0) + (hasSecondary ? secondaryLength : 0));
        ResetFragmentation(0);
    }
    // The packet goes out under the RED payload type even when it holds a single payload; the real
    // types are in the fragmentation entries.
    Deliver(AcmFrameType::Speech, m_redPayloadType, timestamp, length, &m_fragmentationCopy, AcmEncodingType::Active);
    return length;
}

void AcmImpl::ResetFragmentation(uint16_t count)
{
    m_fragmentation.Reset();
    // Set after Reset(), which clears the count to 0.
    m_fragmentation.fragmentationVectorSize = count;
}

// Unregisters the send codec and tears down the encoders in m_codecs, while the wrapper objects
// stay. The stored redundant payload is wiped as well, so that the next codec does not send bytes
// made by this one. The RED setting itself is kept.
int32_t AcmImpl::ResetSendSide()
{
    CriticalSectionScope lock(m_sendLock);
    m_registered = false;
    m_currentIndex = -1;
    m_sendCodec.plname[0] = '\0';
    for (AcmCodecBase* codec : m_codecs) {
        if (codec != nullptr)
            codec->DestructEncoder();
    }
    m_firstRedFrame = true;
    if (m_redEnabled || m_secondaryEncoder) {
        m_redBuffer.fill(0);
        ResetFragmentation(m_redEnabled ? 2 : 0);
    }
    return 0;
}

int32_t AcmImpl::ResetEncoder()
{
    CriticalSectionScope lock(m_sendLock);
    if (!HaveValidEncoder("ResetEncoder"))
        return -1;
    return SendCodecWrapper()->ResetEncoderSafe();
}

void AcmImpl::RemoveSecondaryCodec()
{
    CriticalSectionScope lock(m_sendLock);
    // From here on Process() takes the single-stream path.
    m_secondaryEncoder.reset();
    ResetFragmentation(0);
}

int32_t AcmImpl::SendCodec(AudioCodecInfo& out) const
{
    Trace::Add(ZtTraceLevel::Stream, kModule, m_id, "SendCodec()");
    CriticalSectionScope lock(m_sendLock);
    if (!m_registered || SendCodecWrapper() == nullptr) {
        Trace::Add(ZtTraceLevel::Stream, kModule, m_id, "SendCodec Failed, no codec is registered");
        return -1;
    }
    if (SendCodecWrapper()->EncoderParamsSafe(out) < 0)
        return -1;
    // Written after EncoderParamsSafe() has filled `out`, so the payload type held in m_sendCodec
    // is the one reported.
    out.pltype = m_sendCodec.pltype;
    return 0;
}

int32_t AcmImpl::SecondaryCodec(AudioCodecInfo& out) const
{
    CriticalSectionScope lock(m_sendLock);
    if (!m_secondaryEncoder)
        return -1;
    out = m_secondaryCodec;
    return 0;
}

int32_t AcmImpl::SendFrequency() const
{
    Trace::Add(ZtTraceLevel::Stream, kModule, m_id, "SendFrequency()");
    CriticalSectionScope lock(m_sendLock);
    if (!m_registered || SendCodecWrapper() == nullptr) {
        Trace::Add(ZtTraceLevel::Stream, kModule, m_id, "SendFrequency Failed, no codec is registered");
        return -1;
    }
    return m_sendCodec.plfreq;
}

int32_t AcmImpl::SendBitrate() const
{
    CriticalSectionScope lock(m_sendLock);
    AudioCodecInfo params;
    if (!m_registered || SendCodecWrapper() == nullptr || SendCodecWrapper()->EncoderParamsSafe(params) < 0) {
        Trace::Add(ZtTraceLevel::Stream, kModule, m_id, "SendBitrate Failed, no codec is registered");
        return -1;
    }
    // The rate comes from the wrapper's parameters and not from m_sendCodec.
    return params.rate;
}

int32_t AcmImpl::SetEstimatedBandwidth(int32_t bitsPerSecond)
{
    CriticalSectionScope lock(m_sendLock);
    if (!m_registered || SendCodecWrapper() == nullptr)
        return -1;
    // SetEstimatedBandwidth() relies on the caller for the wrapper's lock. The order is m_sendLock
    // first and then the wrapper's lock, as in FeedEncoder(), SetCodecFEC() and
    // SetPacketLossRate().
    WriteLockScope codecLock(SendCodecWrapper()->Lock());
    return SendCodecWrapper()->SetEstimatedBandwidth(bitsPerSecond);
}

int32_t AcmImpl::SetPacketCallback(AcmPacketCallback* callback)
{
    // Waits for a delivery in progress on another thread; after that, the former receiver gets no
    // more packets.
    CriticalSectionScope lock(m_callbackLock);
    m_packetCallback = callback;
    return 0;
}

int32_t AcmImpl::RegisterVADCallback(AcmVadCallback* callback)
{
    Trace::Add(ZtTraceLevel::Debug, kModule, m_id, "RegisterVADCallback()");
    CriticalSectionScope lock(m_callbackLock);
    m_vadCallback = callback;
    return 0;
}

int32_t AcmImpl::Add10MsData(const AudioFrame& frame)
{
    if (frame.samplesPerChannel <= 0) {
        TraceError("Cannot Add 10 ms audio, payload length is negative or zero");
        return -1;
    }
    if (frame.sampleRateHz > kMaxRateHz) {
        TraceError("Cannot Add 10 ms audio, input frequency not valid");
        return -1;
    }
    // 48000 Hz needs 480 samples per channel and 44100 Hz needs 441. As the count is already known
    // to be positive, this also rules out a rate of 0, by which PrepareInput() divides.
    if (frame.samplesPerChannel != frame.sampleRateHz / 100) {
        TraceError("Cannot Add 10 ms audio, input frequency and length doesn't match");
        return -1;
    }
    if (frame.channels != 1 && frame.channels != 2) {
        TraceError("Cannot Add 10 ms audio, invalid number of channels.");
        return -1;
    }
    CriticalSectionScope lock(m_sendLock);
    if (!HaveValidEncoder("Add10MsData"))
        return -1;
    const AudioFrame* input = PrepareInput(frame);
    if (input == nullptr)
        return -1;
    if (FeedEncoder(SendCodecWrapper(), *input, m_sendCodec.channels) < 0)
        return -1;
    if (m_secondaryEncoder && FeedEncoder(m_secondaryEncoder.get(), *input, m_secondaryCodec.channels) < 0)
        return -1;
    return 0;
}

// Converts between mono and stereo where the codec differs from the frame, then appends the block
// under the wrapper's lock. m_sendLock must be held, because m_remixed is shared by both encoders.
int AcmImpl::FeedEncoder(AcmCodecBase* codec, const AudioFrame& frame, int codecChannels)
{
    const int16_t* samples = frame.samples.data();
    if (frame.channels != codecChannels) {
        if (frame.samplesPerChannel > static_cast<int>(m_remixed.size()) / 2)
            return -1;
        if (frame.channels == 1) {
            for (int i = 0; i < frame.samplesPerChannel; ++i)
                m_remixed[2 * i] = m_remixed[2 * i + 1] = frame.samples[static_cast<size_t>(i)];
        } else {
            Downmix(frame.samples.data(), frame.samplesPerChannel, m_remixed.data());
        }
        samples = m_remixed.data();
    }
    WriteLockScope codecLock(codec->Lock());
    // A negative count of dropped samples, such as -160, becomes -1.
    return codec->Add10MsData(frame.timestamp, samples, frame.samplesPerChannel, codecChannels) < 0 ? -1 : 0;
}

// Returns the caller's frame if it can be used as it is, m_preprocessFrame after a conversion, or
// null on failure. The result may still be stereo for a mono codec, which FeedEncoder() then
// handles.
const AudioFrame* AcmImpl::PrepareInput(const AudioFrame& frame)
{
    // Stereo is folded early just when no encoder needs it. With a stereo secondary codec both
    // channels are kept, and FeedEncoder() folds them for the primary one.
    const bool downmix =
        frame.channels == 2 && m_sendCodec.channels == 1 && (!m_secondaryEncoder || m_secondaryCodec.channels == 1);
    const int sendRate = m_sendCodec.plfreq;

    // Between calls m_lastInputTimestamp holds the timestamp expected of the next frame, so a
    // different one means a gap or a jump. At 48000 Hz throughout, frames at 0 and 480 lead to an
    // expected 960; a frame at 1440 then moves the codec timestamp on by the missing 480.
    if (!m_firstFrameSeen) {
        m_nextCodecTimestamp = frame.timestamp;
        m_lastInputTimestamp = frame.timestamp;
        m_firstFrameSeen = true;
    } else if (frame.timestamp != m_lastInputTimestamp) {
        const uint32_t ratio = static_cast<uint32_t>(sendRate / frame.sampleRateHz);
        m_nextCodecTimestamp += (frame.timestamp - m_lastInputTimestamp) * ratio;
        m_lastInputTimestamp = frame.timestamp;
    }

    // The frame keeps its own timestamp here, but both counters still advance so that a later
    // frame needing conversion continues from the right place.
    if (frame.sampleRateHz == sendRate && !downmix) {
        m_lastInputTimestamp = frame.timestamp + static_cast<uint32_t>(frame.samplesPerChannel);
        m_nextCodecTimestamp += static_cast<uint32_t>(frame.samplesPerChannel);
        return &frame;
    }

    AudioFrame& out = m_preprocessFrame;
    out.channels = frame.channels;
    const int16_t* source = frame.samples.data();
    if (downmix) {
        // Frames that pass the checks in Add10MsData() have at most 480 samples per channel and
        // stay below this limit.
        if (frame.samplesPerChannel > 960)
            return nullptr;
        // Without resampling the fold goes straight to the output. Otherwise it goes to m_downmix,
        // because the resampler reads its source while writing out.samples and the two must not be
        // the same buffer.
        int16_t* target = frame.sampleRateHz == sendRate ? out.samples.data() : m_downmix.data();
        Downmix(frame.samples.data(), frame.samplesPerChannel, target);
        source = target;
        out.channels = 1;
    }
    // Taken before the counter advances, so it marks the first sample of this block.
    out.timestamp = m_nextCodecTimestamp;
    out.samplesPerChannel = frame.samplesPerChannel;
    out.sampleRateHz = frame.sampleRateHz;

    if (frame.sampleRateHz != sendRate) {
        const int written = m_resampler.Resample10Msec(source, frame.sampleRateHz, sendRate, out.channels,
                                                       AudioFrame::kMaxSamples, out.samples.data());
        if (written < 0) {
            TraceError("Cannot add 10 ms audio, resampling failed");
            return nullptr;
        }
        out.samplesPerChannel = written;
        out.sampleRateHz = sendRate;
    }
    // One counter runs at the codec's rate and the other at the input's: from 16000 to 48000 Hz
    // they advance by 480 and 160. A failed resampling returns earlier and moves neither.
    m_nextCodecTimestamp += static_cast<uint32_t>(out.samplesPerChannel);
    m_lastInputTimestamp += static_cast<uint32_t>(frame.samplesPerChannel);
    return &out;
}

int32_t AcmImpl::EnableRed(bool enable)
{
    CriticalSectionScope lock(m_sendLock);
    if (enable && m_codecFecEnabled) {
        Trace::Add(ZtTraceLevel::Warning, kModule, m_id, "Codec internal FEC and RED cannot be co-enabled.");
        return -1;
    }
    // Stored redundancy is wiped just when the setting changes.
    if (m_redEnabled != enable) {
        m_redBuffer.fill(0);
        ResetFragmentation(2);
        m_redEnabled = enable;
    }
    // Set even if RED was already in this state, so with RED on the next payload is again held
    // back and serves as redundancy for the one after it.
    m_firstRedFrame = true;
    return 0;
}

bool AcmImpl::RedEnabled() const
{
    CriticalSectionScope lock(m_sendLock);
    return m_redEnabled;
}

int32_t AcmImpl::SetCodecFEC(bool enable)
{
    CriticalSectionScope lock(m_sendLock);
    if (enable && m_redEnabled) {
        Trace::Add(ZtTraceLevel::Warning, kModule, m_id, "Codec internal FEC and RED cannot be co-enabled.");
        return -1;
    }
    // Without a send codec the setting is just remembered, which also makes EnableRed(true) fail
    // from then on if it is on.
    if (!HaveValidEncoder("SetCodecFEC")) {
        m_codecFecEnabled = enable;
        return 0;
    }
    AcmCodecBase* codec = SendCodecWrapper();
    WriteLockScope codecLock(codec->Lock());
    if (codec->SetFEC(enable) < 0) {
        TraceError("Set codec internal FEC failed.");
        return -1;
    }
    // Changed after the codec has accepted the setting, so a failure leaves the former value in
    // place.
    m_codecFecEnabled = enable;
    return 0;
}

bool AcmImpl::CodecFecEnabled() const
{
    CriticalSectionScope lock(m_sendLock);
    return m_codecFecEnabled;
}

int32_t AcmImpl::SetPacketLossRate(int32_t percent)
{
    CriticalSectionScope lock(m_sendLock);
    // With no send codec the call reports success and the percentage is not stored.
    if (!HaveValidEncoder("SetPacketLossRate"))
        return 0;
    WriteLockScope codecLock(SendCodecWrapper()->Lock());
    if (SendCodecWrapper()->SetPacketLossRate(percent) < 0) {
        TraceError("Set packet loss rate failed.");
        return -1;
    }
    return 0;
}

int32_t AcmImpl::SetVAD(bool dtx, bool vad, int32_t mode)
{
    CriticalSectionScope lock(m_sendLock);
    // The cast turns a negative mode into a large number, so one comparison limits the mode to 0
    // through 3.
    if (static_cast<unsigned>(mode) > 3) {
        TraceError("Invalid VAD Mode %d, no change is made to VAD/DTX status", mode);
        return -1;
    }
    // Dual streaming forces both flags off but still stores the mode. Turning both off is allowed
    // and goes on below.
    if ((dtx || vad) && m_secondaryEncoder) {
        TraceError("VAD/DTX not supported when dual-streaming is enabled.");
        m_dtxEnabled = false;
        m_vadEnabled = false;
        m_vadMode = mode;
        return -1;
    }
    m_dtxEnabled = dtx;
    m_vadEnabled = vad;
    m_vadMode = mode;
    if (!HaveValidEncoder("SetVAD"))
        return 0;
    // The members are passed by reference and come back as the settings in force, so VadStatus()
    // may report something other than what was asked for.
    if (SendCodecWrapper()->SetVADSafe(m_dtxEnabled, m_vadEnabled, m_vadMode) < 0) {
        TraceError("SetVAD failed");
        m_vadEnabled = false;
        m_dtxEnabled = false;
        return -1;
    }
    return 0;
}

int32_t AcmImpl::VadStatus(bool& dtx, bool& vad, int32_t& mode) const
{
    CriticalSectionScope lock(m_sendLock);
    dtx = m_dtxEnabled;
    vad = m_vadEnabled;
    mode = m_vadMode;
    return 0;
}

} // namespace ztav
