/*
 * Encodes I420 pictures to H.264 with x264 and passes each result to the callback as NAL units
 * with a length in front. The target bitrate and width choose a quality factor and a bitrate cap,
 * at opening and again in SetRates(). Encode() reopens the encoder when the picture size changes,
 * and skips pictures after an oversized one. That decision rests on the size of the last output
 * and on a frame rate measured over a window of encoded pictures. The callback has its own lock;
 * the encoder state has none, so calls that touch it must not overlap.
 */
#include "media_engine/ztav/modules/video_coding/h264_encoder.h"

#include "media_engine/ztav/common_video/yuv_call.h"
#include "media_engine/ztav/modules/video_coding/video_coding_trace.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <libyuv.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace ztav {

namespace {

constexpr int kMinRateFactor = 18;
constexpr int kMaxRateFactor = 40;
/// Pictures after an oversized one are skipped for at most this long.
constexpr std::int64_t kDropWindowMs = 500;
constexpr int kLowFramerate = 10;

// The NAL unit types that mark a key picture in WriteNals().
enum NalType { kNalIdr = 5, kNalSps = 7, kNalPps = 8 };

/// The type of an Annex B NAL unit, 0 without a start code.
int NalTypeOf(const std::uint8_t* nal, int size)
{
    // The type is the low five bits of the byte after the start code: 00 00 00 01 65 gives 0x65 &
    // 0x1F = 5, an IDR slice.
    if (size >= 5 && nal[0] == 0 && nal[1] == 0 && nal[2] == 0 && nal[3] == 1)
        return nal[4] & 0x1F;
    if (size >= 4 && nal[0] == 0 && nal[1] == 0 && nal[2] == 1)
        return nal[3] & 0x1F;
    return 0;
}

void ApplyRateControl(x264_param_t& params, const H264Encoder::RateControl& rate)
{
    // The factor sets the quality and the VBV caps the rate. Buffer and maximum rate are equal, so
    // the buffer holds one second at the maximum rate.
    params.rc.f_rf_constant = static_cast<float>(rate.rateFactor);
    params.rc.i_vbv_max_bitrate = rate.vbvMaxBitrate;
    params.rc.i_vbv_buffer_size = rate.vbvMaxBitrate;
}

/// x264's own messages go to the engine's trace, so that they reach its log rather than the terminal.
void TraceX264Message(void*, int level, const char* format, va_list arguments)
{
    char line[512];
    std::vsnprintf(line, sizeof line, format, arguments);
    Trace::Add(level <= X264_LOG_ERROR ? ZtTraceLevel::Error : ZtTraceLevel::Warning, TraceModule::VideoCoding, -1,
               "[x264]%s", line);
}

} // namespace

// Bitrates are in kbit/s. Wider pictures get an extra share of the bitrate, and a higher bitrate
// lowers the factor, which means better quality. For width 1280 at 1200 the band ends at 1359:
// 1200 + 1200 / 8 = 1350, the factor is 28 + (560 - 1350) / 80 = 19, and the cap is 1350 + 270 =
// 1620.
H264Encoder::RateControl H264Encoder::RateControlFor(int width, int targetBitrate)
{
    struct Band
    {
        int maxWidth;
        int extraDivisor; ///< 0 for none
        int base;
    };
    static constexpr Band kBands[] = {
        {899, 0, 400}, {960, 0, 480}, {1059, 20, 480}, {1099, 10, 480}, {1159, 10, 560}, {1359, 8, 560},
    };
    const int r = targetBitrate;
    RateControl result;
    int factor = 0;
    if (width <= 499) {
        result.adjustedBitrate = r;
        // Below 240 the factor climbs twice as fast: 120 gives 24 + 3 = 27, while 400 gives 24 - 2
        // = 22.
        factor = r < 240 ? 24 + (240 - r) / 40 : 24 + (240 - r) / 80;
    } else {
        const Band* band =
            std::find_if(std::begin(kBands), std::end(kBands), [width](const Band& b) { return width <= b.maxWidth; });
        const Band widest{0, 5, 560};
        const Band& chosen = band == std::end(kBands) ? widest : *band;
        result.adjustedBitrate = r + (chosen.extraDivisor ? r / chosen.extraDivisor : 0);
        factor = 28 + (chosen.base - result.adjustedBitrate) / 80;
    }
    // High rates run past the lower bound: width 1920 at 2000 is adjusted to 2400, which gives 28
    // - 23 = 5 and is raised to 18.
    result.rateFactor = std::clamp(factor, kMinRateFactor, kMaxRateFactor);
    result.vbvMaxBitrate = result.adjustedBitrate + result.adjustedBitrate / 5;
    return result;
}

