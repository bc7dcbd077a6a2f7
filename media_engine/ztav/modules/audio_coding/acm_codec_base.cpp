/*
 * Turns a stream of 10 ms PCM blocks into encoded packets, leaving the coding itself to a
 * subclass's Internal methods. InitEncoderSafe has to succeed first, because it allocates the
 * buffers; Add10MsData then appends samples and timestamps, and EncodeSafe waits for a whole
 * frame, checks it for voice, has it encoded and drops what was read. m_writeCount and m_readCount
 * count samples over all channels, while m_timestampCount counts 10 ms blocks, so samples and
 * timestamps have to be removed in step. Initialisation and reset both restore voice detection and
 * DTX through SetVADLocked.
 */
#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"

#include "media_engine/ztav/common_audio/voice_detector.h"
#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"
#include "media_engine/ztav/modules/audio_coding/codecs/cng_encoder.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace ztav {
namespace {

constexpr int kCngSidIntervalMs = 100;
constexpr uint8_t kDefaultCngLpcOrder = 8;

// Passes the text as an argument and not as the format, so a percent sign in it is printed as it
// stands.
void TraceAt(ZtTraceLevel level, int32_t id, const char* text)
{
    Trace::Add(level, TraceModule::AudioCoding, id, "%s", text);
}

} // namespace

AcmCodecBase::AcmCodecBase(int codecId)
    : m_codecId(static_cast<int16_t>(codecId))
{}

// Defined here, where VoiceDetector and CngEncoder are complete types, as unique_ptr needs in
// order to delete them.
AcmCodecBase::~AcmCodecBase() = default;

void AcmCodecBase::TraceError(const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Error, TraceModule::AudioCoding, m_traceId, format, arguments);
    va_end(arguments);
}

void AcmCodecBase::TraceWarning(const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Warning, TraceModule::AudioCoding, m_traceId, format, arguments);
    va_end(arguments);
}

// The block must fit the encoder's rate, 160 samples per channel at 16000 Hz, and m_input exists
// only after a successful InitEncoderSafe. Otherwise nothing is stored and the answer is -1.
int AcmCodecBase::Add10MsData(uint32_t timestamp, const int16_t* samples, int samplesPerChannel, int channels)
{
    int rate = 0;
    if (EncoderSampFreq(rate) < 0 || samplesPerChannel != rate / 100 || !m_input)
        return -1;
    const int blockSamples = samplesPerChannel * channels;
    if (blockSamples > kInputCapacity)
        return -1;

    if (timestamp == m_lastTimestamp) {
        if (m_writeCount >= blockSamples && m_timestampCount > 0) {
            m_writeCount = static_cast<int16_t>(m_writeCount - blockSamples);
            --m_timestampCount;
            TraceAt(ZtTraceLevel::Debug, m_traceId,
                    "Adding 10ms with previous timestamp, overwriting the previous 10ms");
        } else {
            TraceAt(ZtTraceLevel::Debug, m_traceId, "Adding 10ms with previous timestamp, this will sound bad");
        }
    }
    // Timestamps advance by one block's samples: at 16000 Hz, 1000 is followed by 1160. Any other
    // value resets the encoder, so audio from both sides of a gap does not end up in one frame.
    // The unsigned sum wraps at 32 bits as the timestamps do, and a last timestamp of 0 counts as
    // no previous block.
    if (m_lastTimestamp != 0 && m_lastTimestamp + static_cast<uint32_t>(rate / 100) != timestamp) {
        TraceWarning("unexpect ts (%u, %u), reset encoder", m_lastTimestamp, timestamp);
        ResetEncoderLocked();
    }
    m_lastTimestamp = timestamp;

    if (m_writeCount + blockSamples <= kInputCapacity) {
        std::copy(samples, samples + blockSamples, m_input.get() + m_writeCount);
        m_writeCount = static_cast<int16_t>(m_writeCount + blockSamples);
        if (m_timestampCount < kTimestampCapacity)
            m_timestamps[m_timestampCount++] = timestamp;
        return 0;
    }

    // Keep the newest audio.
    const int missed = m_writeCount + blockSamples - kInputCapacity;
    // With room for 100 samples and a block of 160, missed is 60: the buffer moves down by 60 and
    // the new block fills its end.
    std::memmove(m_input.get(), m_input.get() + missed, sizeof(int16_t) * (m_writeCount - missed));
    std::copy(samples, samples + blockSamples, m_input.get() + kInputCapacity - blockSamples);
    m_writeCount = kInputCapacity;
    // Converts lost samples to timestamps: 160 mono samples at 16000 Hz give 160 * 100 / 16000 =
    // 1.
    const int dropped = std::min<int>(m_timestampCount, missed / channels * 100 / rate);
    std::memmove(m_timestamps.get(), m_timestamps.get() + dropped, sizeof(uint32_t) * (m_timestampCount - dropped));
    m_timestampCount = static_cast<int16_t>(m_timestampCount - dropped);
    if (m_timestampCount < kTimestampCapacity)
        m_timestamps[m_timestampCount++] = timestamp;
    // Negative although the new block was stored: the figure counts the old samples that were
    // lost.
    return -missed;
}

