#!/usr/bin/env python3
"""Writes the model tables of the AWSC codec, a source file and its header for each part of the codec that reads
them: the pitch, the lower-band and upper-band LPC, the spectrum envelope and the LPC analysis window.

Run once from this folder; the output is committed. Every cumulative table is strictly rising from 0 to 65535, so
that each symbol it codes has room in the coder's interval, and every matrix is orthogonal, so that its transpose
undoes it. The spreads of the LPC symbols and the centre of the mean log-area ratios were measured once on speech
from espeak-ng coded at 24 kbit/s. Payloads made with these tables decode only with them.
"""

import math

TOP = 65535


def cdf_from_weights(weights):
    """A strictly rising table of len(weights) + 1 entries, 0 ... 65535, in proportion to the weights."""
    n = len(weights)
    total = float(sum(weights))
    # Every symbol keeps at least two units of the 65535 so that its interval never closes.
    spare = TOP - 2 * n
    table = [0]
    acc = 0.0
    for i, w in enumerate(weights):
        acc += w
        table.append(int(round(acc / total * spare)) + 2 * (i + 1))
    table[-1] = TOP
    for i in range(1, len(table)):
        assert table[i] > table[i - 1], (i, table)
    return table


def laplace_weights(count, centre, spread):
    return [math.exp(-abs(i - centre) / spread) + 1e-4 for i in range(count)]


def padded(table, size):
    return table + [TOP] * (size - len(table))


def dct_rows(n):
    """Orthonormal DCT-II basis, rows from the highest frequency down to the constant row last."""
    rows = []
    for k in range(n):
        scale = math.sqrt((1.0 if k == 0 else 2.0) / n)
        rows.append([scale * math.cos(math.pi * (j + 0.5) * k / n) for j in range(n)])
    return list(reversed(rows))


def permutation_rows(order):
    n = len(order)
    return [[1.0 if j == order[i] else 0.0 for j in range(n)] for i in range(n)]


def check_orthogonal(rows):
    n = len(rows)
    for i in range(n):
        for j in range(n):
            dot = sum(rows[i][k] * rows[j][k] for k in range(n))
            assert abs(dot - (1.0 if i == j else 0.0)) < 1e-12


def pchip(xs, ys, x):
    """Monotone cubic interpolation through the points (Fritsch-Carlson)."""
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = d[0], d[-1]
    for i in range(1, n - 1):
        if d[i - 1] * d[i] <= 0:
            m[i] = 0.0
        else:
            w1 = 2 * h[i] + h[i - 1]
            w2 = h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])
    for i in range(n - 1):
        if xs[i] <= x <= xs[i + 1]:
            t = (x - xs[i]) / h[i]
            h00 = 2 * t ** 3 - 3 * t ** 2 + 1
            h10 = t ** 3 - 2 * t ** 2 + t
            h01 = -2 * t ** 3 + 3 * t ** 2
            h11 = t ** 3 - t ** 2
            return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]
    raise ValueError(x)


# The tables of each output file: its stem, what it holds, and its lines.
groups = []


def begin(stem, purpose):
    groups.append((stem, purpose, []))


def emit(ctype, name, values, per_line=8, fmt=None):
    if fmt is None:
        fmt = (lambda v: repr(float(v))) if ctype in ("double", "float") else str
    out = groups[-1][2]
    out.append("const %s %s[%d] = {" % (ctype, name, len(values)))
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(fmt(v) for v in values[i:i + per_line]) + ",")
    out.append("};")
    out.append("")


def emit_matrix(name, rows):
    check_orthogonal(rows)
    emit("double", name, [v for row in rows for v in row], per_line=6, fmt=lambda v: "%.17g" % v)


def emit_tables(prefix, tables):
    """A list of tables as one flat array with the start of each."""
    flat = []
    starts = []
    for t in tables:
        starts.append(len(flat))
        flat.extend(t)
    emit("uint16_t", prefix + "Cdf", flat, per_line=12)
    emit("int16_t", prefix + "CdfStart", starts, per_line=12)


begin("pitch_tables", "The models of the pitch gains and lags.")

