#pragma once

#include <cstdint>
#include <string>

namespace ztc {

enum class ResourceLocation {
    Remote = 0, ///< Known only by its url.
    Local = 1,  ///< In the owner's resource folder.
};

/// A file that a courseware or a library refers to. Its name on disk is `id` + "." + `extension`; both come from
/// stored documents unchecked, so test them with util::IsPlainFileName() before building a path.
struct Resource
{
    std::string id; ///< The key of its table; never changed once the record is in one.
    std::string type;
    std::string extension; ///< Lower case, without the point.
    std::string name;
    std::string url;
    int size = 0; ///< Bytes.
    std::string tag;
    std::int64_t duration = 0; ///< Milliseconds; 0 until measured. Not stored.
    ResourceLocation location = ResourceLocation::Local;
};

} // namespace ztc
