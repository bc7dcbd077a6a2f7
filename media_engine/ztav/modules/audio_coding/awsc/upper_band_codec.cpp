/*
 * Codes and decodes the band above 8 kHz, as 8-16 kHz (mode 16) or 8-12 kHz (mode 12). An encoder
 * collects blocks until a frame is full, writes the jitter flag, bandwidth and LPC shape, filters
 * the signal with the quantised polynomials, transforms the residual and then codes gains and
 * spectrum within the size limit. What it coded stays in UpperBandStoredFrame, from which
 * EncodeStoredUpperBand and RedundantUpperBand build further streams without a new analysis. The
 * decoders read the fields in the same order and run the inverse transform and lattice synthesis.
 * Filter states carry over between frames, so frames have to be processed in order.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/upper_band_codec.h"

#include "media_engine/ztav/modules/audio_coding/awsc/bandwidth_estimator.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/payload_fields.h"
#include "media_engine/ztav/modules/audio_coding/awsc/spectrum_coding.h"
#include "media_engine/ztav/modules/audio_coding/awsc/upper_lpc_coding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ztav::awsc {
namespace {

// Reductions tried before a frame is given up as too large.
constexpr int kSizeRounds = 5;
// Mode 16 needs the most: three segments of five polynomials with shared ends, 5 + 4 + 4 = 13.
constexpr int kMaxPolynomials = 13;

int16_t Rounded(double value)
{
    // The clamp comes before the cast, because converting a double outside the 16-bit range is
    // undefined.
    return static_cast<int16_t>(std::clamp(value + 0.5, -32768.0, 32767.0));
}

SpectrumBand BandOf(int mode)
{
    return mode == 12 ? SpectrumBand::Upper12 : SpectrumBand::Upper16;
}

int GainSets(int mode)
{
    return mode == 16 ? 2 : 1;
}

/// Codes the gains (one or two sets), then the spectrum, reducing both until the stream fits. 0, kFrameTooLarge or
/// an error.
int CodeGainsAndSpectrum(UpperBandEncoder& e, int mode, double* gains)
{
    const int count = 6 * GainSets(mode);
    // Marks the place after the shape and before the gains. Each retry returns here, so header and
    // shape are written once.
    const BitstreamMark saved = MarkBitstream(e.stream);
    // Kept unquantised, so that EncodeStoredUpperBand can scale them and quantise afresh.
    std::copy(gains, gains + count, e.stored.gains);
    double scaled[12];
    std::copy(gains, gains + count, scaled);
    double quantised[12];
    std::copy(gains, gains + count, quantised);
    for (int set = 0; set < GainSets(mode); ++set)
        EncodeUpperLpcGains(quantised + 6 * set, e.stream, &e.stored, set);
    std::copy(quantised, quantised + count, gains);
    int afterGains = int(e.stream.index);
    // The lower band's bytes and 3 more come off the payload limit before the upper band gets its
    // share.
    const int limit = e.payloadLimit - e.lowerBandBytes - 3;

    // Taken before the spectrum is coded, since RedundantUpperBand continues from this point with
    // a spectrum of its own.
    e.stored.streamCopy = e.stream;
    int result = EncodeSpectrum(e.stored.spectrumReal, e.stored.spectrumImag, 0, BandOf(mode), e.stream);
    if (result < 0 && result != kLogisticOverflow)
        return result;
    // Two causes lead to a retry: the spectrum coder reports an overflow, or the stream passes the
    // limit. Other errors return at once.
    for (int round = 0; (result == kLogisticOverflow || int(e.stream.index) > limit); ++round) {
        if (round == kSizeRounds)
            return kFrameTooLarge;
        const double room = limit - double(afterGains);
        // After an overflow the stream length says nothing about the true size, so 600 stands in
        // for it and the result is halved: 120 bytes of room give 0.1. Otherwise the ratio is the
        // room over the bytes written since the mark, so 160 over 210 gives 0.76.
        const double ratio = result == kLogisticOverflow ? room / 600.0 * 0.5
                                                         : room / std::max(1.0, double(e.stream.index) - saved.index);
        // Later rounds cut harder, with weights 1, 0.82, 0.64, 0.46 and 0.28. When the gains alone
        // exceed the limit the room is negative, and the factor becomes 0 instead of flipping
        // signs.
        const double factor = std::max(0.0, (1 - 0.9 * round / 5.0) * ratio);
        for (int i = 0; i < count; ++i)
            scaled[i] *= factor;
        for (int k = 0; k < kTransformLength; ++k) {
            e.stored.spectrumReal[k] = Rounded(e.stored.spectrumReal[k] * factor);
            e.stored.spectrumImag[k] = Rounded(e.stored.spectrumImag[k] * factor);
        }
        RestoreBitstream(e.stream, saved);
        // Overwrites the stored indices, so they match the gains that are in the stream.
        for (int set = 0; set < GainSets(mode); ++set)
            EncodeScaledUpperLpcGains(scaled + 6 * set, e.stream, e.stored.gainIndex[set]);
        afterGains = int(e.stream.index);
        // The earlier copy holds the larger gains and would no longer fit the reduced spectrum.
        e.stored.streamCopy = e.stream;
        result = EncodeSpectrum(e.stored.spectrumReal, e.stored.spectrumImag, 0, BandOf(mode), e.stream);
        if (result < 0 && result != kLogisticOverflow)
            return result;
    }
    return 0;
}

/// A redundant copy was coded at half the level.
void DoubleSpectrum(double* real, double* imag)
{
    for (int k = 0; k < kTransformLength; ++k) {
        real[k] *= 2;
        imag[k] *= 2;
    }
}

int Append(UpperBandEncoder& e, const float* block)
{
    // Has no bounds check: the encoders must take a frame out of the buffer as soon as one is
    // complete.
    std::copy(block, block + kBlockSamples, e.input + e.bufferPosition);
    e.bufferPosition += kBlockSamples;
    return e.bufferPosition;
}

} // namespace

int EncodeUpperBand16(const RotationTables& tables, const float* block, UpperBandEncoder& e, int jitterFlag)
{
    // The 48 samples of delay stand in front of the frame, except right after a switch from the 12 kHz band, which
    // keeps none; either way the frame completes with the lower band's.
    if (Append(e, block) < kFrameSamples)
        return 0;
    ResetBitstream(e.stream);
    int status = EncodeJitterFlag(jitterFlag, e.stream);
    if (status < 0)
        return status;
    status = EncodeUpperBandwidth(16, e.stream);
    if (status < 0)
        return status;
    const double snr = GetSnr(kFrameSamples, e.bottleneck);

    double signal[kFrameSamples];
    std::copy(e.input, e.input + kFrameSamples, signal);
    double predictors[4 * kUpperOrder];
    double rows[12 * kUpperRecord];
    double scales[2];
    // Mode 16 describes a frame by four predictors. The first is the last one of the previous
    // frame, so the interpolation runs on smoothly across the frame border.
    LarToPredictor(e.lastLar, predictors);
    UpperBandLpc(signal, e.lpc, predictors + kUpperOrder, rows, scales, 16);
    // Has to come before EncodeUpperLpcShape, which overwrites the predictors with LARs less their
    // mean.
    PredictorToLar(predictors + 3 * kUpperOrder, e.lastLar);

    double polynomials[kMaxPolynomials * kUpperRecord];
    EncodeUpperLpcShape(predictors, 16, e.stream, &e.stored, polynomials);
    double gains[12];
    // Polynomial 0 belongs to the border with the previous frame and gets no gain; the twelve
    // gains go with polynomials 1-12.
    UpperBandLpcGains(polynomials + kUpperRecord, 12, gains, rows, scales, snr);

    // The gains that the decoder will see go into polynomials 1-12, the spectrum is made with them.
    double quantised[12];
    std::copy(gains, gains + 12, quantised);
    {
        // A throwaway copy of the stream takes the symbols, and the null pointer leaves the stored
        // indices alone. CodeGainsAndSpectrum later codes the same gains into the real stream.
        Bitstream scratch = e.stream;
        for (int set = 0; set < 2; ++set)
            EncodeUpperLpcGains(quantised + 6 * set, scratch, nullptr, set);
    }
    for (int i = 0; i < 12; ++i)
        polynomials[(1 + i) * kUpperRecord] = quantised[i];
    float firstHalf[kHalfBandSamples];
    float secondHalf[kHalfBandSamples];
    std::copy(e.input, e.input + kHalfBandSamples, firstHalf);
    std::copy(e.input + kHalfBandSamples, e.input + kFrameSamples, secondHalf);
    double filtered1[kHalfBandSamples];
    double filtered2[kHalfBandSamples];
    // Both calls share one filter state, so the first half must be filtered before the second.
    // Each half uses six polynomials, 1-6 and then 7-12.
    LatticeAnalysis(kUpperOrder, e.lpc.analysisLowF, e.lpc.analysisLowG, firstHalf, polynomials + kUpperRecord,
                    filtered1);
    LatticeAnalysis(kUpperOrder, e.lpc.analysisLowF, e.lpc.analysisLowG, secondHalf, polynomials + 7 * kUpperRecord,
                    filtered2);
    TimeToSpectrum(tables, filtered1, filtered2, e.stored.spectrumReal, e.stored.spectrumImag, e.fft);

    // The last 48 samples open the next frame, which produces the delay. Shifting before the
    // size-limited coding leaves the buffer ready even when that coding fails.
    std::memmove(e.input, e.input + kFrameSamples, sizeof(float) * kUpperDelay);
    e.bufferPosition = kUpperDelay;

    status = CodeGainsAndSpectrum(e, 16, gains);
    if (status < 0)
        return status;
    return FinishBitstream(e.stream);
}

int EncodeUpperBand12(const RotationTables& tables, const float* block, UpperBandEncoder& e, int jitterFlag)
{
    if (Append(e, block) < kFrameSamples)
        return 0;
    // Mode 12 carries no samples over. The input stays readable until the next block is appended.
    e.bufferPosition = 0;
    ResetBitstream(e.stream);
    int status = EncodeJitterFlag(jitterFlag, e.stream);
    if (status < 0)
        return status;
    status = EncodeUpperBandwidth(12, e.stream);
    if (status < 0)
        return status;
    const double snr = GetSnr(kFrameSamples, e.bottleneck);

    float low[kHalfBandSamples];
    float high[kHalfBandSamples];
    double lowLookahead[kHalfBandSamples];
    double highLookahead[kHalfBandSamples];
    // The lower half of the split is not coded; `high` alone goes through analysis, filter and
    // transform. The call also advances the filter bank's state.
    SplitBands(e.input, low, high, lowLookahead, highLookahead, e.bank);
    double signal[kHalfBandSamples];
    std::copy(high, high + kHalfBandSamples, signal);
    double predictors[2 * kUpperOrder];
    double rows[6 * kUpperRecord];
    double scales[2];
    UpperBandLpc(signal, e.lpc, predictors, rows, scales, 12);
    double polynomials[kMaxPolynomials * kUpperRecord];
    EncodeUpperLpcShape(predictors, 12, e.stream, &e.stored, polynomials);
    double gains[6];
    // All six polynomials take a gain here, starting at 0, as mode 12 has no border polynomial.
    UpperBandLpcGains(polynomials, 6, gains, rows, scales, snr);

    double quantised[6];
    std::copy(gains, gains + 6, quantised);
    {
        Bitstream scratch = e.stream;
        EncodeUpperLpcGains(quantised, scratch, nullptr, 0);
    }
    for (int i = 0; i < 6; ++i)
        polynomials[i * kUpperRecord] = quantised[i];
    double filtered[kHalfBandSamples];
    LatticeAnalysis(kUpperOrder, e.lpc.analysisLowF, e.lpc.analysisLowG, high, polynomials, filtered);
    // One residual fills just one of the two transform inputs, so bins 120-239 come out as zero.
    const double zeros[kHalfBandSamples] = {};
    TimeToSpectrum(tables, filtered, zeros, e.stored.spectrumReal, e.stored.spectrumImag, e.fft);

    status = CodeGainsAndSpectrum(e, 12, gains);
    if (status < 0)
        return status;
    return FinishBitstream(e.stream);
}

// Builds a complete new stream from a stored frame. It makes a single attempt: an overflow in the
// spectrum coder is returned to the caller, not answered with a smaller scale.
int EncodeStoredUpperBand(const UpperBandStoredFrame& stored, Bitstream& stream, int jitterFlag, int mode, float gain)
{
    ResetBitstream(stream);
    int status = EncodeJitterFlag(jitterFlag, stream);
    if (status < 0)
        return status;
    status = EncodeUpperBandwidth(mode, stream);
    if (status < 0)
        return status;
    EncodeUpperShapeIndices(stored.shapeIndex, mode, stream);
    int16_t real[kTransformLength];
    int16_t imag[kTransformLength];
    // A gain outside the open range 0 to 1 means no scaling, so the stored indices and spectrum
    // are repeated exactly. Within it, gains and spectrum shrink together: at 0.5 a value of 100
    // is coded as 50.
    if (gain <= 0 || gain >= 1) {
        for (int set = 0; set < GainSets(mode); ++set)
            EncodeUpperGainIndices(stored.gainIndex[set], stream);
        std::copy(stored.spectrumReal, stored.spectrumReal + kTransformLength, real);
        std::copy(stored.spectrumImag, stored.spectrumImag + kTransformLength, imag);
    } else {
        for (int set = 0; set < GainSets(mode); ++set) {
            double scaled[6];
            for (int i = 0; i < 6; ++i)
                scaled[i] = stored.gains[6 * set + i] * gain;
            EncodeScaledUpperLpcGains(scaled, stream);
        }
        for (int k = 0; k < kTransformLength; ++k) {
            real[k] = Rounded(stored.spectrumReal[k] * gain);
            imag[k] = Rounded(stored.spectrumImag[k] * gain);
        }
    }
    const int result = EncodeSpectrum(real, imag, 0, BandOf(mode), stream);
    if (result < 0)
        return result;
    return FinishBitstream(stream);
}

int RedundantUpperBand(const UpperBandStoredFrame& stored, Bitstream& stream, int mode)
{
    // The copy already contains flag, bandwidth, shape and gains. The gains stay at full level and
    // just the spectrum is halved, which DoubleSpectrum makes up for in the decoder: 100 is coded
    // as 50 and doubled again.
    stream = stored.streamCopy;
    int16_t real[kTransformLength];
    int16_t imag[kTransformLength];
    for (int k = 0; k < kTransformLength; ++k) {
        real[k] = Rounded(stored.spectrumReal[k] * 0.5);
        imag[k] = Rounded(stored.spectrumImag[k] * 0.5);
    }
    const int result = EncodeSpectrum(real, imag, 0, BandOf(mode), stream);
    if (result < 0)
        return result;
    return FinishBitstream(stream);
}

namespace {

/// The common start of both upper-band decoders: the LPC polynomials and the spectrum turned into its two halves of
/// time samples. Answers the bytes used, or the error.
int DecodeUpperBandHalves(const RotationTables& tables, UpperBandDecoder& d, bool redundant, int bandwidth,
                          SpectrumBand band, double* polynomials, double* first, double* second)
{
    // LPC comes before the spectrum in the stream, so this read also moves the stream to the
    // spectrum field. Its failures all become kUpperLpcFailed.
    if (DecodeUpperLpc(d.stream, polynomials, bandwidth) < 0)
        return kUpperLpcFailed;
    double real[kTransformLength];
    double imag[kTransformLength];
    const int used = DecodeSpectrum(d.stream, 0, band, real, imag);
    if (used < 0)
        return used;
    if (redundant)
        DoubleSpectrum(real, imag);
    SpectrumToTime(tables, real, imag, first, second, d.fft);
    return used;
}

} // namespace

int DecodeUpperBand16(const RotationTables& tables, float* output, UpperBandDecoder& d, bool redundant)
{
    double polynomials[kMaxPolynomials * kUpperRecord];
    double first[kHalfBandSamples];
    double second[kHalfBandSamples];
    const int used = DecodeUpperBandHalves(tables, d, redundant, 16, SpectrumBand::Upper16, polynomials, first, second);
    // On an error neither the output nor the synthesis state has been touched.
    if (used < 0)
        return used;
    // Pairs halves and polynomials as the encoder does, 1-6 then 7-12, with one state running
    // through both calls.
    LatticeSynthesis(kUpperOrder, d.lpc.synthesisLowF, d.lpc.synthesisLowG, first, polynomials + kUpperRecord, output);
    LatticeSynthesis(kUpperOrder, d.lpc.synthesisLowF, d.lpc.synthesisLowG, second, polynomials + 7 * kUpperRecord,
                     output + kHalfBandSamples);
    return used;
}

int DecodeUpperBand12(const RotationTables& tables, float* output, UpperBandDecoder& d, bool redundant)
{
    double polynomials[kMaxPolynomials * kUpperRecord];
    double high[kHalfBandSamples];
    double unused[kHalfBandSamples];
    // The second half carries no signal in mode 12 and is dropped.
    const int used = DecodeUpperBandHalves(tables, d, redundant, 12, SpectrumBand::Upper12, polynomials, high, unused);
    if (used < 0)
        return used;
    float filtered[kHalfBandSamples];
    LatticeSynthesis(kUpperOrder, d.lpc.synthesisLowF, d.lpc.synthesisLowG, high, polynomials, filtered);
    // The 8-12 kHz part is the lower half of the split in frequency order of coding but enters the
    // merge as its second input, with silence for the first, which mirrors the use of `high` in
    // the encoder.
    const float zeros[kHalfBandSamples] = {};
    MergeBands(zeros, filtered, output, d.bank);
    return used;
}

} // namespace ztav::awsc