# Pitch gains: the index is 18 (c0 + 7) + 3 (c1 + 2) + (c2 + 1) of the angle transform, quantised in steps of 1/8.
PITCH_ROWS = [
    [-0.5, -0.5, -0.5, -0.5],
    [0.67082039, 0.2236068, -0.2236068, -0.67082039],
    [0.5, -0.5, -0.5, 0.5],
    [0.2236068, -0.67082039, 0.67082039, -0.2236068],
]
gains = [[0] * 144 for _ in range(4)]
weights = []
for c0 in range(-7, 1):
    for c1 in range(-2, 4):
        for c2 in range(-1, 2):
            index = 18 * (c0 + 7) + 3 * (c1 + 2) + (c2 + 1)
            for j in range(4):
                angle = (PITCH_ROWS[0][j] * c0 + PITCH_ROWS[1][j] * c1 + PITCH_ROWS[2][j] * c2) / 8.0
                gains[j][index] = max(0, min(1843, int(round(4096 * math.sin(angle)))))
            # Small gains (c0 near 0) and a flat course over the frame (c1, c2 near 0) are the common case.
            weights.append(math.exp(-0.35 * abs(c0 + 1)) * math.exp(-0.7 * abs(c1)) * math.exp(-0.9 * abs(c2)))
gain_cdf = cdf_from_weights(weights[5:])
head = [0, 2, 4, 6, 64, 901]
gain_cdf = head + [901 + int(round((v - gain_cdf[0]) / (TOP - gain_cdf[0]) * (TOP - 901))) for v in gain_cdf[1:]]
gain_cdf[-1] = TOP
assert len(gain_cdf) == 145 and all(gain_cdf[i] < gain_cdf[i + 1] for i in range(144))
emit("uint16_t", "kPitchGainCdf", padded(gain_cdf, 255), per_line=12)
for j in range(4):
    emit("int16_t", "kPitchGainLevels%d" % j, gains[j], per_line=12)

# Pitch lags: three sets of step size 2, 1 and 0.5.
LAG_SETS = [
    ("Low", 2.0, (-140, -20), (-9, 9), (-4, 4), 128),
    ("Mid", 1.0, (-280, -40), (-17, 17), (-9, 9), 256),
    ("High", 0.5, (-552, -80), (-34, 32), (-16, 17), 512),
]
for name, step, r0, r1, r3, size0 in LAG_SETS:
    n0 = r0[1] - r0[0] + 1
    # The mean lag is spread fairly evenly; the changes within a frame are small.
    w0 = [1.0 + 0.5 * math.exp(-((i - n0 * 0.6) / (n0 * 0.3)) ** 2) for i in range(n0)]
    emit("uint16_t", "kPitchLag%sCdf0" % name, padded(cdf_from_weights(w0), size0), per_line=12)
    n1 = r1[1] - r1[0] + 1
    emit("uint16_t", "kPitchLag%sCdf1" % name, cdf_from_weights(laplace_weights(n1, -r1[0], n1 / 10.0)), per_line=12)
    n3 = r3[1] - r3[0] + 1
    emit("uint16_t", "kPitchLag%sCdf3" % name, cdf_from_weights(laplace_weights(n3, -r3[0], n3 / 8.0)), per_line=12)
    emit("double", "kPitchLag%sLevels1" % name, [(r1[0] + i) * step for i in range(n1)], per_line=8)
    emit("double", "kPitchLag%sLevels3" % name, [(r3[0] + i) * step for i in range(n3)], per_line=8)

begin("transform_tables", "The orthonormal DCTs that both LPC bands apply across and within their vectors.")
emit_matrix("kDct4", dct_rows(4))
emit_matrix("kDct6", dct_rows(6))

begin("lower_lpc_tables", "The transforms, levels and models of the lower-band LPC.")

# Lower-band LPC. Within a sub-frame the 18 values are ordered by how much they vary, upper-band LARs first and the
# first lower-band LAR last; across the six sub-frames a DCT (kDct6, for shapes and gains) puts the fastest changes
# first.
within = permutation_rows([17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0])
emit_matrix("kLowerShapeWithin", within)

