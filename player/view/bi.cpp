/*
 * Turns report keys into event names, and the fields of a report into JSON text. The value
 * builders all end in compact(), and the two that carry an error code share widgetResult(). The
 * one thing kept between calls is the name table, built on the first use of getEventName().
 */
#include "player/view/bi.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace ztcp::BI {

namespace {

// QJsonObject sorts its keys, so the order in which callers list the fields does not show in the
// text.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Returns an object, not text, so that getWidgetOpenCloseString() can still add a field before it
// is serialised.
QJsonObject widgetResult(int sceneType, int bizType, const QString& bizId, int errCode, const QString& errMsg)
{
    return {{"sceneType", sceneType}, {"bizType", bizType}, {"bizId", bizId}, {"errCode", errCode}, {"errMsg", errMsg}};
}

} // namespace

QString getEventName(const QString& key)
{
    // A local static is initialised once, on the first call, even if several threads arrive
    // together. Later calls just look the key up: "10000103" gives "onclick_seek".
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> table = {
            {kOnclickPlay, "onclick_play"},      {kOnclickStop, "onclick_stop"},
            {kOnclickSeek, "onclick_seek"},      {kOnclickRewind, "onclick_rewind"},
            {kOnclickSpeed, "onclick_speed"},    {kOnclickFullScreen, "onclick_full_screen"},
            {kEventPlay, "event_play"},          {kEventClose, "event_close"},
            {kEventError, "event_error"},        {kEventStudyTime, "event_study_time"},
            {kEventPlayEnd, "event_play_end"},   {kEventUrlPlay, "event_url_play"},
            {kEventStayTime, "event_stay_time"},
        };
        // These keys double as event names. They still need their entries, as a key missing from
        // the table gives a null string; the same goes for a key added to the header later.
        for (const char* name :
             {kWidgetGetInfo, kWidgetLoadUrl, kWidgetClose, kWidgetInvoke, kClickSpoken, kClickSpokenMyVoice,
              kClickSpokenRead, kClickSpokenVoice, kOnClickKnowledgePointShow, kOnClickKnowledgePointHide})
            table.insert(name, name);
        return table;
    }();
    return names.value(key);
}

QString getValueDefual(const QString& lessonId, qint64 currentTime)
{
    // For lesson "a7" at 1500 this gives {"currentTime":1500,"lessonId":"a7"}.
    return compact({{"lessonId", lessonId}, {"currentTime", currentTime}});
}

QString getValueSpeed(const QString& lessonId, double speed, qint64 currentTime)
{
    return compact({{"lessonId", lessonId}, {"speed", speed}, {"currentTime", currentTime}});
}

QString getValueScreen(const QString& lessonId, bool fullScreen, qint64 currentTime)
{
    // Written as JSON true or false, not as 1 or 0.
    return compact({{"lessonId", lessonId}, {"screen", fullScreen}, {"currentTime", currentTime}});
}

QString getValuePlay(const QString& lessonId, qint64 currentTime, int playEnv)
{
    return compact({{"lessonId", lessonId}, {"playEnv", playEnv}, {"currentTime", currentTime}});
}

QString getValueStop(const QString& lessonId, qint64 studyTime, qint64 currentTime)
{
    return compact({{"lessonId", lessonId}, {"studyTime", studyTime}, {"currentTime", currentTime}});
}

QString getValueErrData(const QString& lessonId, const QString& errData)
{
    // Goes in as a JSON string: if errData is itself JSON, its quotes are escaped and a reader has
    // to parse it a second time.
    return compact({{"lessonId", lessonId}, {"errData", errData}});
}

QString getValueUrl(const QString& url, qint64 currentTime)
{
    return compact({{"url", url}, {"currentTime", currentTime}});
}

QString getStudyTime(const QString& lessonId, qint64 studyTime)
{
    return compact({{"lessonId", lessonId}, {"studyTime", studyTime}});
}

QString getStayTime(const QString& lessonId, qint64 stayTime)
{
    return compact({{"lessonId", lessonId}, {"stayTime", stayTime}});
}

QString getWidgetKeyInfo(int sceneType, int bizType, const QString& bizId, int errCode, const QString& errMsg)
{
    return compact(widgetResult(sceneType, bizType, bizId, errCode, errMsg));
}

QString getWidgetOpenCloseString(const QString& ctxId, int sceneType, int bizType, const QString& bizId, int errCode,
                                 const QString& errMsg)
{
    // The same five fields as getWidgetKeyInfo(), plus the context id.
    QJsonObject value = widgetResult(sceneType, bizType, bizId, errCode, errMsg);
    value.insert("ctxId", ctxId);
    return compact(value);
}

QString getWidgetInvokeString(const QString& ctxId, int sceneType, int bizType, const QString& bizId,
                              const QString& method)
{
    // Listed in full because an invocation has a method in place of the error code and message
    // that widgetResult() would add.
    return compact(
        {{"ctxId", ctxId}, {"sceneType", sceneType}, {"bizType", bizType}, {"bizId", bizId}, {"method", method}});
}

} // namespace ztcp::BI
