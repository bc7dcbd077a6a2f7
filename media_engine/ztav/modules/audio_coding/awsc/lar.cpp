#include "media_engine/ztav/modules/audio_coding/awsc/lar.h"

#include <algorithm>
#include <cmath>

namespace ztav::awsc {
namespace {

constexpr int kMaxOrder = 12;
// Keeps the logarithm finite, and the filters stable, for a reflection coefficient at the edge of stability.
constexpr double kLargestReflection = 0.999999;

} // namespace

void PolynomialToLar(const double* a, int order, double* lar)
{
    double poly[kMaxOrder + 1];
    std::copy(a, a + order, poly + 1);
    for (int m = order; m >= 1; --m) {
        const double k = std::clamp(poly[m], -kLargestReflection, kLargestReflection);
        lar[m - 1] = std::log((1 + k) / (1 - k));
        double next[kMaxOrder + 1];
        for (int i = 1; i < m; ++i)
            next[i] = (poly[i] - k * poly[m - i]) / (1 - k * k);
        std::copy(next + 1, next + m, poly + 1);
    }
}

void LarToPolynomial(const double* lar, int order, double* a)
{
    double poly[kMaxOrder + 1] = {1};
    for (int m = 1; m <= order; ++m) {
        // A LAR far out, as a damaged payload may carry, would give a coefficient of exactly 1: an unstable filter.
        const double k = std::clamp(std::tanh(0.5 * lar[m - 1]), -kLargestReflection, kLargestReflection);
        double next[kMaxOrder + 1];
        for (int i = 1; i < m; ++i)
            next[i] = poly[i] + k * poly[m - i];
        next[m] = k;
        std::copy(next + 1, next + m + 1, poly + 1);
    }
    std::copy(poly + 1, poly + 1 + order, a);
}

void ApplyMatrix(const double* m, int n, const double* x, double* y, bool transposed, int stride)
{
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = 0; j < n; ++j)
            sum += (transposed ? m[j * n + i] : m[i * n + j]) * x[j * stride];
        y[i * stride] = sum;
    }
}

} // namespace ztav::awsc