# Typical log-area ratios of speech, lower band then upper band: a first guess, then moved by the mean index of the
# constant row that speech gave with it (in the order of the permuted vector).
lar_guess = [-2.1, 1.3, -0.7, 0.45, -0.35, 0.25, -0.2, 0.15, -0.12, 0.1, -0.08, 0.06,
             -1.0, 0.5, -0.3, 0.2, -0.12, 0.08]
constant_row_shift = [0.00, 0.00, 0.14, 0.56, -0.83, 1.89, -0.18, 0.50, -0.93, 0.40, 0.55, 1.61, -0.78, 1.58, -1.91,
                      3.57, -7.28, 8.61]
lar_mean = []
for lar in range(18):
    scale = 2.1 if lar < 12 else 0.45
    lar_mean.append(lar_guess[lar] + constant_row_shift[17 - lar] / (math.sqrt(6) * scale))
emit("double", "kLowerShapeMeans", lar_mean * 6, per_line=6)

offsets = []
largest = []
for row in range(6):
    for q in range(18):
        lar = 17 - q  # Position within the sub-frame vector after the permutation above.
        lower = lar < 12
        if row == 0 and q < 9:
            offsets.append(0)
            largest.append(0)
            continue
        if row == 5:
            o = 24 if lower else 6
        elif row >= 3:
            o = 10 if lower else 3
        else:
            o = 6 if lower else 2
        offsets.append(o)
        largest.append(2 * o + (1 if row == 5 and lower else 0))
positions = []
levels = []
first_levels = [0.00032397, 0.00008053, -0.00061202, -0.0001262, 0.00021, -0.00004, 0.00009, -0.00015, 0.00003]
for i in range(108):
    positions.append(len(levels))
    if largest[i] == 0:
        levels.append(first_levels[i])
    else:
        levels.extend(float(k - offsets[i]) for k in range(largest[i] + 1))
