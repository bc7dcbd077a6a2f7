#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

#include <tuple>

namespace ztcb {

enum class Environment { Production = 0, Staging = 1, Test = 2 };

/// The web services whose hosts a deployment chooses. Their paths are the callers' business.
enum class Service {
    Account,        ///< exchanges a login ticket for an access token
    Callback,       ///< is told that a courseware was published
    Convert,        ///< converts presentations
    CourseCenter,   ///< authorises web widgets
    Courseware,     ///< editor and player contents, and the signs of the shared libraries
    Dictionary,     ///< looks words up
    DictionarySite, ///< the dictionary's web pages
    Evaluation,     ///< scores speech
    Fonts,          ///< downloadable fonts
    Merge,          ///< merges primary media
    Notebook,       ///< the learner's vocabulary book
    Package,        ///< packaging tasks
    Record,         ///< streams recorded lessons
    Resource,       ///< stores resource files
    RestoreMedia,   ///< restores primary media
    School,         ///< course categories, courseware libraries and their pages
    Update,         ///< the update manifest
    UserSign,       ///< issues user signs
    WidgetStore,    ///< web widgets
};

/// The keys, passwords and user lists of a deployment, with their defaults.
struct DeploymentValues
{
    /// The "App_key" header of the school platform.
    QString appKey = QStringLiteral("kqzvbrtmwe");
    /// What the address in the online preview's QR code begins with.
    QString onlinePreviewUrlPrefix = QStringLiteral("dozErovez://ravinta/play/");

    /// The 64 ASCII characters behind the content cipher's one-time passwords.
    QString contentSecret = QStringLiteral("hV3qT8nLc5Zr1KwB7yXe0MdJ4sGa9PuF2tNo6RiC8bYk3WmE5zHx1QvD7gSj0UfA");
    /// Places the secret inside a content envelope; 1 to 252.
    int envelopeModulus = 199;

    QString dictionaryAppKey = QStringLiteral("e09f2c7a61b4d83e5c0a97f1d26b4e38");
    /// Signs dictionary requests and is never sent.
    QString dictionarySecret = QStringLiteral("7b41d6c09e5a38f2b8c7140d93e6a5f1");

    QString editorStorePassword = QStringLiteral("tovesk@580917");
    QString playerStorePassword = QStringLiteral("bamnhjo@362389");
    /// The 21 ASCII characters that end the key of the player's content cache.
    QString cacheKeySuffix = QStringLiteral("r7Kq-2vXn9_Lw4Tz.8mBd");

    /// The users who may edit the shared resource and effect libraries.
    QSet<int> libraryEditors;
    /// The users who may export a courseware as video.
    QSet<int> videoExporters;
};

/// Everything that differs between installations: hosts, ids, keys, passwords and user lists.
/// A value type. docs/deployment.md describes the file and the defaults.
class Deployment : public DeploymentValues
{
public:
    static constexpr int kEnvironmentCount = 3;
    static constexpr int kLineCount = 3;
    static constexpr int kContentSecretLength = 64;
    static constexpr int kCacheKeySuffixLength = 21;
    /// The user who owns the local platform's sample course.
    static constexpr int kLocalDefaultUserId = 1;
    static constexpr char kDefaultPlatformUrl[] = "http://127.0.0.1:8686/";
    /// The environment variable that names the file.
    static constexpr char kFileVariable[] = "VELBOR_DEPLOYMENT";

    /// The defaults, which name the local platform.
    Deployment();

    /// The process's settings, read on first use by fromEnvironment(). Any thread may ask.
    static Deployment current();
    static void setCurrent(const Deployment& deployment);

    /// The file that kFileVariable names, or the defaults when it names none. A failure is also logged.
    static Deployment fromEnvironment();
    static Deployment fromFile(const QString& path);
    static Deployment fromJson(const QByteArray& json);
    /// As a file that sets "platformUrl" alone.
    static Deployment forPlatform(const QString& platformUrl);

    /// Why the settings could not be read, worded for the person who wrote them; empty when they could.
    /// Such settings have no addresses at all, so nothing is ever sent to a platform that was not meant.
    QString error() const { return m_error; }

    /// The address of every service that is not given one of its own. Like all addresses, it ends with a slash.
    QString platformUrl() const { return m_platformUrl; }
    /// The base address of a service on one of the kLineCount interchangeable lines.
    QString serviceUrl(Service service, Environment environment = Environment::Production, int line = 0) const;

    /// The courseware ids under which the platform keeps the shared libraries.
    QString resourceLibraryId(Environment environment = Environment::Production) const;
    QString effectLibraryId(Environment environment = Environment::Production) const;

private:
    friend class DeploymentReader;

    static Deployment failure(const QString& error);

    QString m_error;
    QString m_platformUrl;
    QMap<std::tuple<Service, Environment, int>, QString> m_serviceUrls;
    QMap<Environment, QString> m_resourceLibraryIds;
    QMap<Environment, QString> m_effectLibraryIds;
};

/// Makes a deployment the current one while it lives, for instance one that names a server on a free port.
class ScopedDeployment
{
public:
    explicit ScopedDeployment(const Deployment& deployment) { Deployment::setCurrent(deployment); }
    ~ScopedDeployment() { Deployment::setCurrent(m_previous); }

private:
    Q_DISABLE_COPY_MOVE(ScopedDeployment)

    const Deployment m_previous = Deployment::current();
};

} // namespace ztcb