// Encodes at most one frame from the front of the buffer. Callers have to go by the type and not
// by the length, which can be 1 when nothing was encoded.
int AcmCodecBase::EncodeSafe(uint8_t* payload, int16_t& length, uint32_t& timestamp, AcmEncodingType& type)
{
    {
        ReadLockScope lock(m_lock);
        // Too little audio is not an error. A stereo frame of 480 samples per channel needs 960 in
        // the buffer. The read lock is enough for this answer, so a call that comes too early does
        // not shut out other readers.
        if (m_writeCount < m_frameLength * m_channels || m_frameLength <= 0) {
            timestamp = 0;
            length = 0;
            type = AcmEncodingType::Nothing;
            return 0;
        }
    }
    WriteLockScope lock(m_lock);
    if (static_cast<int16_t>(ACMCodecDB::BasicBlockOf(m_codecId)) < 0 || !m_encoderInitialized || !m_encoderExists) {
        timestamp = 0;
        length = 0;
        type = AcmEncodingType::Nothing;
        TraceError("EncodeSafe: error, basic coding sample block is negative");
        return -1;
    }
    m_readCount = 0;
    // The packet carries the time of its oldest block, which is read now because DropConsumedInput
    // removes it.
    timestamp = m_timestampCount > 0 ? m_timestamps[0] : 0;

    bool active = true;
    // A frame that the detector cannot judge counts as speech, so it is encoded and not lost.
    if (ProcessFrameVAD(active) < 0)
        active = true;

    bool failed = false;
    if (!active) {
        // Marks the whole frame as read without running the codec, so that DropConsumedInput
        // removes it.
        m_readCount = static_cast<int16_t>(m_frameLength * m_channels);
        length = 1;
        type = AcmEncodingType::Passive;
    } else if (InternalEncode(payload, length) < 0) {
        TraceError("EncodeSafe: error in internal_encode");
        length = 0;
        type = AcmEncodingType::Nothing;
        failed = true;
    } else {
        type = AcmEncodingType::Active;
        // The codec took all the input without completing a packet, as AcmAwsc can.
        if (length == 0 && m_readCount >= m_writeCount) {
            length = 1;
            type = AcmEncodingType::Nothing;
        }
    }
    // Done after a failure too, so the next call does not meet the samples that were already read.
    DropConsumedInput();
    return failed ? -1 : length;
}

void AcmCodecBase::DropConsumedInput()
{
    int rate = 0;
    EncoderSampFreq(rate);
    // The subclass advances m_readCount; the clamp keeps the sizes of the moves below from going
    // negative.
    const int readCount = std::clamp<int>(m_readCount, 0, m_writeCount);
    if (rate > 0 && m_channels > 0) {
        // Samples become 10 ms blocks: 960 stereo samples at 48000 Hz are 480 per channel, and 480
        // * 100 / 48000 is one timestamp.
        const int blocks = readCount / m_channels * 100 / rate;
        if (blocks <= m_timestampCount) {
            std::memmove(m_timestamps.get(), m_timestamps.get() + blocks,
                         sizeof(uint32_t) * (m_timestampCount - blocks));
            m_timestampCount = static_cast<int16_t>(m_timestampCount - blocks);
        }
    }
    // Audio beyond the frame moves to the front, where the next frame has to begin.
    std::memmove(m_input.get(), m_input.get() + readCount, sizeof(int16_t) * (m_writeCount - readCount));
    m_writeCount = static_cast<int16_t>(m_writeCount - readCount);
    m_readCount = 0;
}

