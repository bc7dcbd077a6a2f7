#pragma once

#include <QStringList>

#include <memory>
#include <vector>

struct ps_decoder_s;

namespace platform {

struct HeardWord
{
    QString text;
    double startSeconds = 0;
    double endSeconds = 0;
    /// How much worse this word fits the sound than the best run of any English sounds; about 0 when it was said.
    double distance = 0;
};

/// Listens for English words with PocketSphinx. One object serves one thread.
class Recognizer
{
public:
    static constexpr int kSampleRate = 16000;

    Recognizer();

    /// Words are in lower case.
    bool knows(const QString& word) const;
    /// Finds known words, in their order, in mono 16-bit sound. Any of them may have been left out.
    std::vector<HeardWord> listenFor(const QStringList& words, const QByteArray& samples);

private:
    std::unique_ptr<ps_decoder_s, int (*)(ps_decoder_s*)> m_decoder;
};

} // namespace platform
