#pragma once

#include "webapi/reply_handle.h"
#include "webapi/task.h"

#include <QJsonValue>
#include <QPointer>
#include <QString>

namespace ztcb {

class Transport;

/// Has the speech service score a recording of a learner reading `text`. It deletes itself. A refusal fails it with
/// the service's status, an unreadable answer with -1.
class EvaluateSpeechTask : public Task
{
    Q_OBJECT

public:
    /// `url` is the full address of the service.
    EvaluateSpeechTask(Transport* transport, QString cId, QString text, QString audioFile, QString url, double coef,
                       QString lang, QObject* parent = nullptr);

    /// What the `data` of a successful answer says of the recording, as `evaluated` hands it on.
    struct Evaluation
    {
        double score = 0;
        double pron = 0;
        double fluency = 0;
        double integrity = 0;
        QString content;
    };
    static Evaluation evaluationOf(const QJsonValue& data);

signals:
    /// Comes just before `finished()`. `content` is the text as HTML, each word coloured by its score.
    void evaluated(double score, double pron, double fluency, double integrity, const QString& content);

protected:
    void startImpl() override;
    void terminateImpl() override;
    void onTimeout() override;

private:
    QNetworkRequest networkRequest() const;
    void onRequestFinished();
    void onAnswer(const QByteArray& body);

    const QPointer<Transport> m_transport;
    const QString m_cId;
    const QString m_text;
    const QString m_audioFile;
    const QString m_url;
    const double m_coef;
    const QString m_lang;
    ReplyHandle m_reply{this};
};

} // namespace ztcb
