#include "local_platform/speech/recognizer.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/genrand.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

constexpr double kFramesPerSecond = 100;
// The seed of the noise that is added to the sound, so that digital silence has a spectrum.
constexpr unsigned long kDitherSeed = 1;

ps_decoder_t* makeDecoder()
{
    // Setting a decoder up touches the library's globals.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    err_set_logfp(nullptr);

    // With all sound models scored, the scores of two searches can be compared.
    // The wide beams keep a badly spoken word from ending the search.
    // clang-format off
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE,
        "-hmm", SPEECH_MODELS "/en-us/en-us", "-dict", SPEECH_MODELS "/en-us/cmudict-en-us.dict",
        "-compallsen", "yes", "-bestpath", "no", "-remove_silence", "no", "-cmn", "batch",
        "-dither", "yes", "-seed", std::to_string(kDitherSeed).c_str(), "-allphone_ci", "yes",
        "-beam", "1e-100", "-wbeam", "1e-80", "-pbeam", "1e-100", nullptr);
    // clang-format on
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!decoder)
        throw std::runtime_error("cannot load the speech models in " SPEECH_MODELS);
    return decoder;
}

struct Segment
{
    QString text;
    int firstFrame = 0;
    int endFrame = 0;
    double costPerFrame = 0;
};

std::vector<Segment> decode(ps_decoder_t* decoder, const QByteArray& samples)
{
    ps_start_stream(decoder);
    ps_start_utt(decoder);
    ps_process_raw(decoder, reinterpret_cast<const int16*>(samples.constData()), samples.size() / sizeof(int16), FALSE,
                   TRUE);
    ps_end_utt(decoder);

    std::vector<Segment> segments;
    for (ps_seg_t* segment = ps_seg_iter(decoder); segment; segment = ps_seg_next(segment)) {
        int first = 0;
        int last = 0;
        int32 acousticScore = 0;
        ps_seg_frames(segment, &first, &last);
        ps_seg_prob(segment, &acousticScore, nullptr, nullptr);
        // A second pronunciation is named "the(2)". Silence and noise have names of their own.
        segments.push_back({QString::fromUtf8(ps_seg_word(segment)).section('(', 0, 0), first, last + 1,
                            -static_cast<double>(acousticScore) / std::max(1, last + 1 - first)});
    }
    return segments;
}

double meanCost(const std::vector<Segment>& segments, int firstFrame, int endFrame)
{
    double sum = 0;
    for (const Segment& segment : segments) {
        const int sharedFrames = std::min(endFrame, segment.endFrame) - std::max(firstFrame, segment.firstFrame);
        sum += std::max(0, sharedFrames) * segment.costPerFrame;
    }
    return sum / std::max(1, endFrame - firstFrame);
}

} // namespace

Recognizer::Recognizer()
    : m_decoder(makeDecoder(), ps_free)
{}

bool Recognizer::knows(const QString& word) const
{
    const std::unique_ptr<char, void (*)(void*)> phones(ps_lookup_word(m_decoder.get(), word.toUtf8().constData()),
                                                        free);
    return phones != nullptr;
}

std::vector<HeardWord> Recognizer::listenFor(const QStringList& words, const QByteArray& samples)
{
    ps_decoder_t* decoder = m_decoder.get();
    // A recording scores the same each time, as it did with a decoder of its own.
    genrand_seed(kDitherSeed);
    const QString grammar = "#JSGF V1.0; grammar text; public <text> = [" + words.join("] [") + "];";
    if (ps_set_jsgf_string(decoder, "text", grammar.toUtf8().constData()) != 0 || ps_set_search(decoder, "text") != 0)
        throw std::runtime_error("cannot make a grammar of the text");
    const std::vector<Segment> segments = decode(decoder, samples);

    // Voice, microphone and room move all scores alike. Free recognition of single sounds shows by how much.
    if (ps_set_allphone(decoder, "sounds", nullptr) != 0 || ps_set_search(decoder, "sounds") != 0)
        throw std::runtime_error("cannot recognise single sounds");
    const std::vector<Segment> sounds = decode(decoder, samples);

    std::vector<HeardWord> heard;
    for (const Segment& word : segments) {
        if (words.contains(word.text)) {
            heard.push_back({word.text, word.firstFrame / kFramesPerSecond, word.endFrame / kFramesPerSecond,
                             word.costPerFrame - meanCost(sounds, word.firstFrame, word.endFrame)});
        }
    }
    return heard;
}

} // namespace platform
