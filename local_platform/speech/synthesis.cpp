/*
 * Turns a text into an MP3 in the file store and answers its path there. The path is derived from
 * the language and the text, so a repeated request ends at the existence check. Otherwise
 * espeak-ng writes a WAV into a staging folder, ffmpeg encodes it, and only the finished MP3 is
 * committed.
 */
#include "local_platform/speech/synthesis.h"

#include "local_platform/command.h"
#include "local_platform/refusal.h"
#include "local_platform/secrets.h"
#include "local_platform/store/file_store.h"

#include <QRegularExpression>

namespace platform {

QString speak(const FileStore& files, const QString& text, const QString& language)
{
    constexpr int kMaxTextLength = 5000;
    constexpr char kWordsPerMinute[] = "145";
    // The synthesiser would take anything else for the path of a voice.
    static const QRegularExpression kLanguageCode(R"(\A[A-Za-z]{2,3}(-[A-Za-z]{2,4})?\z)");
    if (!kLanguageCode.match(language).hasMatch())
        throw Refusal(Status::BadRequest, "\"lang\" is not a language code.");
    if (text.trimmed().isEmpty() || text.size() > kMaxTextLength)
        throw Refusal(Status::BadRequest, QString("A text to speak has 1 to %1 characters.").arg(kMaxTextLength));

    // The language has passed the pattern and so has no space, which keeps the two parts apart: no
    // other pair of language and text gives the same joined string.
    const QString urlPath = "/spoken/" + digest(language + ' ' + text) + ".mp3";
    if (QFile::exists(files.localPath(urlPath)))
        return urlPath;

    const auto staging = files.makeStagingFolder();
    const QString wave = staging->filePath("speech.wav");
    const QString mp3 = staging->filePath("speech.mp3");
    // The text goes in through standard input, so it is never read as an option.
    if (!Command{"espeak-ng", {"-v", language, "-s", kWordsPerMinute, "-w", wave, "--stdin"}, text.toUtf8()}.run())
        throw Refusal(Status::NotFound, "There is no voice for this language.");
    if (!Command{"ffmpeg", {"-loglevel", "error", "-nostdin", "-i", wave, "-ar", "44100", mp3}}.run())
        throw std::runtime_error("cannot encode the speech");
    files.commit(mp3, urlPath);
    return urlPath;
}

} // namespace platform
