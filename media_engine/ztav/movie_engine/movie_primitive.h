#pragma once

namespace ztav {

/// What the movie engine's player, converter, combiner and recorder have in common. Unless they say otherwise their
/// operations answer 0 or -1, and their questions 0 for yes and -1 for no.
class MoviePrimitive
{
public:
    MoviePrimitive() = default;
    MoviePrimitive(const MoviePrimitive&) = delete;
    MoviePrimitive& operator=(const MoviePrimitive&) = delete;
    virtual ~MoviePrimitive() = default;

    /// Sets FFmpeg up, once per process.
    int Init();
    int Terminate() { return 0; }
};

constexpr int YesOrNo(bool yes)
{
    return yes ? 0 : -1;
}

} // namespace ztav
