/*
 * Sends the dictionary look-ups and the vocabulary-book calls. Each call takes a new sequence
 * number, builds a POST request for the service line that setServiceUrls() last stored and returns
 * the result of call(), which lets a caller match the reply or cancel the request. The line
 * therefore has to be set before the first call.
 */
#include "player/widgets/transport.h"

#include "base/deployment.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace ztcp {

namespace {

using ztcb::Request;

constexpr int kMaxParallelRequests = 5;

} // namespace

Transport::Transport(QObject* parent)
    : ztcb::Transport(kMaxParallelRequests, parent)
{}

void Transport::setServiceUrls(const ServiceLine& line)
{
    m_line = line;
    // A copy of the settings is changed and written back, so the fields not named here survive.
    // The dictionary and notebook URLs are not passed on; the calls below read them from m_line.
    ztcb::ServiceSettings services = settings();
    services.coursewareApiUrl = line.coursewareServiceUrl;
    services.mediaServerUrl = line.recordServiceUrl;
    services.widgetStoreUrl = line.widgetStoreUrl;
    services.courseCenterUrl = line.courseCenterServiceUrl;
    setSettings(services);
}

int Transport::translate(const QString& fromLang, const QString& toLang, const QString& word,
                         const ztcb::ResponseHandler& handler)
{
    const ztcb::Deployment deployment = ztcb::Deployment::current();
    // All values go into one arg() call, which fills them in a single pass, so a word that itself
    // holds "%1" is left as it is.
    const QString signedText = QStringLiteral("FromLang=%1&ToLang=%2&Word=%3&Word_Ext=%4")
                                   .arg(fromLang, toLang, word, deployment.dictionarySecret);

    Request request(
        getNextSeq(), Request::Method::Post,
        QStringLiteral("%1/v10/quick/%2/%3").arg(m_line.dictServiceUrl, encoded(fromLang), encoded(toLang)));
    request.contentType = "application/x-www-form-urlencoded";
    request.body = "word=" + word;
    request.urlEncodeBody = true;
    request.headers["brenmor-appkey"] = deployment.dictionaryAppKey;
    request.headers["brenmor-appsign"] =
        QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
    return call(request, handler);
}

int Transport::checkWord(int wordId, const QString& word, const QString& fromLang, const QString& toLang,
                         const ztcb::ResponseHandler& handler)
{
    return callNotebook("isexistword", wordId, word, fromLang, toLang, handler);
}

int Transport::addNewWord(int wordId, const QString& word, const QString& fromLang, const QString& toLang,
                          const ztcb::ResponseHandler& handler)
{
    return callNotebook("addprogress", wordId, word, fromLang, toLang, handler);
}

// The two book calls differ only in the path, which is joined to the service URL without a slash
// in between. The token is read anew for each call.
int Transport::callNotebook(const char* path, int wordId, const QString& word, const QString& fromLang,
                            const QString& toLang, const ztcb::ResponseHandler& handler)
{
    const QJsonObject body{{"wordId", wordId}, {"word", word}, {"fromLang", fromLang}, {"toLang", toLang}, {"type", 0}};
    Request request(getNextSeq(), Request::Method::Post, m_line.notebookServiceUrl + path);
    request.body = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
    request.headers["access_token"] = settings().accessToken;
    return call(request, handler);
}

} // namespace ztcp
