/*
 * Answers content requests part by part, encrypted if the publication asks for it, and file
 * requests from a map in memory. Tests publish and read the request logs on their own thread while
 * the handlers run on the server's, so m_mutex guards the maps and logs they share. The hold flag
 * is atomic instead, because serveFile() waits on it without the lock.
 */
#include "tests/player/support/content_service.h"

#include "base/crypt/tyv_crypt.h"
#include "tests/player/support/test_courseware.h"
#include "tests/support/wait.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace player_test {

Encrypted encrypt(const QString& publicKey, const QByteArray& text)
{
    // Room for the cipher, which is longer than the text: 100 bytes get 232. Encrypt() reports the
    // lengths used, and the buffers are cut to them below.
    Encrypted result{QByteArray(256, 0), QByteArray(2 * text.size() + 32, 0)};
    unsigned keyLength = 0;
    unsigned contentLength = 0;
    EXPECT_EQ(ZTTYVCrypt::TYVCrypt::Encrypt(qPrintable(publicKey), text.constData(), result.cipherKey.data(),
                                            result.cipherKey.size(), keyLength, result.content.data(),
                                            result.content.size(), contentLength),
              ZTTYVCrypt::kOk);
    // The key travels in an HTTP header, which cannot hold line breaks.
    return {result.cipherKey.left(keyLength).replace('\n', ""), result.content.left(contentLength)};
}

ContentService::ContentService()
{
    // The first route that matches wins, so this one must be registered before the route for
    // everything else.
    m_server->Get("/v5.2/courseware_contents/(.*)",
                  [this](const auto& request, auto& response) { serveContent(request, response); });
    m_server->Get("/(.*)", [this](const auto& request, auto& response) { serveFile(request, response); });
    m_server.start();
}

ContentService::~ContentService()
{
    // Lets a waiting file request finish; otherwise the server would be stopped while its handler
    // still waits.
    holdFiles(false);
}

void ContentService::publish(const QString& id, const Publication& publication)
{
    const std::lock_guard lock(m_mutex);
    m_publications[id] = publication;
}

void ContentService::publish(const QString& id, const TestCourseware& course, QJsonObject fields)
{
    // Replaces a "content" that the caller may have put into `fields`.
    fields["content"] = course.xml();
    // No lock is taken here: publish() and addFile() each take it, and the mutex is not recursive.
    publish(id, {QJsonDocument(fields).toJson()});
    for (auto file = course.files().begin(); file != course.files().end(); ++file)
        addFile(file.key(), file.value());
}

void ContentService::addFile(const QString& path, const QByteArray& bytes)
{
    const std::lock_guard lock(m_mutex);
    m_files[path] = bytes;
}

QStringList ContentService::fileRequests() const
{
    const std::lock_guard lock(m_mutex);
    return m_fileRequests;
}

std::vector<httplib::Request> ContentService::contentRequests() const
{
    const std::lock_guard lock(m_mutex);
    return m_contentRequests;
}

void ContentService::serveContent(const httplib::Request& request, httplib::Response& response)
{
    // Held until the reply is complete, `tamper` included, so that function must not call methods
    // of this service that lock.
    const std::lock_guard lock(m_mutex);
    m_contentRequests.push_back(request);
    const auto publication = m_publications.constFind(QString::fromStdString(request.matches[1]));
    if (publication == m_publications.constEnd()) {
        response.status = 404;
        return;
    }

    // Parts are counted from 1.
    const int part = std::stoi(request.get_param_value("part"));
    // Rounded up so that no byte is lost: 10 bytes in 3 parts give a size of 4, hence 4, 4 and 2.
    const int partSize = publication->content.size() / publication->parts + 1;
    const QByteArray bytes = publication->content.mid((part - 1) * partSize, partSize);
    httplib::Headers headers{{"totalNumber", std::to_string(publication->parts)},
                             {"isEnd", part == publication->parts ? "true" : "false"}};
    QJsonObject envelope{{"status", 0}};
    if (publication->encrypted) {
        // Each part is sealed by itself, with the public key that came with its request.
        const Encrypted sealed = encrypt(QString::fromStdString(request.get_param_value("key")), bytes);
        headers.insert({{"encrypted", "TRUE"}, {"cipherKey", sealed.cipherKey.toStdString()}});
        envelope["data"] = QString::fromLatin1(sealed.content);
    } else if (publication->parts > 1) {
        envelope["data"] = QString::fromLatin1(bytes);
    } else {
        // Plain content in one part is embedded as a JSON object if it is one, else as a string.
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        envelope["data"] = document.isObject() ? QJsonValue(document.object()) : QString::fromLatin1(bytes);
    }

    if (publication->tamper)
        publication->tamper(part, headers, envelope);
    response.headers.insert(headers.begin(), headers.end());
    response.set_content(QJsonDocument(envelope).toJson().toStdString(), "application/json");
}

void ContentService::serveFile(const httplib::Request& request, httplib::Response& response)
{
    const QString path = QString::fromStdString(request.matches[1]);
    {
        // Logged before the wait and in a scope of its own, so a test can see the request through
        // fileRequests() while the answer is held.
        const std::lock_guard lock(m_mutex);
        m_fileRequests.append(path);
    }
    (void)test_support::waitUntil([this] { return !m_holdFiles; });

    // The file is looked up after the wait, so one that was added during the hold is still served.
    const std::lock_guard lock(m_mutex);
    if (m_files.contains(path))
        response.set_content(m_files[path].toStdString(), "application/octet-stream");
    else
        response.status = 404;
}

} // namespace player_test
