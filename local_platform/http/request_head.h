#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace platform {

/// The request line and header lines of one request, as far as the platform checks them before the HTTP library reads
/// them: where two readers of a request could take it differently, it is refused instead.
class RequestHead
{
public:
    static constexpr int kMaxHeaderLines = 100;
    /// What a head may take, up to and including the empty line that ends it.
    static constexpr size_t kMaxBytes = 64 << 10;

    /// Why `head` is refused, or nothing when it is sound. `head` ends with its empty line.
    static std::optional<QString> faultOf(std::string_view head);

    /// How long the body that follows a sound head is: its length, or nothing when it comes in chunks, whose end
    /// only their reader finds.
    static std::optional<qint64> bodyLengthOf(std::string_view head);

private:
    struct Reading
    {
        std::optional<QString> fault;
        bool chunked = false;
        std::optional<qint64> length;
    };
    static Reading read(std::string_view head);
};

} // namespace platform
