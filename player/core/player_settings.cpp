/*
 * Holds the learner's identity, the service addresses and the playback preferences behind a
 * private struct. Three of the preferences can be read from and written to JSON; the rest lives
 * only as long as the object. Reading checks its ranges while the setters store what they get, so
 * resourceServiceURL() tests the line again before it indexes the addresses.
 */
#include "player/core/player_settings.h"

#include "base/json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace ztcp {

namespace {

// These names are the stored format. Changing one makes settings that were saved earlier lose that
// value.
constexpr char kSpeedKey[] = "speed";
constexpr char kKnowledgeGuideKey[] = "KnowledgeTip";
constexpr char kServiceLineKey[] = "playerUrlIndex";

// Both are excluded.
constexpr double kSpeedLowerBound = 0.1;
// Slightly above 2, so that 2 itself passes the strict comparison.
constexpr double kSpeedUpperBound = 2.00001;

// With three lines, 0 to 2 are valid. The same test guards the index into the address array.
bool isServiceLine(int index)
{
    return index >= 0 && index < PlayerSettings::kServiceLineCount;
}

} // namespace

// The initial values apply until deserialize() or a setter replaces them.
struct PlayerSettings::Private
{
    QString userId;
    QString userName;
    QString classId;
    QString lessonId;
    QString accessToken;
    QString tenantId;
    QString userSign;
    QString coursewareLang = QStringLiteral("en");
    int serviceLineIndex = 0;
    double speed = 1.0;
    bool translationOpened = false;
    bool knowledgeGuideVisible = false;
    qint64 offlineExpired = 0;
    QString bizData;
    std::array<QString, kServiceLineCount> resourceServiceUrls;
};

PlayerSettings::PlayerSettings(const QString& json)
    : d(std::make_unique<Private>())
{
    deserialize(json);
}

// Defined here because the private struct is incomplete in the header, where unique_ptr could not
// delete it.
PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::deserialize(const QString& json)
{
    const QJsonDocument document = ztcb::readJson(json.toUtf8());
    if (!document.isObject())
        return;

    const QJsonObject object = document.object();
    // A missing or non-numeric speed reads as 0, falls below the lower bound and leaves the
    // present speed alone.
    if (const double speed = object[kSpeedKey].toDouble(); speed > kSpeedLowerBound && speed < kSpeedUpperBound)
        d->speed = speed;
    // An object without this key turns the guide on, whereas a text that is no object leaves the
    // initial false.
    d->knowledgeGuideVisible = object[kKnowledgeGuideKey].toBool(true);
    // A missing key reads as 0, which is a valid line, so the first line is selected. A 3 or a -1
    // is ignored.
    if (const int line = object[kServiceLineKey].toInt(); isServiceLine(line))
        d->serviceLineIndex = line;
}

QString PlayerSettings::serialize() const
{
    // Identity, token and addresses stay out of the text. A speed set outside the bounds is
    // written as it is but refused when read back.
    const QJsonObject object{
        {kSpeedKey, d->speed},
        {kKnowledgeGuideKey, d->knowledgeGuideVisible},
        {kServiceLineKey, d->serviceLineIndex},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool PlayerSettings::isCoursewareLangValid() const
{
    // Besides an empty code, "it" is refused; any other text passes unchecked.
    return !d->coursewareLang.isEmpty() && d->coursewareLang != QLatin1String("it");
}

QString PlayerSettings::resourceServiceURL(int line) const
{
    // Any negative number means the current line, not just kCurrentLine.
    if (line < 0)
        line = d->serviceLineIndex;
    return isServiceLine(line) ? d->resourceServiceUrls[line] : QString();
}

void PlayerSettings::setResourceServiceURLs(const QStringList& urls)
{
    for (int line = 0; line < kServiceLineCount; ++line)
        d->resourceServiceUrls[line] = urls.value(line, d->resourceServiceUrls.front());
}

// The string getters return references into the private struct, which live as long as the settings
// and show later changes; copy the value to keep it.
const QString& PlayerSettings::userId() const
{
    return d->userId;
}

void PlayerSettings::setUserId(const QString& userId)
{
    d->userId = userId;
}

const QString& PlayerSettings::userName() const
{
    return d->userName;
}

void PlayerSettings::setUserName(const QString& userName)
{
    d->userName = userName;
}

const QString& PlayerSettings::classId() const
{
    return d->classId;
}

void PlayerSettings::setClassId(const QString& classId)
{
    d->classId = classId;
}

const QString& PlayerSettings::lessonId() const
{
    return d->lessonId;
}

void PlayerSettings::setLessonId(const QString& lessonId)
{
    d->lessonId = lessonId;
}

const QString& PlayerSettings::accessToken() const
{
    return d->accessToken;
}

void PlayerSettings::setAccessToken(const QString& accessToken)
{
    d->accessToken = accessToken;
}

const QString& PlayerSettings::tenantId() const
{
    return d->tenantId;
}

void PlayerSettings::setTenantId(const QString& tenantId)
{
    d->tenantId = tenantId;
}

const QString& PlayerSettings::userSign() const
{
    return d->userSign;
}

void PlayerSettings::setUserSign(const QString& userSign)
{
    d->userSign = userSign;
}

const QString& PlayerSettings::coursewareLang() const
{
    return d->coursewareLang;
}

void PlayerSettings::setCoursewareLang(const QString& language)
{
    d->coursewareLang = language;
}

bool PlayerSettings::isTranslationOpened() const
{
    return d->translationOpened;
}

void PlayerSettings::setTranslationOpened(bool opened)
{
    d->translationOpened = opened;
}

bool PlayerSettings::isKnowledgeGuideVisible() const
{
    return d->knowledgeGuideVisible;
}

void PlayerSettings::setKnowledgeGuideVisible(bool visible)
{
    d->knowledgeGuideVisible = visible;
}

double PlayerSettings::speed() const
{
    return d->speed;
}

// Player::setSpeed() checks the range before it calls this, and other callers have to do so
// themselves.
void PlayerSettings::setSpeed(double speed)
{
    d->speed = speed;
}

qint64 PlayerSettings::offlineExpired() const
{
    return d->offlineExpired;
}

void PlayerSettings::setOfflineExpired(qint64 expiry)
{
    d->offlineExpired = expiry;
}

const QString& PlayerSettings::bizData() const
{
    return d->bizData;
}

void PlayerSettings::setBizData(const QString& data)
{
    d->bizData = data;
}

int PlayerSettings::serviceLineIndex() const
{
    return d->serviceLineIndex;
}

// An index of 3 or more is stored too, and resourceServiceURL() then gives an empty string for the
// current line.
void PlayerSettings::setServiceLineIndex(int index)
{
    d->serviceLineIndex = index;
}

} // namespace ztcp
