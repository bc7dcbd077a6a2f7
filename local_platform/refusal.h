#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

/// The "status" of a reply. Clients know the two negative ones.
enum class Status {
    Ok = 0,
    BadSign = -2127560623,
    LockedByAnother = -2127560572,
    BadRequest = 40000,
    Forbidden = 40300,
    NotFound = 40400,
    TooLarge = 41300,
    InternalError = 50000,
    Busy = 50300,
    NoSpace = 50700,
};

/// The HTTP status that stands for a refusal. The platform's own statuses are HTTP's times 100.
inline int httpStatus(Status status)
{
    return static_cast<int>(status < Status::Ok ? Status::Forbidden : status) / 100;
}

/// Ends a request without effect. The message goes to the client.
class Refusal : public std::runtime_error
{
public:
    Refusal(Status status, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_status(status)
    {}

    Status status() const { return m_status; }

private:
    Status m_status;
};

/// The refusal of a write that the platform's disk has no room for.
Refusal noSpaceRefusal();

/// The refusal of a request whose client went before its answer was made, which stopped making it.
Refusal givenUpRefusal();

/// Throws for a write of `path` that failed for `reason`, with `error` the system's error number: a refusal that names
/// the cause where the platform's disk is full, whose client can do something about it, and otherwise an error of the
/// platform's own.
[[noreturn]] void throwWriteFailure(const QString& path, const QString& reason, int error);

} // namespace platform
