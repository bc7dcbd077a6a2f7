#include "base/deployment.h"
#include "local_platform/routes/html.h"
#include "local_platform/routes/routes.h"
#include "local_platform/speech/synthesis.h"

#include <QCryptographicHash>

namespace platform {
namespace {

constexpr int kAmericanPronunciation = 1;
enum class BookStatus { NotAdded = -1, Absent = 0, Added = 0, AlreadyThere = 1 };

QJsonObject toJson(BookStatus status)
{
    return {{"status", static_cast<int>(status)}};
}

void requireSignature(const Exchange& exchange, const QString& word)
{
    const ztcb::Deployment deployment = ztcb::Deployment::current();
    const QString text = QString("FromLang=%1&ToLang=%2&Word=%3&Word_Ext=%4")
                             .arg(exchange.capture(1), exchange.capture(2), word, deployment.dictionarySecret);
    if (exchange.header("brenmor-appkey") != deployment.dictionaryAppKey
        || exchange.header("brenmor-appsign")
               != QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper())
        throw Refusal(Status::Forbidden, "The dictionary signature is not valid.");
}

QJsonObject lookUp(Exchange& exchange, const Services& services)
{
    const QString text = exchange.form().value("word");
    requireSignature(exchange, text);
    const Word* word = services.dictionary.find(exchange.capture(1), text);
    if (!word)
        return {{"entries", QJsonArray()}};

    const QJsonObject sense{{"typeString", word->partOfSpeech},
                            {"definitions", QJsonArray{QJsonObject{{"value", word->definition.toHtmlEscaped()}}}}};
    const QJsonObject pronunciation{{"type", kAmericanPronunciation},
                                    {"value", word->phonetic},
                                    {"audioUrl", exchange.origin() + speak(services.files, word->text, "en-us")}};
    return {{"entries", QJsonArray{QJsonObject{{"queryWord", word->text},
                                               {"wordLegacyId", word->id},
                                               {"partOfSpeeches", QJsonArray{sense}},
                                               {"pronounces", QJsonArray{pronunciation}}}}}};
}

const Word* requestedWord(Exchange& exchange, const Services& services)
{
    const QJsonObject request = exchange.jsonObject();
    return services.dictionary.find(request["fromLang"].toString(), requiredText(request, "word"));
}

Html wordList(const std::vector<const Word*>& words, const char* whenEmpty)
{
    const QString row = R"(<div class="row"><b>{{word}}</b><span class="hint">/{{phonetic}}/ {{kind}}</span>)"
                        R"(<span class="name">{{definition}}</span></div>)";
    Html rows;
    for (const Word* word : words) {
        rows += Html::fill(row, {{"word", word->text},
                                 {"phonetic", word->phonetic},
                                 {"kind", word->partOfSpeech},
                                 {"definition", word->definition}});
    }
    return rows.isEmpty() ? Html::fill(R"(<div class="row hint">{{text}}</div>)", {{"text", QString(whenEmpty)}})
                          : rows;
}

void replyWordPage(Exchange& exchange, const Services& services, const QString& title, const Html& rows)
{
    replyPage(exchange, services, title,
              Html::fill("<h1>{{title}}</h1><section>{{rows}}</section>", {{"title", title}, {"rows", rows}}));
}

} // namespace

void addDictionaryRoutes(Server& server, Services& services)
{
    Dictionary& dictionary = services.dictionary;

    server.addCall(Method::Post, "//?v10/quick/([^/]*)/([^/]*)",
                   [&](Exchange& exchange) { return lookUp(exchange, services); });

    // A player that was started by its URL has no access token, so the book goes by the user of the sign.
    server.addCall(Method::Post, "/notebookweb/isexistword", [&](Exchange& exchange) {
        const std::vector<const Word*> book = dictionary.book(requireAnySign(exchange, services).user);
        const bool isThere = std::count(book.begin(), book.end(), requestedWord(exchange, services)) > 0;
        return toJson(isThere ? BookStatus::AlreadyThere : BookStatus::Absent);
    });

    server.addCall(Method::Post, "/notebookweb/addprogress", [&](Exchange& exchange) {
        const User user = requireAnySign(exchange, services).user;
        const Word* word = requestedWord(exchange, services);
        if (!word)
            return toJson(BookStatus::NotAdded);
        return toJson(dictionary.addToBook(user, *word) ? BookStatus::Added : BookStatus::AlreadyThere);
    });

    server.addResource(Method::Get, "/scb/", [&](Exchange& exchange) {
        const User user = visitor(exchange, services);
        replyWordPage(exchange, services, user.name + "’s vocabulary",
                      wordList(dictionary.book(user), "Select a word in a lesson to look it up and keep it here."));
    });

    server.addResource(Method::Get, "/(w|jp/jc|[a-z]{2})/([^/]+)", [&](Exchange& exchange) {
        const Word* word =
            dictionary.find(exchange.capture(1) == "w" ? "en" : exchange.capture(1), exchange.capture(2));
        replyWordPage(
            exchange, services, exchange.capture(2),
            wordList(word ? std::vector{word} : std::vector<const Word*>(), "This word is not in the dictionary."));
    });
}

} // namespace platform
