#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>

namespace ztcb {

/// One text for the speech service to speak.
struct OralPronunciation
{
    /// The caller's own key; the answer names it again.
    QString key;
    QString text;
    /// Such as "en-us".
    QString lang;
};

namespace util {

/// The audio address of each key in the `data` of the answer to `Transport::getPronunciations()`.
QHash<QString, QString> parsePronunciationUrls(const QJsonValue& data);

} // namespace util

} // namespace ztcb
