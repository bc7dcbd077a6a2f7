#include "webapi/evaluate_speech_task.h"

#include "base/json.h"
#include "base/util.h"
#include "webapi/transfer_util.h"
#include "webapi/transport.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <memory>
#include <utility>

namespace ztcb {

namespace {

constexpr int kTimeoutMSecs = 10000;
constexpr int kUnreadableAnswer = -1;

constexpr int kUnscoredWordType = 7;
constexpr double kGoodAbove = 9.0;
constexpr double kPoorBelow = 7.0;

QHttpPart textPart(const QString& name, const QByteArray& value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral(R"(form-data; name="%1")").arg(name));
    part.setBody(value);
    return part;
}

QHttpPart mediaPart(QFile* file)
{
    const QString name = QDir::toNativeSeparators(file->fileName()).replace('"', "%22");
    QHttpPart part;
    part.setRawHeader("Content-Disposition", R"(form-data; name="media"; filename=")" + name.toUtf8() + '"');
    part.setBodyDevice(file);
    return part;
}

QString wordColor(const QJsonValue& word)
{
    if (word["type"].toInt() != kUnscoredWordType) {
        const double score = word["score"].toDouble();
        if (score > kGoodAbove)
            return QStringLiteral("#34C74D");
        if (score < kPoorBelow)
            return QStringLiteral("#FF5151");
    }
    return QStringLiteral("#444444");
}

QString wordHtml(const QJsonObject& source)
{
    if (source.isEmpty())
        return {};

    QString html = QStringLiteral("<p>");
    const QJsonArray words = source["words"].toArray();
    for (const QJsonValue& word : words) {
        html += QStringLiteral(R"(<span style="font-size:15px; color:%1;">%2</span>)")
                    .arg(wordColor(word), word["text"].toString().toHtmlEscaped());
    }
    return html + "</p>";
}

} // namespace

EvaluateSpeechTask::EvaluateSpeechTask(Transport* transport, QString cId, QString text, QString audioFile, QString url,
                                       double coef, QString lang, QObject* parent)
    : Task(0, true, kTimeoutMSecs, parent)
    , m_transport(transport)
    , m_cId(std::move(cId))
    , m_text(std::move(text))
    , m_audioFile(std::move(audioFile))
    , m_url(std::move(url))
    , m_coef(coef)
    , m_lang(std::move(lang))
{}

void EvaluateSpeechTask::startImpl()
{
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    auto* recording = new QFile(m_audioFile, form.get());
    if (!recording->open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "A speech evaluation cannot read" << m_audioFile << recording->errorString();
        fail(error_code::kLocalError, tr("audio file not exist."));
        return;
    }
    if (!m_transport) {
        fail(error_code::kLocalError, transfer_util::noTransportText());
        return;
    }

    form->append(textPart("cId", m_cId.toLatin1()));
    form->append(textPart("text", m_text.toUtf8()));
    form->append(textPart("mode", "1"));
    form->append(textPart("coef", QByteArray::number(m_coef, 'f', 1)));
    form->append(textPart("lang", m_lang.toLatin1()));
    form->append(mediaPart(recording));

    m_reply.reset(m_transport->networkAccessManager()->post(networkRequest(), form.get()));
    form.release()->setParent(m_reply.get());
    m_reply.collectBody();
    connect(m_reply.get(), &QNetworkReply::finished, this, &EvaluateSpeechTask::onRequestFinished);
}

void EvaluateSpeechTask::terminateImpl()
{
    m_reply.reset();
}

void EvaluateSpeechTask::onTimeout()
{
    m_reply.reset();
}

QNetworkRequest EvaluateSpeechTask::networkRequest() const
{
    QNetworkRequest request;
    util::setupRequest(request, m_url, {});
    // Qt names the form's boundary only in a request that has no content type.
    request.setHeader(QNetworkRequest::ContentTypeHeader, {});
    request.setRawHeader(Transport::kTenantIdHeader, m_transport->settings().tenantId.toLatin1());
    request.setRawHeader(Transport::kUserSignHeader, m_transport->settings().userSign.toLatin1());
    return request;
}

void EvaluateSpeechTask::onRequestFinished()
{
    const QByteArray body = m_reply.readBody();
    const auto error = transfer_util::ReplyError::of(m_reply);
    m_reply.reset();

    if (error)
        fail(error_code::kRequestFailed, error.text);
    else
        onAnswer(body);
}

void EvaluateSpeechTask::onAnswer(const QByteArray& body)
{
    const Response answer =
        ztcb::readJson(body).isObject() ? Response::fromBody(body) : Response(kUnreadableAnswer, {});
    if (answer.status != 0) {
        qWarning() << "A speech evaluation failed:" << answer.status << answer.message;
        fail(answer.status, answer.message);
        return;
    }

    const Evaluation evaluation = evaluationOf(answer.data);
    const QPointer<Task> alive(this);
    emit evaluated(evaluation.score, evaluation.pron, evaluation.fluency, evaluation.integrity, evaluation.content);
    if (alive)
        finish();
}

EvaluateSpeechTask::Evaluation EvaluateSpeechTask::evaluationOf(const QJsonValue& data)
{
    // "pronuciation" is how the service spells it.
    return {data["score"].toDouble(), data["pronuciation"].toDouble(), data["fluency"].toDouble(),
            data["integrity"].toDouble(), wordHtml(data["source"].toObject())};
}

} // namespace ztcb