H264Encoder::H264Encoder()
{
    m_settings.codecType = VideoCodecType::Unknown;
}

H264Encoder::~H264Encoder()
{
    CloseEncoder();
}

void H264Encoder::CloseEncoder()
{
    // Without this flag there is nothing to free, since InitEncode() cleans up after its own
    // failures.
    if (!m_initialized)
        return;
    x264_encoder_close(m_encoder);
    m_encoder = nullptr;
    x264_picture_clean(&m_picture);
    m_initialized = false;
}

int H264Encoder::InitEncode(const VideoCodec* settings)
{
    if (m_initialized)
        return kVideoCodecError;
    // The delay of held-back pictures is worked out per frame, so a rate of 0 cannot be encoded.
    if (!settings || settings->width == 0 || settings->height == 0 || settings->maxFramerate == 0)
        return kVideoCodecInvalidParameter;

    x264_param_t params;
    x264_param_default_preset(&params, "veryfast", "zerolatency");
    params.pf_log = TraceX264Message;
    params.i_log_level = X264_LOG_WARNING;
    params.i_width = settings->width;
    params.i_height = settings->height;
    params.i_fps_num = settings->maxFramerate;
    params.i_fps_den = 1;
    // The interval in frames: 15 frames per second and 2000 ms give at most 30 frames between key
    // pictures and a minimum of 15.
    params.i_keyint_max = static_cast<int>(settings->maxFramerate * settings->keyFrameIntervalMs / 1000u);
    params.i_keyint_min = static_cast<int>(settings->maxFramerate * settings->keyFrameIntervalMs / 2000u);
    // NalTypeOf() depends on the start codes that this puts before the units.
    params.b_annexb = 1;
    // Parameter sets are repeated with each key picture, so a receiver can start at any of them.
    params.b_repeat_headers = 1;
    params.rc.i_rc_method = X264_RC_CRF;
    const RateControl rate = RateControlFor(settings->width, static_cast<int>(settings->targetBitrate));
    ApplyRateControl(params, rate);
    // Keeps slices small enough for the 16-bit length that WriteNals() puts before each unit.
    params.i_slice_max_size = kSliceMaxSize;
    params.i_bframe = 0;
    x264_param_apply_profile(&params, "main");
    TraceCodec(ZtTraceLevel::StateInfo, "[video_codec]init %ux%u br=%d(%u) crf=%d ki=%u", settings->width,
               settings->height, rate.adjustedBitrate, settings->targetBitrate, rate.rateFactor,
               settings->keyFrameIntervalMs);

    m_encoder = x264_encoder_open(&params);
    if (!m_encoder) {
        TraceCodec(ZtTraceLevel::Error, "open x264 fail");
        return kVideoCodecError;
    }
    if (x264_picture_alloc(&m_picture, X264_CSP_I420, settings->width, settings->height) < 0) {
        TraceCodec(ZtTraceLevel::Error, "alloc x264 pic fail");
        // CloseEncoder() would do nothing here, because m_initialized is not set yet.
        x264_encoder_close(m_encoder);
        m_encoder = nullptr;
        return kVideoCodecError;
    }
    m_params = params;
    m_settings = *settings;
    m_initialized = true;
    return kVideoCodecOk;
}

int H264Encoder::RegisterEncodeCompleteCallback(EncodedImageCallback* callback)
{
    CriticalSectionScope lock(m_callbackLock);
    m_callback = callback;
    return kVideoCodecOk;
}

int H264Encoder::Release()
{
    if (m_initialized) {
        CloseEncoder();
        // Measurements of the old stream must not steer the next one. m_lastOutputMs can stay, as
        // it is read only while the drop counter is above 0.
        m_dropCounter = 0;
        m_windowBytes = 0;
        m_windowFrames = 0;
        m_windowStartMs = 0;
        m_measuredFramerate = 0;
    }
    return kVideoCodecOk;
}

