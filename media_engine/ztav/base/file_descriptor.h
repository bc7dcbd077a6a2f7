#pragma once

#include <cstdio>

#include <unistd.h>

namespace ztav {

/// A stream that takes the descriptor over; null on failure.
inline FILE* OpenFileForWriting(int descriptor)
{
    return fdopen(descriptor, "w");
}

/// True when closing reported an *error*.
inline bool CloseFileDescriptor(int descriptor)
{
    return close(descriptor) != 0;
}

} // namespace ztav
