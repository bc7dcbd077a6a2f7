#pragma once

#include <string>
#include <utility>

namespace ztc {

enum class ResourceFileKind {
    File = 0,
    Composite = 1, ///< A material pasted from the editor.
};

/// An entry in a folder of the resource library.
struct ResourceFile
{
    ResourceFile() = default;
    ResourceFile(std::string res, std::string snapshot, std::string tags)
        : res(std::move(res))
        , snapshot(std::move(snapshot))
        , tags(std::move(tags))
    {}

    ResourceFileKind kind = ResourceFileKind::File;
    std::string res; ///< A file's resource id or a composite material's generated key; unique within its folder.
    std::string name;
    std::string content;  ///< A composite material's data.
    std::string snapshot; ///< The resource id of the preview picture.
    std::string related;  ///< Free text that holds the ids of the resources that `content` uses.
    std::string tags;
};

} // namespace ztc