int H264Encoder::SetRates(std::uint32_t targetBitrate)
{
    // The cast also turns away values above INT_MAX, which become negative.
    if (static_cast<int>(targetBitrate) <= 0 || !m_initialized)
        return kVideoCodecError;
    // Works on a copy, so a refused change leaves m_params and the reported bitrate as they were.
    x264_param_t params = m_params;
    ApplyRateControl(params, RateControlFor(m_settings.width, static_cast<int>(targetBitrate)));
    if (x264_encoder_reconfig(m_encoder, &params) < 0) {
        TraceCodec(ZtTraceLevel::Error, "reconfig x264 fail");
        return kVideoCodecError;
    }
    m_params = params;
    TraceCodec(ZtTraceLevel::StateInfo, "[x264]reconfig bitrate: %u->%u", m_settings.targetBitrate, targetBitrate);
    m_settings.targetBitrate = targetBitrate;
    return kVideoCodecOk;
}

int H264Encoder::GetTargetBitrate(std::uint32_t* targetBitrate) const
{
    if (!m_initialized || !targetBitrate)
        return kVideoCodecError;
    *targetBitrate = m_settings.targetBitrate;
    return kVideoCodecOk;
}

int H264Encoder::Encode(const I420VideoFrame& frame, const CodecSpecificInfo*, const std::vector<VideoFrameType>*)
{
    if (!m_initialized)
        return kVideoCodecUninitialized;
    // x264 is opened for one size, so a new size needs a new encoder, whose first output is a key
    // picture. Bitrate, frame rate and interval carry over through the copy. If reopening fails,
    // the encoder stays closed until InitEncode() succeeds.
    if (frame.width() != m_settings.width || frame.height() != m_settings.height) {
        VideoCodec resized = m_settings;
        resized.width = static_cast<std::uint16_t>(frame.width());
        resized.height = static_cast<std::uint16_t>(frame.height());
        Release();
        if (frame.width() > UINT16_MAX || frame.height() > UINT16_MAX || InitEncode(&resized) != kVideoCodecOk)
            return kVideoCodecInvalidParameter;
    }
    const std::int64_t nowMs = TickNowMs();
    // A skipped picture returns success without a callback. Once the time window has passed, the
    // picture is encoded even if the counter is still above 0.
    if (m_dropCounter > 0 && nowMs < m_lastOutputMs + kDropWindowMs) {
        --m_dropCounter;
        return kVideoCodecOk;
    }

    // Each plane is read at its own stride: camera pictures may be cropped or padded.
    const x264_image_t& target = m_picture.img;
    YuvCall(libyuv::I420Copy, YuvPlanes(frame),
            std::tuple(target.plane[0], target.i_stride[0], target.plane[1], target.i_stride[1], target.plane[2],
                       target.i_stride[2], frame.width(), frame.height()));
    m_picture.i_pts = frame.timestamp();

    x264_nal_t* nals = nullptr;
    int nalCount = 0;
    x264_picture_t output;
    const int bytes = x264_encoder_encode(m_encoder, &nals, &nalCount, &m_picture, &output);
    if (bytes < 0) {
        TraceCodec(ZtTraceLevel::Error, "x264 encode fail");
        return kVideoCodecError;
    }
    // x264 took the picture but has no output yet; it still counts towards the measured frame
    // rate.
    if (bytes == 0) {
        CountInRateWindow(0, nowMs);
        return kVideoCodecOk;
    }

    bool keyPicture = false;
    const int length = WriteNals(nals, nalCount, keyPicture);
    if (length < 0) {
        TraceCodec(ZtTraceLevel::Error, "x264 encode fail");
        return kVideoCodecError;
    }
    // Two held-back pictures at 20 frames per second make 100 ms. InitEncode() refuses a frame
    // rate of 0, so the division holds.
    const int delayMs = x264_encoder_delayed_frames(m_encoder) * 1000 / m_settings.maxFramerate;
    m_image.length = static_cast<std::uint32_t>(length);
    m_image.timestamp = frame.timestamp();
    m_image.renderTimeMs = frame.render_time_ms() - delayMs;
    m_image.payloadType = m_settings.plType;
    m_image.completeFrame = true;
    m_image.frameType = keyPicture ? VideoFrameType::Key : VideoFrameType::Delta;

    // Runs before CountInRateWindow(), so the decision uses the frame rate of windows that closed
    // earlier.
    UpdateDropCounter(keyPicture, bytes);
    CountInRateWindow(bytes, nowMs);
    m_lastOutputMs = nowMs;

    // Held during the callback, so a change of callback waits for it to return. The next picture
    // reuses the image buffer, so a receiver that keeps the data must copy it.
    CriticalSectionScope lock(m_callbackLock);
    if (m_callback)
        m_callback->Encoded(m_image, &m_info, nullptr);
    return kVideoCodecOk;
}