// Judges the frame at the front of the buffer without consuming it. With detection off, the frame
// counts as active.
int AcmCodecBase::ProcessFrameVAD(bool& active)
{
    active = true;
    if (!m_vadEnabled || !m_vad)
        return 0;
    int rate = 0;
    if (EncoderSampFreq(rate) < 0 || rate <= 0)
        return -1;
    const int frameMs = m_frameLength * 1000 / rate;
    // The detector gets the frame in one or two blocks: 20 ms goes in whole, 40 as 20 and 20, 60
    // as 30 and 30. An entry of 0 is skipped.
    int blockMs[2] = {frameMs, 0};
    if (frameMs == 40) {
        blockMs[0] = blockMs[1] = 20;
    } else if (frameMs > 30) {
        blockMs[0] = 30;
        blockMs[1] = frameMs - 30;
    }

    bool anyActive = false;
    int offset = 0; // Samples per channel into the frame.
    for (int ms : blockMs) {
        if (ms <= 0)
            continue;
        const int blockLength = ms * rate / 1000;
        const int16_t* block = m_input.get() + offset * m_channels;
        if (m_channels == 2) {
            // Averages the two channels. The sum is formed in int, so two loud samples do not
            // overflow.
            for (int i = 0; i < blockLength; ++i)
                m_vadScratch[i] = static_cast<int16_t>((block[2 * i] + block[2 * i + 1]) >> 1);
            block = m_vadScratch;
        }
        const int result = m_vad->Process(rate, block, blockLength);
        if (result < 0) {
            TraceWarning("ProcessFrameVAD fail");
            return -1;
        }
        // One voiced block makes the whole frame active, but the loop goes on so that the detector
        // hears the rest.
        anyActive = anyActive || result != 0;
        offset += blockLength;
    }

    // Speech restarts the hangover, which keeps the quiet frames after it active so that word
    // endings are not cut. With 60 ms left and frames of 30 ms, the first quiet frame leaves 30
    // and stays active; the second leaves 0 and does not.
    if (anyActive) {
        m_vadHangoverMs = kVadHangoverMs;
    } else if (m_vadHangoverMs > 0) {
        m_vadHangoverMs -= frameMs;
        anyActive = m_vadHangoverMs > 0;
    }
    active = anyActive;
    return 0;
}

int AcmCodecBase::InitEncoderSafe(const AcmEncoderParams& params, bool force)
{
    int sharedIndex = -1;
    const int index = ACMCodecDB::ValidateCodec(params.codec, sharedIndex);
    // A match with either index is enough, so one object can serve several database rows, as
    // AcmAwsc does.
    if (m_codecId != sharedIndex && m_codecId >= 0 && m_codecId != index) {
        TraceError("InitEncoderSafe: current codec is not the same as the one given by codec_params");
        return -1;
    }
    WriteLockScope lock(m_lock);
    {
        // Without force, a running encoder keeps its settings and buffered audio: the answer is 0,
        // but the new params are not applied.
        if (m_encoderInitialized && !force)
            return 0;
        if (!m_encoderExists) {
            m_encoderInitialized = false;
            const int created = InternalCreateEncoder();
            m_encoderInitialized = false;
            if (created < 0) {
                TraceError("CreateEncoder: error in internal create encoder");
                TraceError("InitEncoderSafe: cannot create encoder");
                return -1;
            }
            m_encoderExists = true;
        }
        // Set before the subclass runs, because it may replace the frame length with its own, as
        // AcmAwsc does.
        m_frameLength = static_cast<int16_t>(params.codec.pacsize);
        m_channels = static_cast<int16_t>(params.codec.channels);
        if (InternalInitEncoder(params) < 0) {
            TraceError("InitEncoderSafe: error in init encoder");
            m_encoderInitialized = false;
            return -1;
        }
        // Stored only after success, since InternalResetEncoder initialises from this copy.
        m_params = params;
        m_encoderInitialized = true;
        if (!m_input) {
            m_input = std::make_unique<int16_t[]>(kInputCapacity);
            m_timestamps = std::make_unique<uint32_t[]>(kTimestampCapacity);
        }
        std::fill_n(m_input.get(), kInputCapacity, 0);
        std::fill_n(m_timestamps.get(), kTimestampCapacity, 0u);
        m_writeCount = m_readCount = m_timestampCount = 0;
    }
    bool dtx = params.dtxEnabled;
    bool vad = params.vadEnabled;
    int mode = params.vadMode;
    // The write lock is already held, so this calls the Locked form; SetVADSafe would try to take
    // it again.
    return SetVADLocked(dtx, vad, mode);
}

