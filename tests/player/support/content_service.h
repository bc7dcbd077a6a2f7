#pragma once

#include "tests/support/loopback_server.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>

namespace player_test {

class TestCourseware;

/// Serves published coursewares on loopback as the platform does: the content in encrypted parts, and the files.
class ContentService
{
public:
    struct Publication
    {
        /// The reply's JSON.
        QByteArray content;
        int parts = 3;
        bool encrypted = true;
        /// May change the headers and the JSON envelope of a part's reply. Runs on the server's thread.
        std::function<void(int part, httplib::Headers&, QJsonObject&)> tamper = {};
    };

    ContentService();
    ~ContentService();

    QString url() const { return QString::fromStdString(m_server.url()); }
    /// Afterwards connections are refused.
    void stop() { m_server.stop(); }

    void publish(const QString& id, const Publication& publication);
    /// With its files. `fields` are added to the reply.
    void publish(const QString& id, const TestCourseware& course, QJsonObject fields = {});
    void addFile(const QString& path, const QByteArray& bytes);
    /// While held, requests for files are counted but not answered.
    void holdFiles(bool hold) { m_holdFiles = hold; }

    /// The paths of the files that were asked for, without the leading slash.
    QStringList fileRequests() const;
    std::vector<httplib::Request> contentRequests() const;

private:
    void serveContent(const httplib::Request& request, httplib::Response& response);
    void serveFile(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex m_mutex;
    QMap<QString, Publication> m_publications;
    QMap<QString, QByteArray> m_files;
    QStringList m_fileRequests;
    std::vector<httplib::Request> m_contentRequests;
    std::atomic<bool> m_holdFiles = false;
    test_support::LoopbackServer m_server;
};

struct Encrypted
{
    QByteArray cipherKey;
    QByteArray content;
};

/// The service's side of the content cipher.
Encrypted encrypt(const QString& publicKey, const QByteArray& text);

} // namespace player_test