emit("int16_t", "kLowerShapeOffset", offsets, per_line=18)
emit("int16_t", "kLowerShapeLargest", largest, per_line=18)
emit("int16_t", "kLowerShapePosition", positions, per_line=12)
emit("double", "kLowerShapeLevels", levels, per_line=8)
# Mean distance of each shape index from its offset, rows of the across transform by coefficients of the vector.
shape_spread = [
    [0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.01, 0.00, 0.01, 0.02, 0.03, 0.09, 0.12],
    [0.00, 0.00, 0.00, 0.00, 0.00, 0.01, 0.00, 0.00, 0.00, 0.00, 0.00, 0.01, 0.01, 0.01, 0.03, 0.07, 0.12, 0.20],
    [0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.01, 0.01, 0.01, 0.02, 0.02, 0.03, 0.05, 0.08, 0.12, 0.23, 0.34],
    [0.00, 0.00, 0.00, 0.00, 0.00, 0.01, 0.00, 0.00, 0.05, 0.05, 0.05, 0.07, 0.09, 0.16, 0.19, 0.32, 0.48, 0.68],
    [0.00, 0.00, 0.00, 0.03, 0.04, 0.10, 0.05, 0.05, 0.16, 0.23, 0.21, 0.24, 0.32, 0.40, 0.54, 0.59, 0.94, 1.54],
    [0.00, 0.00, 0.14, 0.56, 0.83, 1.89, 0.27, 0.60, 0.97, 0.86, 1.03, 1.65, 1.22, 1.71, 2.63, 3.66, 7.38, 8.97],
]
# A Laplacian of that mean distance, never narrower than a fifth of a step, so that a rare index stays affordable.
emit_tables("kLowerShape", [cdf_from_weights(laplace_weights(largest[i] + 1, offsets[i],
                                                             max(0.2, shape_spread[i // 18][i % 18])))
                            for i in range(108)])

gain_offsets = [3, 6, 4, 6, 6, 9, 5, 16, 11, 34, 32, 47]
gain_largest = [6, 12, 8, 14, 10, 19, 12, 31, 22, 56, 52, 138]
gain_levels = []
for i in range(12):
    gain_levels.extend(float(k - gain_offsets[i]) for k in range(gain_largest[i] + 1))
gain_levels[0:7] = [-2.78127126, -1.7674559, -0.7791379, -0.00437329, 0.79961206, 1.81775776, 2.81389782]
assert len(gain_levels) == 392
emit("double", "kLowerGainLevels", gain_levels, per_line=8)
gain_starts = [3, 6, 4, 7, 5, 10, 6, 16, 11, 28, 26, 69]
gain_spread = [0.11, 0.53, 0.17, 1.25, 1.02, 1.59, 1.31, 1.88, 2.08, 7.22, 9.96, 21.67]
emit_tables("kLowerGain", [cdf_from_weights(laplace_weights(gain_largest[i] + 1, gain_starts[i],
                                                            max(0.3, gain_spread[i]))) for i in range(12)])

begin("upper_lpc_tables", "The transforms and models of the upper-band LPC.")

# Upper-band LPC: LAR vectors of order 4 and their gains. Within a vector and across the four vectors of the 16 kHz
# mode the transform is kDct4, across the gains kDct6.
emit_matrix("kUpper12Across", dct_rows(2))
for name, count in (("Upper12Shape", [13, 15, 19, 27, 19, 24, 32, 48]),
                    ("Upper16Shape", [13, 15, 17, 29, 15, 16, 20, 35, 20, 20, 27, 54, 25, 27, 33, 70])):
    starts = [n // 2 for n in count]
    emit("int16_t", "k%sStart" % name, starts, per_line=16)
    emit_tables("k" + name, [cdf_from_weights(laplace_weights(n, n // 2, n / 6.0)) for n in count])
upper_gain_levels = [17, 20, 25, 45, 77, 170]
upper_gain_starts = [8, 10, 12, 22, 38, 85]
emit_tables("kUpperGain", [cdf_from_weights(laplace_weights(n, s, n / 6.0))
                           for n, s in zip(upper_gain_levels, upper_gain_starts)])

begin("spectrum_tables", "The models and cosines of the spectrum envelope.")

# Spectrum envelope: reflection coefficients 2 to 6, narrower around 0 the higher the order.
rc_tables = [[0, 2, 4, 129, 7707, 57485, 65495, 65527, 65529, 65531, 65533, 65535]]
for order in range(2, 7):
    rc_tables.append(cdf_from_weights(laplace_weights(11, 5, 0.9 + 0.15 * order)))
emit_tables("kSpectrumRc", rc_tables)

# Cosines of the envelope's correlation, Q9.
emit("int16_t", "kSpectrumCos", [int(round(512 * math.cos(k * (n + 0.5) * math.pi / 120)))
                                 for k in range(1, 7) for n in range(60)], per_line=15)

begin("lpc_window_table", "The window of the LPC analysis.")

# The asymmetric LPC window, through the points that shape it.
xs = [0, 2, 64, 128, 201, 216, 240, 255]
ys = [0.0, 4e-08, 0.00050775, 0.00398135, 0.00949294, 0.00887763, 0.00456935, 0.00015881]
emit("double", "kLpcWindow", [max(0.0, pchip(xs, ys, k)) for k in range(256)], per_line=6, fmt=lambda v: "%.8g" % v)

FOLDER = "media_engine/ztav/modules/audio_coding/awsc/tables/"
HEADER = "// Written by generate_tables.py; do not edit.\n// %s\n\n"

for stem, purpose, lines in groups:
    with open(stem + ".cpp", "w") as f:
        f.write(HEADER % purpose)
        f.write('#include "%s%s.h"\n\n' % (FOLDER, stem))
        f.write("namespace ztav::awsc::tables {\n\n")
        f.write("\n".join(lines))
        f.write("} // namespace ztav::awsc::tables\n")
    with open(stem + ".h", "w") as f:
        f.write(HEADER % purpose)
        f.write("#pragma once\n\n#include <cstdint>\n\n")
        f.write("namespace ztav::awsc::tables {\n\n")
        for line in lines:
            if line.startswith("const "):
                f.write("extern " + line[:-4] + ";\n")
        f.write("\n} // namespace ztav::awsc::tables\n")