int AcmCodecBase::ResetEncoderSafe()
{
    WriteLockScope lock(m_lock);
    return ResetEncoderLocked();
}

int AcmCodecBase::ResetEncoderLocked()
{
    if (!m_encoderExists || !m_encoderInitialized)
        return 0;
    m_writeCount = m_readCount = m_timestampCount = 0;
    std::fill_n(m_input.get(), kInputCapacity, 0);
    std::fill_n(m_timestamps.get(), kTimestampCapacity, 0u);
    // Saved first because the Disable calls below clear the two flags.
    bool dtx = m_dtxEnabled;
    bool vad = m_vadEnabled;
    int mode = m_vadMode;
    if (InternalResetEncoder() < 0) {
        TraceError("ResetEncoderSafe: error in reset encoder");
        return -1;
    }
    // EnableVAD keeps an existing detector and EnableDTX returns early when DTX is on, so both are
    // torn down to make SetVADLocked build them afresh.
    DisableDTX();
    DisableVAD();
    return SetVADLocked(dtx, vad, mode);
}

int AcmCodecBase::InternalResetEncoder()
{
    return InternalInitEncoder(m_params);
}

int AcmCodecBase::SetVADSafe(bool& dtx, bool& vad, int& mode)
{
    WriteLockScope lock(m_lock);
    return SetVADLocked(dtx, vad, mode);
}

// Brings DTX and voice detection to a combination that works and writes the outcome back into the
// arguments. DTX without a codec's own support needs the detector, so asking for DTX alone turns
// voice detection on as well.
int AcmCodecBase::SetVADLocked(bool& dtx, bool& vad, int& mode)
{
    if (dtx) {
        if (EnableDTX() < 0) {
            TraceError("SetVADSafe: error in enable DTX");
            dtx = false;
            vad = m_vadEnabled;
            return -1;
        }
        if (!m_hasInternalDtx) {
            vad = true;
        } else if (!vad) {
            DisableVAD();
            return 0;
        }
    } else {
        DisableDTX();
        dtx = false;
        if (!vad) {
            DisableVAD();
            return 0;
        }
    }
    const int result = EnableVAD(mode);
    if (result < 0) {
        TraceError("SetVADSafe: error in enable VAD");
        // DTX is withdrawn too, since it would have no detector to rely on.
        DisableDTX();
        dtx = false;
        vad = false;
    }
    return result;
}

int AcmCodecBase::EnableVAD(int mode)
{
    // The cast turns a negative mode into a huge number, so one comparison admits just 0 to 3.
    if (static_cast<unsigned>(mode) >= 4) {
        TraceError("EnableVAD: error in VAD mode range");
        return -1;
    }
    // A detector already in use is kept and merely gets the new mode; one made here is discarded
    // if that mode is refused.
    const bool wasEnabled = m_vadEnabled && m_vad;
    if (!wasEnabled) {
        m_vad = std::make_unique<VoiceDetector>();
        if (m_vad->Init() < 0) {
            m_vad.reset();
            TraceError("EnableVAD: error in init VAD");
            return -1;
        }
    }
    if (m_vad->SetMode(mode) < 0) {
        if (!wasEnabled)
            m_vad.reset();
        TraceAt(ZtTraceLevel::Debug, m_traceId, "EnableVAD: failed to set the VAD mode");
        return -1;
    }
    m_vadMode = mode;
    m_vadEnabled = true;
    // Starts as if speech had just ended, so the first quiet frames are still encoded.
    m_vadHangoverMs = kVadHangoverMs;
    return 0;
}

void AcmCodecBase::DisableVAD()
{
    m_vad.reset();
    m_vadEnabled = false;
}

int AcmCodecBase::EnableDTX()
{
    if (m_hasInternalDtx)
        return -1;
    if (m_dtxEnabled)
        return 0;
    int rate = 0;
    if (EncoderSampFreq(rate) < 0)
        return -1;
    std::unique_ptr<CngEncoder> cng;
    if (CreateCngEncoder(cng) < 0)
        return -1;
    // The rate is passed as 16 bits: 32000 fits, but 48000 would turn negative and is capped at
    // 32767. The generator becomes m_cng only once this has succeeded, and is freed on failure.
    if (InitCngEncoder(cng.get(), static_cast<int16_t>(std::min(rate, 32767)), kCngSidIntervalMs, m_cngLpcOrder) < 0)
        return -1;
    m_cng = std::move(cng);
    m_dtxEnabled = true;
    return 0;
}

