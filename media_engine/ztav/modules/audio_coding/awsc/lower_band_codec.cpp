/*
 * Gathers 10 ms blocks into 30 ms halves, codes one or two of them into a packet, and decodes such
 * packets. A half is written as pitch gains, pitch lags, predictor shape, predictor gains and
 * spectrum, and the decoder must read the fields in that order because later ones depend on
 * earlier ones. The encoder filters with quantised parameters, so that the decoder can undo the
 * filtering with the same values. What was coded is also kept in the stored frame, from which
 * EncodeStoredLowerBand writes the packet again without any signal analysis. Frame length,
 * signal-to-noise target and bandwidth index are settled at the start of a packet and hold for
 * both halves of a 60 ms one.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"

#include "media_engine/ztav/modules/audio_coding/awsc/bandwidth_estimator.h"
#include "media_engine/ztav/modules/audio_coding/awsc/lower_lpc_coding.h"
#include "media_engine/ztav/modules/audio_coding/awsc/payload_fields.h"
#include "media_engine/ztav/modules/audio_coding/awsc/spectrum_coding.h"

#include <algorithm>
#include <cstring>

namespace ztav::awsc {
namespace {

// The shrink factor in EncodeHalf divides the round number by a literal 5.0, so a change here has
// to be made there as well.
constexpr int kSizeRounds = 5;
// The boost and the cut multiply to 1. They surround the pitch filter, so a redundant copy leaves
// at its normal level while the filter works on, and remembers, the boosted signal.
constexpr double kRedundantBoost = 2.5;
constexpr double kRedundantCut = 0.4;

// Clamps before the cast, because converting a double outside the int16 range is undefined. The
// cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
int16_t Truncate(double value)
{
    return static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
}

// Mean of the four sub-frame gains in Q12, where 4096 stands for 1.0, rounded down by the shift:
// 1000, 1001, 1001 and 1001 give 4003 >> 2 = 1000. Encoder and decoder both use it, so that the
// spectrum is coded and decoded with the same mean.
int MeanQ12(const int16_t* gains)
{
    return (gains[0] + gains[1] + gains[2] + gains[3]) >> 2;
}

// The highest stream index accepted after the present half. Three bytes stay in reserve at the end
// of a packet. The index runs on through a 60 ms packet, so the second half's limit covers both:
// with payloadLimit60 at 400 the first half may reach 200 and the second 397.
int ByteLimit(const LowerBandEncoder& e)
{
    if (e.currentFrameSamples == kFrameSamples)
        return e.payloadLimit30 - 3;
    return e.frameNumber == 0 ? e.payloadLimit60 / 2 : e.payloadLimit60 - 3;
}

/// Codes one 30 ms half; 0, or an error that the caller returns.
int EncodeHalf(const RotationTables& tables, LowerBandEncoder& e)
{
    float low[kHalfBandSamples];
    float high[kHalfBandSamples];
    double lowLookahead[kHalfBandSamples];
    double highLookahead[kHalfBandSamples];
    // Gives two versions of each half-band: the float ones are what gets filtered and transformed,
    // the lookahead ones serve the pitch and predictor analysis.
    SplitBands(e.input, low, high, lowLookahead, highLookahead, e.bank);

    double filteredLow[kPitchWithLookahead];
    double lags[4];
    double gains[4];
    AnalysePitch(lowLookahead, filteredLow, e.pitchAnalysis, lags, gains);
    int16_t gainsQ12[4];
    for (int k = 0; k < 4; ++k)
        gainsQ12[k] = static_cast<int16_t>(gains[k] * 4096);

    const int half = e.frameNumber;
    e.stored.lastHalf = half;
    EncodePitchGains(gainsQ12, e.stream, &e.stored, half);
    EncodePitchLags(lags, gainsQ12, e.stream, &e.stored, half);
    // Taken after the gains are coded, since the decoder works out its mean from the decoded
    // gains.
    const auto meanGainQ12 = static_cast<int16_t>(MeanQ12(gainsQ12));

    double lowRecords[kLpcSubFrames * kLowerRecord];
    double highRecords[kLpcSubFrames * kHigherRecord];
    LowerBandLpc(filteredLow, highLookahead, e.lpc, gainsQ12, lowRecords, highRecords, e.snr);
    EncodeLowerLpcShape(lowRecords, highRecords, e.stream, &e.stored, half);
    // The pitch filter gets its gains back from the Q12 values, by the same division as in the
    // decoder.
    for (int k = 0; k < 4; ++k)
        gains[k] = gainsQ12[k] / 4096.0;

    // The mark lies after the pitch and shape fields and before the predictor gains. The rounds
    // below rewrite what follows it and leave the rest of the half as it is.
    const BitstreamMark saved = MarkBitstream(e.stream);
    double savedGains[12];
    for (int s = 0; s < kLpcSubFrames; ++s) {
        // The gains are saved before EncodeLowerLpcGains overwrites them with quantised ones.
        // Entries 0 to 5 belong to the lower half-band and 6 to 11 to the upper. The stored
        // records keep the unquantised gains too, for EncodeStoredLowerBand to scale.
        savedGains[s] = lowRecords[s * kLowerRecord];
        savedGains[6 + s] = highRecords[s * kHigherRecord];
        e.stored.lowerPolynomials[half][s * kLowerRecord] = savedGains[s];
        e.stored.upperPolynomials[half][s * kHigherRecord] = savedGains[6 + s];
    }
    EncodeLowerLpcGains(lowRecords, highRecords, e.stream, &e.stored, half);
    const int limit = ByteLimit(e);

    // Whiten both half-bands with the quantised model, remove the pitch and transform.
    double whiteLow[kHalfBandSamples];
    double whiteHigh[kHalfBandSamples];
    LatticeAnalysis(kLowerOrder, e.lpc.analysisLowF, e.lpc.analysisLowG, low, lowRecords, whiteLow);
    LatticeAnalysis(kHigherOrder, e.lpc.analysisHighF, e.lpc.analysisHighG, high, highRecords, whiteHigh);
    double pitchFiltered[kHalfBandSamples];
    // The pitch filter runs on the lower half-band alone; the upper one goes to the transform
    // straight from its whitening filter.
    PitchFilterAnalysis(whiteLow, pitchFiltered, e.pitchFilter, lags, gains);
    // The spectrum is written directly into the stored frame, so the scaling in the rounds below
    // changes the stored copy too and it stays equal to what was last coded.
    int16_t* real = e.stored.spectrumReal[half];
    int16_t* imag = e.stored.spectrumImag[half];
    TimeToSpectrum(tables, pitchFiltered, whiteHigh, real, imag, e.fft);
    e.stored.meanPitchGainQ12[half] = meanGainQ12;

    int result = EncodeSpectrum(real, imag, meanGainQ12, SpectrumBand::Lower, e.stream);
    // An overflow is not final here: smaller values may still be codable, so it goes on into the
    // rounds below.
    if (result < 0 && result != kLogisticOverflow)
        return result;

    int round = 0;
    // Shrinks gains and spectrum by one common factor until the half fits. The decoder divides by
    // the gains, so the level of the sound is kept and the quantisation becomes coarser instead.
    while ((result == kLogisticOverflow || int(e.stream.index) > limit) && round < kSizeRounds) {
        const double room = limit - double(saved.index);
        // After an overflow the index does not tell the size, so 600 bytes are assumed and the
        // result halved: 120 bytes of room give 0.1. Otherwise the ratio is room to bytes used:
        // 120 to 150 gives 0.8.
        const double ratio = result == kLogisticOverflow ? room / 600.0 * 0.5
                                                         : room / std::max(1.0, double(e.stream.index) - saved.index);
        // Later rounds cut harder than the ratio asks. The first term is 1, 0.82, 0.64, 0.46 and
        // 0.28 in rounds 0 to 4, so a ratio of 0.8 in round 2 gives 0.512. The factors accumulate,
        // as gains and spectrum are scaled in place.
        const double factor = (1 - 0.9 * round / 5.0) * ratio;
        for (double& g : savedGains)
            g *= factor;
        for (int k = 0; k < kTransformLength; ++k) {
            real[k] = Truncate(real[k] * factor);
            imag[k] = Truncate(imag[k] * factor);
        }
        RestoreBitstream(e.stream, saved);
        // The previous pass left quantised gains in the records; start again from the scaled
        // unquantised ones, so that rounding errors do not build up.
        for (int s = 0; s < kLpcSubFrames; ++s) {
            lowRecords[s * kLowerRecord] = savedGains[s];
            highRecords[s * kHigherRecord] = savedGains[6 + s];
        }
        EncodeLowerLpcGains(lowRecords, highRecords, e.stream, &e.stored, half);
        result = EncodeSpectrum(real, imag, meanGainQ12, SpectrumBand::Lower, e.stream);
        if (result < 0 && result != kLogisticOverflow)
            return result;
        ++round;
    }
    if (result == kLogisticOverflow)
        return kLogisticOverflow;
    if (int(e.stream.index) > limit)
        return kFrameTooLarge;
    return 0;
}

} // namespace

// Buffers blocks until three are present, then codes them as one half. The header fields are
// written in front of the first half, and the stream is finished after the last.
int EncodeLowerBand(const RotationTables& tables, const float* block, LowerBandEncoder& e, int codingMode,
                    int bandwidthIndex)
{
    std::copy(block, block + kBlockSamples, e.input + e.bufferPosition);
    // A new length is taken over at a packet boundary only, so one chosen during a packet cannot
    // change the number of halves it is built from.
    if (e.bufferPosition == 0 && e.frameNumber == 0)
        e.currentFrameSamples = e.newFrameSamples;
    if (e.bufferPosition != 2 * kBlockSamples) {
        e.bufferPosition += kBlockSamples;
        return 0;
    }
    e.bufferPosition = 0;
    const bool adaptive = codingMode == 0;
    // True at the start of a packet: for a 30 ms packet, or for the first half of a 60 ms one. The
    // second half must skip this, as the reset would discard the first.
    if (e.currentFrameSamples == kFrameSamples || e.frameNumber == 0) {
        ResetBitstream(e.stream);
        // The current length is already fixed at this point, so the choice applies to the next
        // packet. For 60 ms packets the same choice is made after the second half.
        if (adaptive && e.currentFrameSamples == kFrameSamples && e.enforceFrameLength == 0)
            e.newFrameSamples = static_cast<int16_t>(GetNewFrameLength(e.currentFrameSamples, e.bottleneck));
        e.snr = GetSnr(e.currentFrameSamples, e.bottleneck);
        const int status = EncodeFrameLength(e.currentFrameSamples, e.stream);
        if (status < 0)
            return status;
        e.stored.frameSamples = e.currentFrameSamples;
        e.lastBandwidthIndex = static_cast<int16_t>(bandwidthIndex);
        EncodeBandwidthIndex(bandwidthIndex, e.stream);
    }

    const bool sixty = e.currentFrameSamples != kFrameSamples;
    const int result = EncodeHalf(tables, e);
    if (result < 0) {
        const bool firstHalf = sixty && e.frameNumber == 0;
        if (result == kLogisticOverflow || result == kFrameTooLarge) {
            // The first half goes on into the second; a packet that stays too large yields nothing.
            if (firstHalf) {
                e.frameNumber = 1;
                return 0;
            }
            e.frameNumber = 0;
            return result == kLogisticOverflow ? 0 : kFrameTooLarge;
        }
        if (!firstHalf)
            e.frameNumber = 0;
        return result;
    }
    if (sixty && e.frameNumber == 0) {
        e.frameNumber = 1;
        return 0;
    }
    if (sixty) {
        e.frameNumber = 0;
        if (adaptive && e.enforceFrameLength == 0)
            e.newFrameSamples = static_cast<int16_t>(GetNewFrameLength(e.currentFrameSamples, e.bottleneck));
    }
    return FinishBitstream(e.stream);
}

// Writes the stored indices in the same order as EncodeHalf, so DecodeLowerBand reads the result
// like any other packet. The stored frame is not modified.
int EncodeStoredLowerBand(const LowerBandStoredFrame& stored, Bitstream& stream, int bandwidthIndex, float gain)
{
    if (bandwidthIndex < 0 || bandwidthIndex > 23)
        return kBadBandwidthIndex;
    ResetBitstream(stream);
    const int status = EncodeFrameLength(stored.frameSamples, stream);
    if (status < 0)
        return status;
    EncodeBandwidthIndex(bandwidthIndex, stream);
    // A gain outside the open interval from 0 to 1 means a plain copy with the stored gain indices
    // and spectrum.
    const bool scale = gain > 0 && gain < 1;
    const int halves = stored.frameSamples == kFrameSamples ? 1 : 2;
    for (int half = 0; half < halves; ++half) {
        EncodePitchGainIndex(stored.pitchGainIndex[half], stream);
        EncodePitchLagIndices(stored.pitchLagIndex[half], stored.meanPitchGain[half], stream);
        EncodeLowerLpcShapeIndices(stored.lpcShapeIndex[half], stream);
        int16_t real[kTransformLength];
        int16_t imag[kTransformLength];
        // Pitch and shape do not depend on level, so their indices stay valid. The predictor gains
        // need new indices, found from the unquantised gains in slot 0 of the stored records.
        if (scale) {
            double low[kLpcSubFrames * kLowerRecord];
            double high[kLpcSubFrames * kHigherRecord];
            std::copy(stored.lowerPolynomials[half], stored.lowerPolynomials[half] + kLpcSubFrames * kLowerRecord, low);
            std::copy(stored.upperPolynomials[half], stored.upperPolynomials[half] + kLpcSubFrames * kHigherRecord,
                      high);
            for (int s = 0; s < kLpcSubFrames; ++s) {
                low[s * kLowerRecord] *= gain;
                high[s * kHigherRecord] *= gain;
            }
            int indices[kLowerGainCoefficients];
            RequantiseLowerLpcGains(low, high, indices);
            EncodeLowerLpcGainIndices(indices, stream);
            for (int k = 0; k < kTransformLength; ++k) {
                // A factor below 1 cannot leave the int16 range, so no clamp is needed. Fractions
                // drop towards zero: 5 at gain 0.5 becomes 2.
                real[k] = static_cast<int16_t>(stored.spectrumReal[half][k] * gain);
                imag[k] = static_cast<int16_t>(stored.spectrumImag[half][k] * gain);
            }
        } else {
            EncodeLowerLpcGainIndices(stored.lpcGainIndex[half], stream);
            std::copy(stored.spectrumReal[half], stored.spectrumReal[half] + kTransformLength, real);
            std::copy(stored.spectrumImag[half], stored.spectrumImag[half] + kTransformLength, imag);
        }
        const int result = EncodeSpectrum(real, imag, stored.meanPitchGainQ12[half], SpectrumBand::Lower, stream);
        if (result < 0)
            return result;
    }
    return FinishBitstream(stream);
}

// Undoes the encoder's steps in reverse: spectrum to time, pitch filter, lattice filters, band
// merge. The filter states in the decoder carry over between halves and packets, so packets must
// be decoded in playing order.
int DecodeLowerBand(const RotationTables& tables, float* output, LowerBandDecoder& d, int& frameSamples, bool redundant)
{
    ResetBitstream(d.stream);
    int status = DecodeFrameLength(d.stream, frameSamples);
    if (status < 0)
        return status;
    int bandwidthIndex = 0;
    status = DecodeBandwidthIndex(d.stream, bandwidthIndex);
    if (status < 0)
        return status;
    // 480 samples give one half and 960 give two.
    const int halves = frameSamples / kFrameSamples;
    // Overwritten by each half, so the result is the count from the last DecodeSpectrum call.
    int used = 0;
    for (int half = 0; half < halves; ++half) {
        int16_t gainsQ12[4];
        double lags[4];
        status = DecodePitchGains(d.stream, gainsQ12);
        if (status < 0)
            return status;
        // The lags are decoded with the help of the gains, which must therefore be read first.
        status = DecodePitchLags(d.stream, gainsQ12, lags);
        if (status < 0)
            return status;
        double lowRecords[kLpcSubFrames * kLowerRecord];
        double highRecords[kLpcSubFrames * kHigherRecord];
        status = DecodeLowerLpc(d.stream, lowRecords, highRecords);
        if (status < 0)
            return status;
        const int meanGainQ12 = MeanQ12(gainsQ12);
        double real[kTransformLength];
        double imag[kTransformLength];
        used = DecodeSpectrum(d.stream, meanGainQ12, SpectrumBand::Lower, real, imag);
        if (used < 0)
            return used;

        double low[kHalfBandSamples];
        double high[kHalfBandSamples];
        SpectrumToTime(tables, real, imag, low, high, d.fft);
        if (redundant) {
            for (int k = 0; k < kHalfBandSamples; ++k) {
                low[k] *= kRedundantBoost;
                high[k] *= kRedundantBoost;
            }
        }
        double gains[4];
        for (int k = 0; k < 4; ++k)
            gains[k] = gainsQ12[k] / 4096.0;
        double postFiltered[kHalfBandSamples];
        PitchFilterSynthesis(low, postFiltered, d.pitchFilter, lags, gains);
        // Lowers the lower half-band as the pitch gain rises: no pitch leaves the factor at 1, and
        // a mean of 2048, or 0.5, gives 0.775.
        const double attenuation = 1 - 0.45 * (meanGainQ12 / 4096.0);
        for (double& v : postFiltered)
            v *= attenuation;
        if (redundant) {
            for (int k = 0; k < kHalfBandSamples; ++k) {
                postFiltered[k] *= kRedundantCut;
                high[k] *= kRedundantCut;
            }
        }
        float lowOut[kHalfBandSamples];
        float highOut[kHalfBandSamples];
        LatticeSynthesis(kLowerOrder, d.lpc.synthesisLowF, d.lpc.synthesisLowG, postFiltered, lowRecords, lowOut);
        LatticeSynthesis(kHigherOrder, d.lpc.synthesisHighF, d.lpc.synthesisHighG, high, highRecords, highOut);
        MergeBands(lowOut, highOut, output + kFrameSamples * half, d.bank);
    }
    return used;
}

} // namespace ztav::awsc
