#pragma once

#include "sdk/engine/app_event.h"
#include "sdk/engine/ffmpeg.h"
#include "sdk/engine/input/custom_input.h"
#include "sdk/engine/input/data_source.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace ztmp {

struct InputSetup
{
    std::string userAgent;
    /// A connection that is silent for this long has failed.
    std::chrono::milliseconds ioTimeout = std::chrono::seconds(10);
    AppContext events;
    /// FFmpeg's names of the protocols through which a medium and all that it names are read. When empty, those that
    /// suit the medium's address: a medium from the network reaches no local file.
    std::string protocols;
};

/// Opens a medium and everything that its demuxer asks for. It answers for the key from memory, decrypts segments,
/// reports the opens, and remembers the failures that the HLS demuxer passes over in silence.
class InputOpener
{
public:
    /// All three must outlive the opener. Setting `aborted` interrupts its I/O.
    InputOpener(const DataSource& source, const InputSetup& setup, const std::atomic<bool>& aborted);

    /// Opens the demuxer, which must be closed before the opener is destroyed. Returns an FFmpeg code.
    int openFormat(Owned<AVFormatContext>& format);

    bool isPlaylist() const { return m_isPlaylist; }
    /// Why a segment or key was not read whole; 0 if nothing failed. From then on nothing more is opened, so the
    /// demuxer comes to its end instead of skipping ahead.
    int failure() const { return m_failure; }
    void clearFailure() { m_failure = 0; }

private:
    int openMedium(AVIOContext** medium);
    int openNested(AVIOContext** input, const std::string& url, Options& options);
    int openEncrypted(AVIOContext** input, const std::string& url, Options& options);
    int openPlain(AVIOContext** input, const std::string& url, Options& options, bool& isPlaylist);
    int connect(Owned<AVIOContext>& connection, const std::string& url, Options& options);
    int close(AVIOContext* input);
    AVIOContext* adopt(std::unique_ptr<CustomInput> input);

    void collectKeyAddresses(std::string_view playlist);
    bool isKeyAddress(std::string_view url) const;
    const char* allowedProtocols() const;

    const DataSource& m_source;
    const InputSetup& m_setup;
    const std::atomic<bool>& m_aborted;
    const AVIOInterruptCB m_interrupt;

    std::map<AVIOContext*, std::unique_ptr<CustomInput>> m_customInputs;
    std::map<AVIOContext*, Owned<AVIOContext>> m_connections;
    std::set<std::string> m_keyAddresses;
    bool m_isPlaylist = false;
    bool m_segmentReported = false;
    int m_failure = 0;
};

} // namespace ztmp
