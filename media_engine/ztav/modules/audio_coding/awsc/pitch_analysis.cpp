/*
 * Estimates four pitch lags and gains per frame and filters the input with them. The frame is
 * high-passed, then turned into a weighted signal for the lag search and a whitened one for the
 * gain fit. Lags come from the peaks of a surface over pairs of half-frame lags at half rate;
 * gains come from two Newton steps on the filtered energy plus penalties. Histories, look-ahead
 * samples and filter states carry over between frames, so frames must arrive in order with the
 * same state, which has to be reset first.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/pitch_analysis.h"

#include "media_engine/ztav/modules/audio_coding/awsc/filterbank.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lpc_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ztav::awsc {
namespace {

// Half-rate lags 8 to 72, stored at index lag minus 8.
constexpr int kCorrelations = 65;
constexpr int kRows = 25;
constexpr int kColumns = 69;
constexpr int kMaxPeaks = 10;
constexpr double kMinLag = 20;
constexpr double kMaxLag = 140;
constexpr double kMaxGain = 0.45;

// Symmetric interpolation taps that sum to 1, so a flat stretch of the surface keeps its value.
constexpr double kHalfSample[8] = {-0.0006755602864, 0.02184247643159,  -0.12203175715679, 0.6008648410116,
                                   0.6008648410116,  -0.12203175715679, 0.02184247643159,  -0.0006755602864};

// Gradient of a smoothness penalty: column 0 multiplies the previous frame's gain, the others the
// four current gains. Each row sums to zero up to rounding, so four gains equal to the previous
// one cost nothing. The last four columns are symmetric and also serve as the second derivatives.
constexpr double kFluctuation[4][5] = {
    {-0.30857142857143, 0.67428571428571, -0.27142857142857, -0.14571428571429, 0.05142857142857},
    {-0.05714285714286, -0.27142857142857, 0.65714285714286, -0.27142857142857, -0.05714285714286},
    {0.05142857142857, -0.14571428571429, -0.27142857142857, 0.67428571428571, -0.30857142857143},
    {0.01714285714286, 0.05142857142857, -0.05714285714286, -0.30857142857143, 0.29714285714286},
};

using Surface = double[kRows][kColumns];

// Reads outside the surface give 0, so callers may probe past its edges.
double At(const Surface& surface, int row, int column)
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return 0;
    return surface[row][column];
}

/// The value halfway between columns `column` and `column + 1` of a row.
double HalfWay(const Surface& surface, int row, int column)
{
    double sum = 0;
    for (int k = 0; k < 8; ++k)
        sum += kHalfSample[k] * At(surface, row, column + k - 3);
    return sum;
}

/// A point of the surface in half steps: lag1 moves with the column, lag2 with column minus row.
struct Point
{
    int row2; ///< Twice the row.
    int column2;
};

/// The value at a point whose column may lie halfway; the refinement's steps keep every point on a whole row.
double Value(const Surface& surface, Point p)
{
    const int row = p.row2 / 2;
    if ((p.column2 & 1) != 0)
        return HalfWay(surface, row, (p.column2 - 1) / 2);
    return At(surface, row, p.column2 / 2);
}

// The centre c, the four diagonal half-step neighbours u, v, w and y, and p1 to p4 one full step
// away along a single lag.
struct Neighbourhood
{
    double c, u, v, w, y, p1, p2, p3, p4;
};

// In the (lag1, lag2) plane a step of +1 in lag1 is one column right and one row down; +1 in lag2 is one row up.
Neighbourhood Gather(const Surface& s, Point centre)
{
    auto at = [&](int lag1Halves, int lag2Halves) {
        // lag1 = column + 6, lag2 = column + 17 - row.
        const int column2 = centre.column2 + lag1Halves;
        // The two offsets passed below are both odd or both even, so their difference is even and
        // the row stays whole.
        const int row2 = centre.row2 + lag1Halves - lag2Halves;
        return Value(s, {row2, column2});
    };
    return {at(0, 0), at(1, 1), at(-1, -1), at(-1, 1), at(1, -1), at(2, 0), at(-2, 0), at(0, 2), at(0, -2)};
}

// Normalised by the energy of the delayed segment only. The target starts 72 samples after
// `signal`, so offset j is lag 72 - j and lands at index 64 - j, which puts lag 8 at index 0.
void Correlate(const double* signal, const double* target, double* c)
{
    for (int j = 0; j < kCorrelations; ++j) {
        double cross = 0;
        // The small start value avoids a division by zero on silence.
        double energy = 1e-13;
        for (int n = 0; n < kPitchSubFrame; ++n) {
            cross += target[n] * signal[j + n];
            energy += signal[j + n] * signal[j + n];
        }
        c[kCorrelations - 1 - j] = cross / std::sqrt(energy);
    }
}

// Damps both ends of the lag range so that a correlation still rising at the border is less likely
// to win.
void Taper(double* c)
{
    c[0] *= 0.2;
    c[64] *= 0.2;
    c[1] *= 0.5;
    c[63] *= 0.5;
    c[2] *= 0.98;
    c[62] *= 0.98;
}

/// Solves H x = b for a symmetric 4 x 4 matrix given by its lower triangle, by LDL factorisation.
void SolveSymmetric(double h[4][4], const double* b, double* x)
{
    double l[4][4] = {};
    double d[4] = {};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = h[i][j];
            for (int k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k] * d[k];
            if (i == j) {
                d[i] = sum;
                l[i][i] = 1;
            } else {
                // A zero pivot contributes 0 instead of dividing, here and in the diagonal step
                // below.
                l[i][j] = d[j] != 0 ? sum / d[j] : 0;
            }
        }
    }
    double z[4];
    for (int i = 0; i < 4; ++i) {
        z[i] = b[i];
        for (int k = 0; k < i; ++k)
            z[i] -= l[i][k] * z[k];
    }
    for (int i = 0; i < 4; ++i)
        z[i] = d[i] != 0 ? z[i] / d[i] : 0;
    for (int i = 3; i >= 0; --i) {
        x[i] = z[i];
        for (int k = i + 1; k < 4; ++k)
            x[i] -= l[k][i] * x[k];
    }
}

} // namespace

// The window is a squared sine with a warped argument. It peaks near sample 157 of 240, so recent
// samples weigh more than old ones.
void ResetWeighting(WeightingState& state)
{
    std::memset(&state, 0, sizeof state);
    for (int k = 0; k < kPitchFrame; ++k) {
        const double a = k + 0.5;
        const double s = std::sin(3.14159265 * (0.3 * a / 240 + 0.7 * a * a / 57600));
        state.window[k] = s * s;
    }
}

void ResetPitchAnalysis(PitchAnalysisState& state)
{
    // Clearing must come first, since the resets below fill parts of this same state, such as the
    // window.
    std::memset(&state, 0, sizeof state);
    ResetPitchFilter(state.whitenedFilter);
    ResetPitchFilter(state.lookaheadFilter);
    ResetWeighting(state.weighting);
}

// Derives a sixth-order predictor for each sub-frame and uses it for both outputs.
void WeightAndWhiten(const double* input, double* weighted, double* whitened, WeightingState& state)
{
    double buffer[2 * kPitchFrame];
    // The previous frame is placed in front of the current one before the history is overwritten.
    // It supplies both the early windows and the filter samples before the first input.
    std::copy(state.history, state.history + kPitchFrame, buffer);
    std::copy(input, input + kPitchFrame, buffer + kPitchFrame);
    std::copy(input, input + kPitchFrame, state.history);

    for (int sub = 0; sub < 4; ++sub) {
        // The window covers a full frame length and ends exactly where the current sub-frame ends.
        const double* segment = buffer + kPitchSubFrame * (sub + 1);
        double windowed[kPitchFrame];
        for (int k = 0; k < kPitchFrame; ++k)
            windowed[k] = segment[k] * state.window[k];
        double r[7];
        Autocorrelate(r, windowed, kPitchFrame, 6);
        // The 1 percent lift and the added 1 keep the zero-lag term positive and dominant, also
        // for a silent frame.
        r[0] = 1.01 * r[0] + 1;
        double a[7];
        double k[6];
        LevinsonDurbin(a, k, r, 6);
        double b[7];
        ExpandBandwidth(b, a, 0.9, 7);

        // The sub-frame's input with six samples of history in front.
        const double* x = buffer + kPitchFrame + kPitchSubFrame * sub;
        // The six earlier outputs sit in front because the pole filter runs in place and feeds
        // back on them.
        double weightedOut[6 + kPitchSubFrame];
        std::copy(state.weightedMemory, state.weightedMemory + 6, weightedOut);
        ZeroFilter(x, a, kPitchSubFrame, 6, weightedOut + 6);
        PoleFilter(weightedOut + 6, b, kPitchSubFrame, 6);
        std::copy(weightedOut + kPitchSubFrame, weightedOut + kPitchSubFrame + 6, state.weightedMemory);
        std::copy(weightedOut + 6, weightedOut + 6 + kPitchSubFrame, weighted + kPitchSubFrame * sub);

        ZeroFilter(x, b, kPitchSubFrame, 6, whitened + kPitchSubFrame * sub);
        std::copy(whitened + kPitchSubFrame * sub + kPitchSubFrame - 6, whitened + kPitchSubFrame * (sub + 1),
                  state.whitenedMemory);
    }
}

// Searches jointly for one lag in the first half of the frame and one in the second. `lags`
// receives each of them twice, in full-rate samples.
void EstimatePitchLags(const double* weighted, PitchAnalysisState& state, double* lags, double previousLag,
                       double previousGain)
{
    double q[192];
    std::copy(state.decimatedHistory, state.decimatedHistory + 72, q);
    HalveRate(weighted, state.decimator, kPitchFrame, q + 72);
    // Recursive, so it must run upwards. The 72 history samples were filtered in the last call and
    // are not filtered again.
    for (int k = 72; k < 192; ++k)
        q[k] += 0.75 * q[k - 1] - 0.25 * q[k - 2];
    std::copy(q + 120, q + 192, state.decimatedHistory);

    double c1[kCorrelations];
    double c2[kCorrelations];
    Correlate(q, q + 72, c1);
    // Both calls span 132 samples, the second 60 later, so its target ends at the last of the 192
    // samples.
    Correlate(q + 60, q + 132, c2);

    // Favours first-half lags near the previous one, more so after strong pitch: a previous gain
    // of 0.2 gives a bias of 0.16, while 0.45 reaches the cap of 0.8. The distance is logarithmic,
    // and the previous lag is halved to match the half rate.
    const double bias = std::min(4 * previousGain * previousGain, 0.8);
    for (int i = 0; i < kCorrelations; ++i) {
        const double d = std::log(i + 8.0) - std::log(0.5 * previousLag);
        c1[i] *= 1 + bias * std::exp(-5 * d * d);
    }
    Taper(c1);
    Taper(c2);

    Surface surface = {};
    double maximum = 0;
    Point best{0, 0};
    auto write = [&](int row, int column, double value) {
        surface[row][column] = value;
        if (value > maximum) {
            maximum = value;
            best = {2 * row, 2 * column};
        }
    };
    // Row 11 holds equal lags: column 2 + i stands for lag i + 8 in both halves.
    for (int i = 0; i < kCorrelations; ++i)
        write(11, 2 + i, c1[i] + c2[i]);
    for (int m = 0; m <= 10; ++m) {
        // e is the difference between the two lags. Row m has the second lag longer by e, and row
        // 22 - m has the first longer by e.
        const int e = 11 - m;
        for (int i = 0; i <= 53 + m; ++i) {
            // Lowers pairs whose lags differ, more so for short lags. With e = 11, i = 0 gives rho
            // = 12/23 and f = 0.77, while i = 53 gives about 0.98.
            const double rho = (i + 12.0) / (i + 12.0 + e);
            double f = rho * (2 - rho);
            if (m == 0)
                f *= 0.2;
            else if (m == 1)
                f *= 0.9;
            write(m, 2 + i, f * (c1[i] + c2[i + e]));
            write(22 - m, 2 + e + i, f * (c2[i] + c1[i + e]));
        }
    }

    const double threshold = 0.6 * maximum;
    Point peaks[kMaxPeaks];
    int peakCount = 0;
    // A peak must strictly exceed its four neighbours, which are one step up or down in just one
    // of the lags. Flat tops are not peaks, and once ten are stored later ones are ignored.
    auto consider = [&](int r, int k) {
        const double value = surface[r][k];
        if (peakCount < kMaxPeaks && value > threshold && value > At(surface, r - 1, k - 1)
            && value > At(surface, r - 1, k) && value > At(surface, r + 1, k) && value > At(surface, r + 1, k + 1))
            peaks[peakCount++] = {2 * r, 2 * k};
    };
    // The column limits stay two columns inside the filled part of each row.
    for (int r = 1; r <= 11; ++r)
        for (int k = 4; k <= 53 + r && k < kColumns; ++k)
            consider(r, k);
    for (int r = 12; r <= 21; ++r)
        for (int k = std::max(0, r - 7); k <= 64; ++k)
            consider(r, k);

    if (peakCount == 0) {
        const double lag1 = std::clamp(best.column2 / 2 + 6.0, kMinLag, kMaxLag);
        const double lag2 = std::clamp(best.column2 / 2 + 17.0 - best.row2 / 2, kMinLag, kMaxLag);
        lags[0] = lags[1] = lag1;
        lags[2] = lags[3] = lag2;
        return;
    }

    double bestScore = -1e300;
    double bestLag1 = 0;
    double bestLag2 = 0;
    for (int p = 0; p < peakCount; ++p) {
        Point centre = peaks[p];
        Neighbourhood n = Gather(surface, centre);
        const double largest = std::max({n.u, n.v, n.w, n.y});
        // The peak was found on whole steps only. If a half-step neighbour is at least as high,
        // the centre moves there once and its neighbours are read again.
        if (n.c <= largest) {
            // Half a step onto the largest neighbour.
            int lag1Halves = 1;
            int lag2Halves = -1;
            if (n.w == largest) {
                lag1Halves = -1;
                lag2Halves = 1;
            } else if (n.v == largest) {
                lag1Halves = -1;
                lag2Halves = -1;
            } else if (n.u == largest) {
                lag1Halves = 1;
                lag2Halves = 1;
            }
            centre.column2 += lag1Halves;
            centre.row2 += lag1Halves - lag2Halves;
            n = Gather(surface, centre);
        }
        double lag1 = centre.column2 / 2.0 + 6;
        double lag2 = centre.column2 / 2.0 + 17 - centre.row2 / 2.0;
        double value = n.c;
        const double t1 = 0.5 * (n.p1 + n.p2) - n.c;
        const double t2 = 0.5 * (n.p3 + n.p4) - n.c;
        // Half the gap between the curvature seen by the diagonal points and that seen by the axis
        // points, used to reconcile the two in a11 and a22.
        const double s = 0.5 * (n.u + n.v + n.w + n.y - 4 * n.c - t1 - t2);
        const double a11 = -t1 - s;
        const double a22 = -t2 - s;
        const double a12 = -0.5 * (n.u + n.v - n.w - n.y);
        const double b1 = 0.5 * (n.u + n.y - n.v - n.w);
        const double b2 = 0.5 * (n.u + n.w - n.v - n.y);
        // The fitted surface is c + b.d - d'Ad, which has a maximum only if A is positive
        // definite. This test also keeps both square roots below real; if it fails, the unrefined
        // centre is used.
        if (a11 >= 1e-7 && a11 * a22 - a12 * a12 >= 1e-7) {
            const double a = std::sqrt(a11);
            const double qq = a12 / a;
            const double r = std::sqrt(a22 - qq * qq);
            const double u = b1 / a;
            const double v = (b2 - u * qq) / r;
            double delta2 = v / r;
            double delta1 = 0.5 * (u - delta2 * qq) / a;
            // The top lies at half of the solution of A d = b, so both offsets are halved; delta1
            // must use delta2 before its halving.
            delta2 *= 0.5;
            const double length = delta1 * delta1 + delta2 * delta2;
            if (length > 1) {
                delta1 /= length;
                delta2 /= length;
            }
            value = n.c + 0.5 * (b1 * delta1 + b2 * delta2);
            lag1 += delta1;
            lag2 += delta2;
        }
        // Prefers short lags, so a multiple of the true period does not win easily: doubling the
        // lag sum multiplies the score by about 0.89.
        const double score = value * std::pow(0.85, std::log(std::max(lag1 + lag2, 1e-9)));
        if (score > bestScore) {
            bestScore = score;
            bestLag1 = lag1;
            bestLag2 = lag2;
        }
    }
    // The search ran at half rate, so the lags are doubled before clamping.
    lags[0] = lags[1] = std::clamp(2 * bestLag1, kMinLag, kMaxLag);
    lags[2] = lags[3] = std::clamp(2 * bestLag2, kMinLag, kMaxLag);
}

void AnalysePitch(const double* input, double* output, PitchAnalysisState& state, double* lags, double* gains)
{
    double y[kPitchFrame];
    PitchHighPass(input, y, state.highPass, kPitchFrame);

    double whitened[kPitchWithLookahead];
    double weighted[kPitchFrame];
    // The whitened signal is delayed by the look-ahead: the tail of the last frame goes in front
    // and the new tail is saved for the next one.
    std::copy(state.whitenedLookahead, state.whitenedLookahead + kLookahead, whitened);
    WeightAndWhiten(y, weighted, whitened + kLookahead, state.weighting);
    std::copy(whitened + kPitchFrame, whitened + kPitchWithLookahead, state.whitenedLookahead);

    // Reads the previous lag and gain from the filter state, so it has to come before the final
    // filtering of this frame.
    EstimatePitchLags(weighted, state, lags, state.whitenedFilter.previousLag, state.whitenedFilter.previousGain);

    double energy = 0;
    for (double w : whitened)
        energy += w * w;
    // Normalising makes the fit independent of level. For silence the factor is 0 and only the
    // penalties shape the gains.
    const double inverse = energy > 0 ? 1.0 / energy : 0.0;

    double g[4] = {0.27, 0.27, 0.27, 0.27};
    double out[kPitchWithLookahead];
    double derivatives[4 * kPitchWithLookahead];
    // Each pass linearises around the current gains: the gradient is the output times its
    // derivative by each gain, and the Hessian is the product of the derivatives.
    for (int iteration = 0; iteration < 2; ++iteration) {
        PitchFilterGainProbe(whitened, out, derivatives, state.whitenedFilter, lags, g);
        double gradient[4];
        double hessian[4][4] = {};
        for (int k = 0; k < 4; ++k) {
            const double* dk = derivatives + k * kPitchWithLookahead;
            double sum = 0;
            for (int n = 0; n < kPitchWithLookahead; ++n)
                sum += out[n] * dk[n];
            gradient[k] = sum * inverse;
            // Only the lower triangle is filled, which is all SolveSymmetric reads.
            for (int m = 0; m <= k; ++m) {
                const double* dm = derivatives + m * kPitchWithLookahead;
                double h = 0;
                for (int n = 0; n < kPitchWithLookahead; ++n)
                    h += dm[n] * dk[n];
                hessian[k][m] = h * inverse;
            }
        }
        const double p0 = state.whitenedFilter.previousGain;
        for (int k = 0; k < 4; ++k) {
            double penalty = kFluctuation[k][0] * p0;
            for (int m = 0; m < 4; ++m)
                penalty += kFluctuation[k][m + 1] * g[m];
            gradient[k] += 3 * penalty;
            for (int m = 0; m <= k; ++m)
                hessian[k][m] += 3 * kFluctuation[k][m + 1];
        }
        for (int k = 0; k < 4; ++k) {
            // Derivatives of a cost 0.005 / (1 - g) that discourages large gains, a third heavier
            // on the last sub-frame. The clamp at 0.45 keeps 1 - g at 0.55 or more.
            const double t = 1 / (1 - g[k]);
            const double weight = k == 3 ? 1.33 : 1.0;
            gradient[k] += weight * 0.005 * t * t;
            hessian[k][k] += 2 * weight * t * 0.005 * t * t;
        }
        double minusGradient[4] = {-gradient[0], -gradient[1], -gradient[2], -gradient[3]};
        double delta[4];
        SolveSymmetric(hessian, minusGradient, delta);
        // A step that is not finite leaves that gain unchanged.
        for (int k = 0; k < 4; ++k)
            g[k] = std::clamp(g[k] + (std::isfinite(delta[k]) ? delta[k] : 0.0), 0.0, kMaxGain);
    }

    // Runs once with the final gains for the sake of the filter state; `out` is not read
    // afterwards.
    PitchFilterAnalysis(whitened, out, state.whitenedFilter, lags, g);

    double z[kPitchWithLookahead];
    // The output is filtered from the original input, not the high-passed copy, with the same
    // look-ahead delay as the whitened signal.
    std::copy(state.inputLookahead, state.inputLookahead + kLookahead, z);
    std::copy(input, input + kPitchFrame, z + kLookahead);
    PitchFilterLookahead(z, output, state.lookaheadFilter, lags, g);
    std::copy(input + kPitchFrame - kLookahead, input + kPitchFrame, state.inputLookahead);
    std::copy(g, g + 4, gains);
}

} // namespace ztav::awsc
