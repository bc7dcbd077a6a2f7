/*
 * Opens a medium for FFmpeg and answers the demuxer's requests for playlists, segments and keys
 * through callbacks set on the format context. Each connection is made in connect(), which applies
 * the shared options and tells the application about HTTP opens. Playlists are read whole into
 * memory, encrypted segments are wrapped in a decrypting input, and other data is read straight
 * from its connection. Two maps own the inputs until the demuxer closes them or openFormat()
 * starts over. A failure recorded in m_failure blocks further nested opens until it is cleared, so
 * that playback ends there instead of skipping data.
 */
#include "sdk/engine/input/input_opener.h"

#include "sdk/engine/input/text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

extern "C" {
#include <libavutil/opt.h>
}

namespace ztmp {
namespace {

constexpr std::string_view kPlaylistMark = "#EXTM3U";
constexpr std::string_view kEncryptedScheme = "crypto"; // The demuxer follows it with "+" or ":".
constexpr size_t kLargestPlaylist = 16 << 20;
constexpr char kRemoteProtocols[] = "http,https,httpproxy,rtmp,rtmps,tcp,tls,data";
constexpr char kLocalProtocols[] = "file,http,https,httpproxy,tcp,tls,data";

// An unknown protocol gives an empty name, so comparisons with it simply fail.
std::string_view protocolOf(const std::string& url)
{
    const char* name = avio_find_protocol_name(url.c_str());
    return name ? name : "";
}

/// FFmpeg tells the status only as far as its error codes go.
int httpCodeOf(int result)
{
    // Both general 4xx codes become 400. A failure that says nothing of a status, such as a
    // timeout, becomes 0.
    switch (result) {
    case AVERROR_HTTP_BAD_REQUEST:
    case AVERROR_HTTP_OTHER_4XX:
        return 400;
    case AVERROR_HTTP_UNAUTHORIZED:
        return 401;
    case AVERROR_HTTP_FORBIDDEN:
        return 403;
    case AVERROR_HTTP_NOT_FOUND:
        return 404;
    case AVERROR_HTTP_SERVER_ERROR:
        return 500;
    default:
        return result >= 0 ? 200 : 0;
    }
}

/// These failures are the network's, not the segment's.
bool isNetworkFailure(int result)
{
    return result == AVERROR(ETIMEDOUT) || result == AVERROR(ENETUNREACH) || result == AVERROR(EIO);
}

bool namesPlaylist(std::string_view url)
{
    return endsWith(url.substr(0, url.find('?')), ".m3u8");
}

HlsKey fromHex(std::string_view digits)
{
    HlsKey bytes{};
    // "0a1b" gives 0x0A, 0x1B and fourteen zeros; digits past the 32nd are ignored. sscanf needs a
    // terminator after the digits, so the view must come from a terminated string.
    for (size_t i = 0; i < std::min(bytes.size(), digits.size() / 2); ++i)
        std::sscanf(digits.data() + 2 * i, "%2hhx", &bytes[i]);
    return bytes;
}

/// Appends to `bytes` until it has `size` of them or the input ends.
int readUpTo(AVIOContext* input, size_t size, std::string& bytes)
{
    // `size` is the total including what `bytes` already holds. No more than the rest is taken
    // from the input, and an input that ends early is a success with fewer bytes, so callers must
    // look at what they got.
    while (bytes.size() < size) {
        char chunk[4096];
        const int wanted = static_cast<int>(std::min(sizeof chunk, size - bytes.size()));
        const int count = avio_read(input, reinterpret_cast<uint8_t*>(chunk), wanted);
        if (count <= 0)
            return count == AVERROR_EOF ? 0 : count;
        bytes.append(chunk, count);
    }
    return 0;
}

void setPlaylistOptions(const AVInputFormat& demuxer, Options& options)
{
    // The class is searched without an object, which is what the fake object flag allows: FFmpeg
    // then expects a pointer to a class pointer. Adding "key" to the default list lets key files
    // with that extension pass the demuxer's check.
    const AVClass* demuxerClass = demuxer.priv_class;
    if (const AVOption* known = av_opt_find(&demuxerClass, "allowed_extensions", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ))
        options.set(known->name, (std::string(known->default_val.str) + ",key").c_str());
    // Reusing a connection takes one of FFmpeg's own, and ours may be custom inputs.
    options.set("http_persistent", "0");
    options.set("http_multiple", "0");
}

} // namespace

// The interrupt callback holds this object's address, so the opener must not move while anything
// it opened is in use.
InputOpener::InputOpener(const DataSource& source, const InputSetup& setup, const std::atomic<bool>& aborted)
    : m_source(source)
    , m_setup(setup)
    , m_aborted(aborted)
    , m_interrupt{[](void* opener) -> int { return static_cast<InputOpener*>(opener)->m_aborted; }, this}
{}

int InputOpener::openFormat(Owned<AVFormatContext>& format)
{
    // Closing the old format calls back into close(), which needs the maps and may record a
    // failure. So the format goes first, then the maps, and the failure is reset last.
    format.reset();
    m_customInputs.clear();
    m_connections.clear();
    m_failure = 0;

    AVIOContext* medium = nullptr;
    if (const int result = openMedium(&medium); result < 0)
        return result;
    AVFormatContext* context = avformat_alloc_context();
    if (!context)
        return AVERROR(ENOMEM);
    // FFmpeg does not close an I/O context that was supplied to it, so the medium stays in the
    // opener's maps after the format is closed.
    context->pb = medium;
    context->interrupt_callback = m_interrupt;
    context->opaque = this;
    context->io_open = [](AVFormatContext* owner, AVIOContext** input, const char* url, int, AVDictionary** given) {
        Options options(given ? *given : nullptr);
        return static_cast<InputOpener*>(owner->opaque)->openNested(input, url, options);
    };
    context->io_close2 = [](AVFormatContext* owner, AVIOContext* input) {
        return static_cast<InputOpener*>(owner->opaque)->close(input);
    };

    Options options;
    options.set("protocol_whitelist", allowedProtocols());
    // A known playlist gets its demuxer by name; otherwise null lets FFmpeg probe the data.
    const AVInputFormat* demuxer = m_isPlaylist ? av_find_input_format("hls") : nullptr;
    if (demuxer)
        setPlaylistOptions(*demuxer, options);
    // On failure FFmpeg frees the context and sets the pointer to null, so handing it to `format`
    // is right in both cases.
    const int result = avformat_open_input(&context, m_source.address.c_str(), demuxer, options.address());
    format.reset(context);
    // The recorded failure tells the cause, which the demuxer's own code may hide.
    return result < 0 && m_failure < 0 ? m_failure : result;
}

int InputOpener::openMedium(AVIOContext** medium)
{
    if (m_source.content.empty()) {
        Options options;
        const int result = openPlain(medium, m_source.address, options, m_isPlaylist);
        if (result < 0 && !m_aborted && namesPlaylist(m_source.address))
            zt_report_hlsm3u8_open(&m_setup.events, this, m_source.address.c_str());
        return result;
    }

    // Works on a copy, because the source must stay as it is for another openFormat().
    std::string content = m_source.content;
    m_isPlaylist = startsWith(content, kPlaylistMark);
    if (m_isPlaylist) {
        collectKeyAddresses(content);
        // A playlist in memory cannot grow, so it is never taken for a live one.
        content += "\n#EXT-X-ENDLIST\n";
    }
    *medium = adopt(std::make_unique<MemoryInput>(std::move(content)));
    return 0;
}

int InputOpener::openNested(AVIOContext** input, const std::string& url, Options& options)
{
    if (m_failure < 0)
        return m_failure;
    const bool isKey = isKeyAddress(url);
    // The demuxer receives the 16 raw bytes as if it had downloaded the key, and no connection is
    // made.
    if (isKey && m_source.key) {
        *input = adopt(std::make_unique<MemoryInput>(std::string(m_source.key->begin(), m_source.key->end())));
        return 0;
    }

    const bool encrypted = protocolOf(url) == kEncryptedScheme;
    const std::string address = encrypted ? url.substr(kEncryptedScheme.size() + 1) : url;
    bool isPlaylist = false;
    const int result =
        encrypted ? openEncrypted(input, address, options) : openPlain(input, address, options, isPlaylist);
    if (result >= 0) {
        // The exchange comes last so that keys and playlists do not use up the single report. The
        // flag survives a new openFormat().
        if (!isKey && !isPlaylist && !std::exchange(m_segmentReported, true))
            zt_report_1stRenderTs(&m_setup.events, this, address.c_str());
    } else if (m_aborted) {
        // An abort can surface as various I/O errors, so one fixed code is recorded for it.
        m_failure = AVERROR_EXIT;
    } else if (namesPlaylist(address)) {
        // The demuxer deals with this itself: it may have other variants.
        zt_report_hlsm3u8_open(&m_setup.events, this, address.c_str());
    } else {
        // Network failures stop further opens too; just the report is left out for them. A key's
        // report carries 0 in place of the code.
        m_failure = result;
        if (!isNetworkFailure(result))
            zt_report_hlsts_open(&m_setup.events, this, address.c_str(), nullptr, isKey ? 0 : result, 0, 0);
    }
    return result;
}

int InputOpener::openEncrypted(AVIOContext** input, const std::string& url, Options& options)
{
    // The source's own key takes precedence over the one the demuxer passes as hex text, while the
    // IV comes from the demuxer in either case.
    const HlsKey key = m_source.key.value_or(fromHex(options.get("key")));
    const HlsKey iv = fromHex(options.get("iv"));
    Owned<AVIOContext> connection;
    const int result = connect(connection, url, options);
    if (result >= 0)
        *input = adopt(std::make_unique<DecryptingInput>(std::move(connection), key, iv));
    return result;
}

int InputOpener::openPlain(AVIOContext** input, const std::string& url, Options& options, bool& isPlaylist)
{
    Owned<AVIOContext> connection;
    std::string text;
    int result = connect(connection, url, options);
    // Reads just the seven characters of the mark, enough to tell a playlist from other media. A
    // shorter input does not match and is treated as other media.
    if (result >= 0)
        result = readUpTo(connection.get(), kPlaylistMark.size(), text);
    if (result < 0)
        return result;

    isPlaylist = text == kPlaylistMark;
    if (isPlaylist) {
        // The mark is already in `text`, so reading goes on behind it, up to 16 MiB in total.
        if (result = readUpTo(connection.get(), kLargestPlaylist, text); result < 0)
            return result;
        collectKeyAddresses(text);
        *input = adopt(std::make_unique<MemoryInput>(std::move(text), std::move(connection)));
        return 0;
    }
    // Goes back over the mark, so that the demuxer sees the medium from its first byte.
    if (const int64_t position = avio_seek(connection.get(), 0, SEEK_SET); position < 0)
        return static_cast<int>(position);
    *input = connection.get();
    // The raw pointer was stored in `*input` before the move empties `connection`; from here the
    // map owns it.
    m_connections.emplace(*input, std::move(connection));
    return 0;
}

int InputOpener::connect(Owned<AVIOContext>& connection, const std::string& url, Options& options)
{
    options.set("protocol_whitelist", allowedProtocols());
    options.set("user_agent", m_setup.userAgent.c_str());
    options.set("tls_verify", "1");
    // FFmpeg counts this timeout in microseconds: the default 10 s gives 10000 * 1000 = 10000000.
    options.set("rw_timeout", m_setup.ioTimeout.count() * kMillisecond);
    // Servers drop a connection that idles while the buffer is full or the stream is paused.
    options.set("reconnect", "1");
    // A limit of zero lets FFmpeg reconnect at once, but makes it give up where it would have to
    // wait before trying again.
    options.set("reconnect_delay_max", "0");

    AVIOContext* opened = nullptr;
    const int result = avio_open2(&opened, url.c_str(), AVIO_FLAG_READ, &m_interrupt, options.address());
    connection.reset(opened);

    // Success and failure are both reported. The prefix also covers "https" and "httpproxy". The
    // event points into `url` and `host`, so its strings are valid only during the call.
    if (startsWith(protocolOf(url), "http") && !m_aborted && m_setup.events) {
        char host[256];
        av_url_split(nullptr, 0, nullptr, 0, host, sizeof host, nullptr, nullptr, 0, url.c_str());
        HttpEvent event{url.c_str(), host, httpCodeOf(result)};
        m_setup.events(AppEvent::DidHttpOpen, &event, sizeof event);
    }
    return result;
}

int InputOpener::close(AVIOContext* input)
{
    // A read error shows up here even if the demuxer passed over it. It must be taken before the
    // input is erased, and an earlier failure is kept since it is nearer the cause.
    if (input && input->error < 0 && m_failure == 0)
        m_failure = input->error;
    // Erasing destroys the input; the map that does not hold it is left unchanged.
    m_customInputs.erase(input);
    m_connections.erase(input);
    return 0;
}

AVIOContext* InputOpener::adopt(std::unique_ptr<CustomInput> input)
{
    // The context is fetched before the move, after which `input` is null.
    AVIOContext* context = input->context();
    m_customInputs.emplace(context, std::move(input));
    return context;
}

void InputOpener::collectKeyAddresses(std::string_view playlist)
{
    constexpr std::string_view kAttribute = "URI=\"";
    while (!playlist.empty()) {
        std::string_view line = takeLine(playlist);
        const size_t attribute = line.find(kAttribute);
        if (!startsWith(line, "#EXT-X-KEY:") || attribute == std::string_view::npos)
            continue;
        line.remove_prefix(attribute + kAttribute.size());
        line = line.substr(0, line.find('"'));
        // What follows the last dot segment is the end of the address, whatever it is resolved against.
        if (const size_t dots = line.rfind("./"); dots != std::string_view::npos)
            line.remove_prefix(dots + 1);
        // An empty entry would match every address in isKeyAddress().
        if (!line.empty())
            m_keyAddresses.emplace(line);
    }
}

bool InputOpener::isKeyAddress(std::string_view url) const
{
    // Addresses under the encrypted scheme belong to segments, so they are ruled out before the
    // endings are compared.
    return !startsWith(url, kEncryptedScheme)
           && std::any_of(m_keyAddresses.begin(), m_keyAddresses.end(),
                          [url](const std::string& address) { return endsWith(url, address); });
}

/// A medium from the network must not reach the user's files.
const char* InputOpener::allowedProtocols() const
{
    if (!m_setup.protocols.empty())
        return m_setup.protocols.c_str();
    // The medium's own address decides, not the nested one being opened, so a network playlist
    // that names a local file gains no file access. A plain path counts as "file" as well.
    return protocolOf(m_source.address) == "file" ? kLocalProtocols : kRemoteProtocols;
}

} // namespace ztmp
