/*
 * Turns text into speech and scores recordings, both for holders of a valid user sign. The
 * synthesis call answers with addresses of sound files, the scoring call with marks scaled for the
 * client.
 */
#include "local_platform/routes/routes.h"
#include "local_platform/speech/scoring.h"
#include "local_platform/speech/synthesis.h"

namespace platform {
namespace {

enum class WordType { Spoken = 2, Unscored = 7 };

QJsonObject toJson(const SpeechScore& score)
{
    constexpr double kFullScore = 100;
    constexpr double kFullWordScore = 10;

    QJsonArray words;
    for (const ScoredText& piece : score.pieces) {
        // A piece without a score goes out as 0 with type 7, so the type tells it from a spoken
        // word that scored 0. Word scores are not rounded: 0.85 gives 8.5, while an overall 0.876
        // gives 88.
        words.append(QJsonObject{{"text", piece.text},
                                 {"score", piece.score.value_or(0) * kFullWordScore},
                                 {"type", static_cast<int>(piece.score ? WordType::Spoken : WordType::Unscored)}});
    }
    return {{"score", qRound(score.overall * kFullScore)},
            {"pronuciation", qRound(score.pronunciation * kFullScore)},
            {"fluency", qRound(score.fluency * kFullScore)},
            {"integrity", qRound(score.integrity * kFullScore)},
            {"source", QJsonObject{{"words", words}}}};
}

} // namespace

void addSpeechRoutes(Server& server, Services& services)
{
    server.addCall(Method::Post, R"(/v5(?:\.2)?/tts)", [&](Exchange& exchange) {
        requireAnySign(exchange, services);
        QJsonArray spoken;
        for (const QJsonValue& value : exchange.jsonArray()) {
            const QJsonObject request = value.toObject();
            const QString path = speak(services.files, requiredText(request, "text"), requiredText(request, "lang"));
            // The request's own "key" is sent back, so the client can match each address to its
            // text.
            spoken.append(QJsonObject{{"key", request["key"]}, {"url", exchange.origin() + path}});
        }
        return spoken;
    });

    server.addCall(
        Method::Post, "/v1/form/score",
        [&](Exchange& exchange) {
            requireAnySign(exchange, services);
            const QMap<QString, QByteArray> form = exchange.multipartForm();
            // Held until scoring has returned, because the recording is passed on by its path.
            const auto staging = services.files.makeStagingFolder();
            writeFile(staging->filePath("recording"), form["media"]);
            // A missing "coef" counts as 1, but one that is not a number converts to 0.
            return toJson(scoreSpeech(services.recognizers, staging->filePath("recording"), form["text"],
                                      form.value("coef", "1").toDouble()));
        },
        Exchange::kMaxBodyBytes);
}

} // namespace platform
