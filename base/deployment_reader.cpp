/*
 * Builds a Deployment from a JSON object, starting from the default values. Known keys are taken
 * out of their section as they are read, from the general to the specific, so a later entry
 * replaces an earlier one, and what remains in a section is reported as unknown. Errors are
 * collected instead of thrown, so one attempt can name several. Reading goes on after an error
 * with whatever value the conversion gave; such values do not get out, because read() then returns
 * a failure.
 */
#include "base/deployment_reader.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace ztcb {

namespace {

// With 252 the selector in an envelope is at most 251, so the seed's four bytes end at byte 254 of
// the 256-byte head.
constexpr int kMaxEnvelopeModulus = 252;

constexpr std::pair<const char*, Environment> kEnvironments[] = {
    {"production", Environment::Production},
    {"staging", Environment::Staging},
    {"test", Environment::Test},
};

// This table also spreads an environment's own "platformUrl" over the services. A service without
// a row could not be set and would not follow that address.
constexpr std::pair<const char*, Service> kServices[] = {
    {"account", Service::Account},
    {"callback", Service::Callback},
    {"convert", Service::Convert},
    {"courseCenter", Service::CourseCenter},
    {"courseware", Service::Courseware},
    {"dictionary", Service::Dictionary},
    {"dictionarySite", Service::DictionarySite},
    {"evaluation", Service::Evaluation},
    {"fonts", Service::Fonts},
    {"merge", Service::Merge},
    {"notebook", Service::Notebook},
    {"package", Service::Package},
    {"record", Service::Record},
    {"resource", Service::Resource},
    {"restoreMedia", Service::RestoreMedia},
    {"school", Service::School},
    {"update", Service::Update},
    {"userSign", Service::UserSign},
    {"widgetStore", Service::WidgetStore},
};

// The pointer to a member lets one loop fill all the text settings.
struct TextValue
{
    const char* key;
    QString DeploymentValues::*member;
    // 0 accepts a text of any length, even an empty one.
    int asciiLength = 0;
};

constexpr TextValue kTextValues[] = {
    {"appKey", &DeploymentValues::appKey},
    {"onlinePreviewUrlPrefix", &DeploymentValues::onlinePreviewUrlPrefix},
    {"contentSecret", &DeploymentValues::contentSecret, Deployment::kContentSecretLength},
    {"dictionaryAppKey", &DeploymentValues::dictionaryAppKey},
    {"dictionarySecret", &DeploymentValues::dictionarySecret},
    {"editorStorePassword", &DeploymentValues::editorStorePassword},
    {"playerStorePassword", &DeploymentValues::playerStorePassword},
    {"cacheKeySuffix", &DeploymentValues::cacheKeySuffix, Deployment::kCacheKeySuffixLength},
};

bool isLoopback(const QString& host)
{
    // QHostAddress reads numeric addresses and looks no names up, so "localhost" is compared as
    // text.
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

QStringList onEveryLine(const QString& url)
{
    return QVector<QString>(Deployment::kLineCount, url).toList();
}

} // namespace

std::optional<DeploymentReader::Setting> DeploymentReader::Section::take(const char* key)
{
    const QLatin1String name(key);
    if (!members.contains(name))
        return std::nullopt;
    // A member that is null counts as present: it is reported as having the wrong type and does
    // not fall back to the default.
    return Setting{prefix + name, members.take(name)};
}

Deployment DeploymentReader::read(const QJsonObject& root)
{
    DeploymentReader reader;
    reader.readRoot({{}, root});
    if (!reader.m_errors.isEmpty())
        return Deployment::failure(reader.m_errors.join(QLatin1String("; ")));
    return reader.m_deployment;
}

void DeploymentReader::readRoot(Section root)
{
    // Read first, because the default user lists depend on the platform.
    if (const auto url = root.take("platformUrl"))
        m_deployment.m_platformUrl = toUrl(*url);
    // On any other platform the same id belongs to a stranger.
    if (m_deployment.m_platformUrl != QLatin1String(Deployment::kDefaultPlatformUrl)) {
        m_deployment.libraryEditors.clear();
        m_deployment.videoExporters.clear();
    }

    readValues(root);
    // The top level applies to all three environments and is read before "environments", which may
    // replace parts of it. With fonts at A here and at B under "test", Test uses B and the others
    // keep A.
    readScope(root, {Environment::Production, Environment::Staging, Environment::Test});
    if (const auto environments = root.take("environments"))
        readEnvironments(toSection(*environments));
    rejectUnknown(root);
}

void DeploymentReader::readValues(Section& root)
{
    for (const TextValue& text : kTextValues) {
        if (const auto setting = root.take(text.key))
            m_deployment.*text.member = toText(*setting, text.asciiLength);
    }
    if (const auto setting = root.take("envelopeModulus")) {
        // toInt() gives 0 for a text, a fraction such as 3.5 or a number too large for an int, so
        // the range check refuses those as well.
        const int modulus = setting->value.toInt();
        require(modulus >= 1 && modulus <= kMaxEnvelopeModulus, *setting,
                QStringLiteral("a whole number from 1 to %1").arg(kMaxEnvelopeModulus));
        m_deployment.envelopeModulus = modulus;
    }
    // A given list replaces the default one, and an empty list admits nobody.
    if (const auto ids = root.take("libraryEditors"))
        m_deployment.libraryEditors = toUserIds(*ids);
    if (const auto ids = root.take("videoExporters"))
        m_deployment.videoExporters = toUserIds(*ids);
}

void DeploymentReader::readEnvironments(Section environments)
{
    for (const auto& [key, environment] : kEnvironments) {
        const auto setting = environments.take(key);
        if (!setting)
            continue;

        Section scope = toSection(*setting);
        if (const auto url = scope.take("platformUrl")) {
            const QStringList urls = onEveryLine(toUrl(*url));
            // m_platformUrl knows no environments, so the address is stored as an entry for each
            // service and line. That also replaces what the top-level "services" set for this
            // environment. The environment's own "services" must therefore be read afterwards.
            for (const auto& service : kServices)
                setLines(service.second, {environment}, urls);
        }
        readScope(scope, {environment});
        rejectUnknown(scope);
    }
    rejectUnknown(environments);
}

// Does not reject leftovers, because the root still holds "environments" at this point; the
// callers do so when they are done.
void DeploymentReader::readScope(Section& scope, const QList<Environment>& environments)
{
    if (const auto services = scope.take("services"))
        readServices(toSection(*services), environments);

    const auto readLibraryId = [&](const char* key, QMap<Environment, QString>& ids) {
        if (const auto setting = scope.take(key)) {
            // Converted once, outside the loop, so a wrong id is reported once and not for each
            // environment.
            const QString id = toCoursewareId(*setting);
            for (const Environment environment : environments)
                ids.insert(environment, id);
        }
    };
    readLibraryId("resourceLibraryId", m_deployment.m_resourceLibraryIds);
    readLibraryId("effectLibraryId", m_deployment.m_effectLibraryIds);
}

void DeploymentReader::readServices(Section services, const QList<Environment>& environments)
{
    for (const auto& [key, service] : kServices) {
        if (const auto setting = services.take(key))
            setLines(service, environments, toLineUrls(*setting));
    }
    rejectUnknown(services);
}

void DeploymentReader::setLines(Service service, const QList<Environment>& environments, const QStringList& urls)
{
    for (const Environment environment : environments) {
        for (int line = 0; line < urls.size(); ++line)
            m_deployment.m_serviceUrls.insert({service, environment, line}, urls[line]);
    }
}

void DeploymentReader::rejectUnknown(const Section& section)
{
    const QStringList keys = section.members.keys();
    for (const QString& key : keys)
        m_errors << QStringLiteral("\"%1%2\" is not a known setting").arg(section.prefix, key);
}

DeploymentReader::Section DeploymentReader::toSection(const Setting& setting)
{
    require(setting.value.isObject(), setting, QStringLiteral("an object"));
    // The dot makes nested names readable in errors: a misspelt service under Test appears as
    // "environments.test.services.fnts". A value that is no object yields an empty section and so
    // no further errors.
    return {setting.path + u'.', setting.value.toObject()};
}

QString DeploymentReader::toText(const Setting& setting, int asciiLength)
{
    const QString text = setting.value.toString();
    if (asciiLength > 0) {
        // Space to tilde leaves out control characters. A value that is no text becomes an empty
        // one and fails the length check, so its type needs no check of its own.
        const bool isAscii = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
        require(isAscii && text.size() == asciiLength, setting,
                QStringLiteral("a text of %1 ASCII characters").arg(asciiLength));
    } else {
        require(setting.value.isString(), setting, QStringLiteral("a text"));
    }
    return text;
}

QString DeploymentReader::toUrl(const Setting& setting)
{
    // Strict mode refuses a malformed address where the default mode would try to mend it.
    const QUrl url(setting.value.toString(), QUrl::StrictMode);
    const bool isBase = url.isValid() && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment();
    const bool isSafe = url.scheme() == u"https" || (url.scheme() == u"http" && isLoopback(url.host()));
    require(isBase && isSafe, setting,
            QStringLiteral("an https address without a query (plain http is for loopback hosts only)"));

    const QString text = url.toString(QUrl::FullyEncoded);
    return text.endsWith(u'/') ? text : text + u'/';
}

QStringList DeploymentReader::toLineUrls(const Setting& setting)
{
    // A single address serves all the lines, so serviceUrl() finds an entry whichever line is
    // asked for.
    if (!setting.value.isArray())
        return onEveryLine(toUrl(setting));

    const QJsonArray lines = setting.value.toArray();
    require(lines.size() == Deployment::kLineCount, setting,
            QStringLiteral("one address or a list of %1").arg(Deployment::kLineCount));
    QStringList urls;
    // The size before appending is the index of this entry, so an error in the second address
    // names "services.fonts[1]".
    for (const QJsonValue& line : lines)
        urls << toUrl({QStringLiteral("%1[%2]").arg(setting.path).arg(urls.size()), line});
    return urls;
}

QString DeploymentReader::toCoursewareId(const Setting& setting)
{
    const QString id = setting.value.toString();
    // \z matches at the very end alone, while $ would let a final line feed through. A JSON number
    // is refused, as toString() makes it empty; a 19-digit id could lose digits as a double.
    require(id.contains(QRegularExpression(QStringLiteral("\\A[0-9]+\\z"))), setting,
            QStringLiteral("a text of decimal digits"));
    return id;
}

QSet<int> DeploymentReader::toUserIds(const Setting& setting)
{
    const QJsonArray values = setting.value.toArray();
    QSet<int> ids;
    // A value that is no array gives no values to loop over, so only this start value catches it.
    bool allWhole = setting.value.isArray();
    for (const QJsonValue& value : values) {
        // toInt() turns 2.5 into 0, which differs from 2.5, so fractions and numbers beyond int
        // are refused, while a real 0 passes. Repeated ids merge in the set.
        allWhole = allWhole && value.isDouble() && value.toDouble() == value.toInt();
        ids.insert(value.toInt());
    }
    require(allWhole, setting, QStringLiteral("a list of whole numbers"));
    return ids;
}

// Records the error and returns, so callers must cope with a value that did not pass.
void DeploymentReader::require(bool condition, const Setting& setting, const QString& expectation)
{
    if (!condition)
        m_errors << QStringLiteral("\"%1\" must be %2").arg(setting.path, expectation);
}

} // namespace ztcb