// Writes each unit, start code included, behind its size as two bytes, low byte first: 300 bytes
// become 2C 01 and then the unit. Returns the total length, or -1 if a unit does not fit the
// prefix.
int H264Encoder::WriteNals(const x264_nal_t* nals, int count, bool& keyPicture)
{
    constexpr int kPrefixSize = 2;
    std::uint32_t needed = 0;
    for (int i = 0; i < count; ++i)
        needed += static_cast<std::uint32_t>(nals[i].i_payload + kPrefixSize);
    // The buffer only grows; its old content is not kept, as everything is written anew below.
    if (m_image.size < needed) {
        m_buffer = std::make_unique<std::uint8_t[]>(needed);
        m_image.buffer = m_buffer.get();
        m_image.size = needed;
    }
    std::uint8_t* out = m_image.buffer;
    for (int i = 0; i < count; ++i) {
        const int size = nals[i].i_payload;
        // Parameter sets and slices stay far below the slice limit; a larger unit cannot be framed.
        if (size > UINT16_MAX)
            return -1;
        out[0] = static_cast<std::uint8_t>(size);
        out[1] = static_cast<std::uint8_t>(size >> 8);
        std::memcpy(out + kPrefixSize, nals[i].p_payload, static_cast<std::size_t>(size));
        out += kPrefixSize + size;
        const int type = NalTypeOf(nals[i].p_payload, size);
        keyPicture = keyPicture || type == kNalIdr || type == kNalSps || type == kNalPps;
    }
    return static_cast<int>(out - m_image.buffer);
}

void H264Encoder::UpdateDropCounter(bool keyPicture, int bytes)
{
    const std::int64_t target = static_cast<std::int64_t>(m_settings.targetBitrate) * 1000;
    const std::int64_t bits = static_cast<std::int64_t>(bytes) * 8;
    if (keyPicture) {
        // At 800 kbit/s the limits are 400000 and 266666 bits: a key picture of 60000 bytes
        // (480000 bits) skips two pictures, one of 40000 bytes skips one, and one of 30000 bytes
        // none.
        m_dropCounter = bits > target / 2 ? 2 : bits > target / 3 ? 1 : 0;
        return;
    }
    const bool low = m_settings.maxFramerate < kLowFramerate;
    const std::int64_t rate = low ? m_settings.maxFramerate : m_measuredFramerate;
    const std::int64_t limit = low ? target + target / 10 : target + target / 5;
    // Asks whether a stream of pictures this size would exceed the target by a fifth, or by a
    // tenth at low frame rates. At 800 kbit/s and a measured 20 frames per second, anything above
    // 6000 bytes skips one picture. Until the first window closes the measured rate is 0, and
    // nothing is skipped on its account.
    m_dropCounter = rate * bits > limit ? 1 : 0;
}

void H264Encoder::CountInRateWindow(int bytes, std::int64_t nowMs)
{
    ++m_windowFrames;
    m_windowBytes += bytes;
    // A start of 0 means that no window is open; the first picture opens one.
    if (m_windowStartMs == 0) {
        m_windowStartMs = nowMs;
        return;
    }
    const std::int64_t elapsedMs = nowMs - m_windowStartMs;
    // A window whose frames all came within one millisecond stays open until time has passed.
    if (m_windowFrames < m_settings.maxFramerate || elapsedMs <= 0)
        return;
    // Rounded to the nearest whole number: 15 frames in 1200 ms are 12.5 per second and give 13.
    m_measuredFramerate = static_cast<int>(m_windowFrames * 1000.0 / static_cast<double>(elapsedMs) + 0.5);
    m_windowFrames = 0;
    m_windowBytes = 0;
    m_windowStartMs = nowMs;
}

} // namespace ztav
