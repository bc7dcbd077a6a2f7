/*
 * Turns two real 240-sample signals into one array of 240 complex spectrum values and back, on top
 * of a mixed-radix DFT. TimeToSpectrum packs both signals into one complex line, applies the first
 * rotation, runs ComplexDft and separates the two spectra under the second rotation;
 * SpectrumToTime undoes these steps in reverse order. BuildRotationTables has to fill the tables
 * before either is called. The caller owns the FftWork, which carries line buffers and cached
 * roots between calls, so two transforms must not use the same one at once.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/transform.h"

#include <cmath>

namespace ztav::awsc {
namespace {

// pi / 240 per sample is half a DFT bin: bin k then stands for frequency k + 1/2, and for a real
// signal bins k and 239 - k are conjugates.
constexpr double kStep1 = 0.013089969389957459;
// The second rotation starts at pi/2 - pi/480 and steps by twice that, so entry k has the angle
// (2k + 1) * 239 pi / 480.
constexpr double kPhase2 = 1.5642513420999162;
constexpr double kStep2 = 3.1285026841998325;
constexpr double kForwardScale = 0.03227486121839514; // 0.5 / sqrt(240)
constexpr double kSqrt240 = 15.491933384829668;
constexpr int kMaxFactors = 11;
// A prime length runs as a single pass of its own size, 239 for example, so the per-pass arrays
// need room for a whole line.
constexpr int kMaxRadix = kTransformLength;

int16_t ToQ7(double value)
{
    return static_cast<int16_t>(static_cast<int32_t>(std::nearbyint(value * 128)));
}

/// Radices whose product is n: fours first, then the primes ascending. 0 when there are too many.
int Factorise(int n, int* radices)
{
    // 240 gives 4, 4, 3, 5. A length of 1 has no factors and also answers 0, so callers test n > 1
    // before taking 0 as a failure.
    int count = 0;
    while (n % 4 == 0 && count < kMaxFactors) {
        radices[count++] = 4;
        n /= 4;
    }
    for (int p = 2; n > 1 && count < kMaxFactors; ++p) {
        while (n % p == 0 && count < kMaxFactors) {
            radices[count++] = p;
            n /= p;
        }
    }
    return n == 1 ? count : 0;
}

void MakeRoots(FftWork& work, int n)
{
    // Repeated transforms of one length reuse the roots; a change of length rebuilds them.
    if (work.rootLength == n)
        return;
    for (int t = 0; t < n; ++t) {
        const double angle = 2 * M_PI * t / n;
        work.rootCos[t] = std::cos(angle);
        work.rootSin[t] = std::sin(angle);
    }
    work.rootLength = n;
}

/// A Stockham pass structure over one line of n points in work buffer 0; the result ends in buffer `out`.
int TransformLine(int n, int sign, FftWork& work)
{
    int radices[kMaxFactors];
    const int factors = Factorise(n, radices);
    if (factors == 0 && n > 1)
        return -1;
    MakeRoots(work, n);
    int from = 0;
    int done = 1; // The length of the sub-transforms already made.
    double vr[kMaxRadix];
    double vi[kMaxRadix];
    double tr[kMaxRadix];
    double ti[kMaxRadix];
    for (int f = 0; f < factors; ++f) {
        const int r = radices[f];
        const int groups = n / r;
        // Passes alternate between the two buffers, as none can run in place. The four passes of
        // 240 end in buffer 0.
        const int to = 1 - from;
        for (int j = 0; j < groups; ++j) {
            // The position within a finished sub-transform. In the second pass of 240 (done 4, r
            // 4), k = 3 and q = 3 pick root 3 * 3 * 15 = 135, which is 9/16 of a turn.
            const int k = j % done;
            for (int q = 0; q < r; ++q) {
                const double xr = work.re[from][j + q * groups];
                const double xi = work.im[from][j + q * groups];
                // Twiddle e^(sign 2 pi i k q / (done r)).
                const int t = (k * q * (n / (done * r))) % n;
                const double c = work.rootCos[t];
                const double s = sign * work.rootSin[t];
                vr[q] = xr * c - xi * s;
                vi[q] = xr * s + xi * c;
            }
            for (int p = 0; p < r; ++p) {
                double sr = 0;
                double si = 0;
                for (int q = 0; q < r; ++q) {
                    const int t = ((p * q) % r) * (n / r);
                    const double c = work.rootCos[t];
                    const double s = sign * work.rootSin[t];
                    sr += vr[q] * c - vi[q] * s;
                    si += vr[q] * s + vi[q] * c;
                }
                tr[p] = sr;
                ti[p] = si;
            }
            // Spreads the r results `done` apart, which keeps the output in natural order without
            // a reordering pass. With done 4 and r 4, j = 6 has k = 2 and writes to 18, 22, 26 and
            // 30.
            const int base = (j / done) * done * r + k;
            for (int p = 0; p < r; ++p) {
                work.re[to][base + p * done] = tr[p];
                work.im[to][base + p * done] = ti[p];
            }
        }
        done *= r;
        from = to;
    }
    return from;
}

} // namespace

void BuildRotationTables(RotationTables& tables)
{
    double phi = 0;
    for (int k = 0; k < kTransformLength; ++k) {
        tables.cos1[k] = std::cos(phi);
        tables.sin1[k] = std::sin(phi);
        phi += kStep1;
    }
    double psi = kPhase2;
    for (int k = 0; k < kTransformLength / 2; ++k) {
        tables.cos2[k] = std::cos(psi);
        tables.sin2[k] = std::sin(psi);
        psi += kStep2;
    }
}

int ComplexDft(int dimensions, const int* sizes, double* real, double* imag, int sign, int scaling, FftWork& work)
{
    // All sizes are checked before any data changes, so an error leaves the input intact and
    // TransformLine's -1 can't become a buffer index below.
    int total = 1;
    for (int d = 0; d < dimensions; ++d) {
        if (sizes[d] < 1 || sizes[d] > kTransformLength)
            return -1;
        int radices[kMaxFactors];
        if (sizes[d] > 1 && Factorise(sizes[d], radices) == 0)
            return -1;
        total *= sizes[d];
    }
    // Each axis in turn: the last axis runs fastest in memory.
    int stride = total;
    for (int d = 0; d < dimensions; ++d) {
        const int n = sizes[d];
        // For sizes {2, 3} the first axis has stride 3 and one outer block, the second stride 1
        // and two.
        stride /= n;
        const int outer = total / (n * stride);
        for (int o = 0; o < outer; ++o) {
            for (int s = 0; s < stride; ++s) {
                double* re = real + o * n * stride + s;
                double* im = imag + o * n * stride + s;
                for (int i = 0; i < n; ++i) {
                    work.re[0][i] = re[i * stride];
                    work.im[0][i] = im[i * stride];
                }
                const int result = TransformLine(n, sign < 0 ? -1 : 1, work);
                for (int i = 0; i < n; ++i) {
                    re[i * stride] = work.re[result][i];
                    im[i * stride] = work.im[result][i];
                }
            }
        }
    }
    const double divisor = scaling == 0 || scaling == 1 ? 1.0 : scaling < 0 ? double(total) : double(scaling);
    if (divisor != 1.0) {
        for (int i = 0; i < total; ++i) {
            real[i] /= divisor;
            imag[i] /= divisor;
        }
    }
    return 0;
}

void TimeToSpectrum(const RotationTables& tables, const double* x1, const double* x2, int16_t* real, int16_t* imag,
                    FftWork& work)
{
    double re[kTransformLength];
    double im[kTransformLength];
    for (int k = 0; k < kTransformLength; ++k) {
        // Multiplies x1 + i x2 by e^(-i phi). The 0.5 in the scale belongs to the halved sums and
        // differences that separate the signals below.
        re[k] = (x1[k] * tables.cos1[k] + x2[k] * tables.sin1[k]) * kForwardScale;
        im[k] = (x2[k] * tables.cos1[k] - x1[k] * tables.sin1[k]) * kForwardScale;
    }
    const int size = kTransformLength;
    ComplexDft(1, &size, re, im, -1, 1, work);
    for (int k = 0; k < kTransformLength / 2; ++k) {
        const int j = kTransformLength - 1 - k;
        // a + ib is the spectrum of x1 and c + id that of x2, taken from the conjugate pair k and
        // j.
        const double a = re[k] + re[j];
        const double b = im[k] - im[j];
        const double c = im[k] + im[j];
        const double d = re[j] - re[k];
        real[k] = ToQ7(a * tables.cos2[k] - b * tables.sin2[k]);
        imag[k] = ToQ7(a * tables.sin2[k] + b * tables.cos2[k]);
        // x1 fills bins 0-119 and x2 fills 239 down to 120, with its parts swapped and negated.
        // SpectrumToTime relies on this layout.
        real[j] = ToQ7(-c * tables.sin2[k] - d * tables.cos2[k]);
        imag[j] = ToQ7(-c * tables.cos2[k] + d * tables.sin2[k]);
    }
}

void SpectrumToTime(const RotationTables& tables, const double* real, const double* imag, double* y1, double* y2,
                    FftWork& work)
{
    double re[kTransformLength];
    double im[kTransformLength];
    for (int k = 0; k < kTransformLength / 2; ++k) {
        const int j = kTransformLength - 1 - k;
        // p + iq restores the spectrum of the first signal and u + iv that of the second; the four
        // lines after them join both into one complex line again.
        const double p = tables.sin2[k] * imag[k] + tables.cos2[k] * real[k];
        const double q = tables.cos2[k] * imag[k] - tables.sin2[k] * real[k];
        const double u = -tables.cos2[k] * imag[j] - tables.sin2[k] * real[j];
        const double v = tables.sin2[k] * imag[j] - tables.cos2[k] * real[j];
        re[k] = p - v;
        re[j] = v + p;
        im[k] = q + u;
        im[j] = u - q;
    }
    const int size = kTransformLength;
    ComplexDft(1, &size, re, im, 1, kTransformLength, work);
    for (int k = 0; k < kTransformLength; ++k) {
        // ComplexDft has divided by 240, so this factor leaves 1 / sqrt(240), which matches the
        // forward scale.
        y1[k] = (re[k] * tables.cos1[k] - im[k] * tables.sin1[k]) * kSqrt240;
        y2[k] = (re[k] * tables.sin1[k] + im[k] * tables.cos1[k]) * kSqrt240;
    }
}

} // namespace ztav::awsc
