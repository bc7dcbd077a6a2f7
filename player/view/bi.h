/*
 * Lists the keys of usage reports and declares the functions that turn them into text.
 * getEventName() maps a key to its event name, while the others pack their arguments into a JSON
 * value. A key and a value builder are not tied together by type, so the caller has to pair them.
 */
#pragma once

#include <QString>

/// The vocabulary of usage reports. The player sends nothing itself; see Player::reportRequested.
namespace ztcp::BI {

/// The kinds of report.
constexpr int kPlayerEvent = 5000;
constexpr int kWidgetEvent = 5600;

// Digits, but kept as text, because getEventName() looks keys up as strings. The numbers have a
// gap, from 10000112 to 10000116, so don't derive one key from another.
inline constexpr char kOnclickPlay[] = "10000101";
inline constexpr char kOnclickStop[] = "10000102";
inline constexpr char kOnclickSeek[] = "10000103";
inline constexpr char kOnclickRewind[] = "10000104";
inline constexpr char kOnclickSpeed[] = "10000105";
inline constexpr char kOnclickFullScreen[] = "10000106";
inline constexpr char kEventPlay[] = "10000107";
inline constexpr char kEventClose[] = "10000108";
inline constexpr char kEventError[] = "10000109";
inline constexpr char kEventStudyTime[] = "10000110";
inline constexpr char kEventPlayEnd[] = "10000111";
inline constexpr char kEventUrlPlay[] = "10000112";
inline constexpr char kEventStayTime[] = "10000116";
// From here on a key is also its own event name: getEventName() returns "widget_app_open"
// unchanged.
inline constexpr char kWidgetGetInfo[] = "widget_get_appinfo";
inline constexpr char kWidgetLoadUrl[] = "widget_app_open";
inline constexpr char kWidgetClose[] = "widget_app_close";
inline constexpr char kWidgetInvoke[] = "widget_app_bridge_invoke";
inline constexpr char kClickSpoken[] = "onclick_spoken";
inline constexpr char kClickSpokenMyVoice[] = "onclick_spoken_myvoice";
inline constexpr char kClickSpokenRead[] = "onclick_spoken_read";
inline constexpr char kClickSpokenVoice[] = "onclick_spoken_voice";
inline constexpr char kOnClickKnowledgePointShow[] = "knowledge_point_show";
inline constexpr char kOnClickKnowledgePointHide[] = "knowledge_point_hide";

/// Null for a text that is none of the keys above.
QString getEventName(const QString& key);

// The values of reports, as compact JSON. Times are milliseconds.

QString getValueDefual(const QString& lessonId, qint64 currentTime);
QString getValueSpeed(const QString& lessonId, double speed, qint64 currentTime);
QString getValueScreen(const QString& lessonId, bool fullScreen, qint64 currentTime);
// Here the extra value follows the time, unlike in getValueSpeed() and getValueScreen(). Both are
// integers, so arguments in the wrong order still compile.
QString getValuePlay(const QString& lessonId, qint64 currentTime, int playEnv);
// Two times of the same type: the time studied comes first, then the current one.
QString getValueStop(const QString& lessonId, qint64 studyTime, qint64 currentTime);
QString getValueErrData(const QString& lessonId, const QString& errData);
QString getValueUrl(const QString& url, qint64 currentTime);
QString getStudyTime(const QString& lessonId, qint64 studyTime);
QString getStayTime(const QString& lessonId, qint64 stayTime);

// In the widget functions sceneType comes before bizType; both are plain int, so the compiler
// won't notice an exchange.
QString getWidgetKeyInfo(int sceneType, int bizType, const QString& bizId, int errCode, const QString& errMsg);
QString getWidgetOpenCloseString(const QString& ctxId, int sceneType, int bizType, const QString& bizId, int errCode,
                                 const QString& errMsg);
QString getWidgetInvokeString(const QString& ctxId, int sceneType, int bizType, const QString& bizId,
                              const QString& method);

} // namespace ztcp::BI
