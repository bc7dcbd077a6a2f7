#pragma once

namespace ztav::awsc {

/// Predictor coefficients a1..ap to log-area ratios by the step-down recursion, and back by the step-up recursion.
/// Orders up to 12.
void PolynomialToLar(const double* a, int order, double* lar);
void LarToPolynomial(const double* lar, int order, double* a);

/// y = M x, or M^T x, for an n x n row-major matrix; x and y step by `stride`.
void ApplyMatrix(const double* m, int n, const double* x, double* y, bool transposed, int stride = 1);

} // namespace ztav::awsc
