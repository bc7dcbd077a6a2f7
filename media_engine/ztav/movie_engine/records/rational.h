#pragma once

#include <cmath>
#include <cstdint>
#include <numeric>

namespace ztav {

/// A frame rate or a time base.
struct Rational
{
    void Set(int numerator, int denominator) { *this = {numerator, denominator}; }
    bool IsPositive() const { return num > 0 && den > 0; }
    double ToDouble() const { return static_cast<double>(num) / den; }
    int Rounded() const { return den == 0 ? 0 : static_cast<int>(std::lround(ToDouble())); }
    int Gcd() const { return std::gcd(num, den); }

    void Reduce()
    {
        if (const int divisor = Gcd(); divisor != 0)
            Set(num / divisor, den / divisor);
    }

    /// The numerator is the high half.
    std::uint64_t Packed() const
    {
        return std::uint64_t{static_cast<std::uint32_t>(num)} << 32 | static_cast<std::uint32_t>(den);
    }

    int num = 1;
    int den = 1;
};

} // namespace ztav
