#pragma once

#include "sdk/engine/app_event.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ztmp {

using HlsKey = std::array<uint8_t, 16>;

/// What a player opens.
struct DataSource
{
    /// The medium's address; with `content`, the base of the addresses in it.
    std::string address;
    /// The medium itself, when it is held in memory.
    std::string content = {};
    std::string courseId = {};
    /// Decrypts the segments in place of the key that the playlist names.
    std::optional<HlsKey> key = {};
};

/// Reads "url=…????prefix=…????playmode=N????[courseid=…????]". The modes are 0, the URL; 1, the playlist in `buffer`,
/// which also takes a course id; 2, the playlist in the local file that the URL names; and 4, any medium in `buffer`.
/// Text that is no descriptor is a plain URL.
///
/// Gives nothing when the mode is unknown or its medium is missing, and an empty address when that is missing.
std::optional<DataSource> readDescriptor(std::string_view descriptor, std::string_view buffer,
                                         const AppContext* events);

/// Makes the server-absolute paths of segments and keys relative, so that they resolve below the base address.
std::string rewritePlaylist(std::string_view playlist);

/// The first 16 bytes of a Base64 text, padded with zeros. Sixteen bytes of 0xFF stand for no key.
std::optional<HlsKey> decodeKey(std::string_view text);

} // namespace ztmp