int AcmCodecBase::DisableDTX()
{
    if (m_hasInternalDtx)
        return -1;
    m_cng.reset();
    m_dtxEnabled = false;
    return 0;
}

int AcmCodecBase::EncoderParamsSafe(AudioCodecInfo& out)
{
    ReadLockScope lock(m_lock);
    if (!m_encoderInitialized) {
        // An empty name and a payload type of -1 mark the result as unusable for a caller that
        // ignores the return value.
        out.plname[0] = '\0';
        out.pltype = -1;
        out.pacsize = 0;
        out.rate = 0;
        TraceError("EncoderParamsSafe: error, encoder not initialized");
        return -1;
    }
    out = m_params.codec;
    int rate = out.rate;
    // The base version leaves the configured rate; AcmAwsc replaces it in adaptive mode, where the
    // stored rate is -1.
    CurrentRate(rate);
    out.rate = rate;
    return 0;
}

void AcmCodecBase::DestructEncoder()
{
    WriteLockScope lock(m_lock);
    DisableVAD();
    m_vadMode = 0;
    // Cleared directly because DisableDTX does nothing for a codec with DTX of its own.
    m_dtxEnabled = false;
    m_cng.reset();
    m_cngLpcOrder = kDefaultCngLpcOrder;
    // What happens to the encoder itself is up to the subclass: AcmAwsc keeps its instance for the
    // next InitEncoderSafe.
    DestructEncoderInst();
}

int AcmCodecBase::SamplesLeftToEncode()
{
    ReadLockScope lock(m_lock);
    return std::max(0, m_frameLength - m_writeCount);
}

int AcmCodecBase::SetDecoderSampFreq(int16_t)
{
    return 0;
}

int AcmCodecBase::SetEncoderSampFreq(int)
{
    TraceError("It is asked for a change in smapling frequency while the current  send-codec supports only one "
               "sampling rate.");
    return -1;
}

int AcmCodecBase::EncoderSampFreq(int& rateHz)
{
    const int rate = ACMCodecDB::SampleRateOf(m_codecId);
    if (rate < 0) {
        TraceError("EncoderSampFreq: codec frequency is negative");
        return -1;
    }
    rateHz = rate;
    return 0;
}

// This and the other codec-specific calls that follow are refused unless a subclass overrides
// them, so callers can try them on any codec and look at the result.
int AcmCodecBase::ConfigAwscBwe(int, int, bool)
{
    TraceWarning("The send-codec is not AWSC, failed to config AWSC bandwidth estimator.");
    return -1;
}

int AcmCodecBase::SetAwscMaxPayloadSize(uint16_t)
{
    TraceWarning("The send-codec is not AWSC, failed to set AWSC max payload-size.");
    return -1;
}

int AcmCodecBase::SetAwscMaxRate(uint32_t)
{
    TraceWarning("The send-codec is not AWSC, failed to set AWSC max rate.");
    return -1;
}

int AcmCodecBase::REDPayloadAWSC(int, int, uint8_t*, int16_t&)
{
    TraceError("Error: REDPayloadAWSC is an AWSC specific function");
    return -1;
}

int AcmCodecBase::SetOpusMaxPlaybackRate(int)
{
    TraceWarning("The send-codec is not Opus, failed to set maximum playback rate.");
    return -1;
}

int AcmCodecBase::SetFEC(bool)
{
    return -1;
}

int AcmCodecBase::SetPacketLossRate(int)
{
    return 0;
}

int AcmCodecBase::SetBitRateSafe(int bitsPerSecond)
{
    AudioCodecInfo row;
    if (ACMCodecDB::Codec(m_codecId, row) < 0) {
        TraceError("SetBitRateSafe: error in ACMCodecDB::Codec");
        return -1;
    }
    // A codec with one rate accepts just the rate in its database row, and nothing is changed.
    if (row.rate != bitsPerSecond) {
        TraceError("SetBitRateSafe: rate value is not acceptable");
        return -1;
    }
    return 0;
}

int AcmCodecBase::GetEstimatedBandwidth()
{
    return -1;
}

int AcmCodecBase::SetEstimatedBandwidth(int)
{
    return -1;
}

int AcmCodecBase::GetRedPayload(uint8_t*, int16_t&)
{
    return -1;
}

// Leaves the argument alone, so the caller's configured rate stands.
void AcmCodecBase::CurrentRate(int&) {}

} // namespace ztav
