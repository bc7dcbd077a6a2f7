#include "webapi/file_transfer.h"

#include <QLocale>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslConfiguration>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace ztcb {

namespace {

/// What the connection takes at once, and what the worker reads of the file at a time; and what it takes in at a time
/// of a download, which it writes before it reads more.
constexpr long kBufferBytes = 512 * 1024;
/// The most of an answer that is kept, as Qt's replies are kept (`kMaxReplySize`); an upload's answer is a few names.
constexpr size_t kMaxAnswerBytes = 256 * 1024 * 1024;
constexpr int kLongestWaitMSecs = 1000;

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Error = QNetworkReply::NetworkError;

/// The errors that Qt gives a reply of these HTTP statuses.
constexpr std::pair<long, Error> kErrorsOfStatuses[] = {
    {401, QNetworkReply::AuthenticationRequiredError},
    {403, QNetworkReply::ContentAccessDenied},
    {404, QNetworkReply::ContentNotFoundError},
    {405, QNetworkReply::ContentOperationNotPermittedError},
    {407, QNetworkReply::ProxyAuthenticationRequiredError},
    {409, QNetworkReply::ContentConflictError},
    {410, QNetworkReply::ContentGoneError},
    {418, QNetworkReply::ProtocolInvalidOperationError},
    {500, QNetworkReply::InternalServerError},
    {501, QNetworkReply::OperationNotImplementedError},
    {503, QNetworkReply::ServiceUnavailableError},
};

/// The error that Qt gives a reply of this HTTP status.
Error errorOfStatus(long status)
{
    for (const auto& [known, error] : kErrorsOfStatuses) {
        if (known == status)
            return error;
    }
    if (status >= 400 && status < 500)
        return QNetworkReply::UnknownContentError;
    if (status >= 500)
        return QNetworkReply::UnknownServerError;
    return QNetworkReply::NoError;
}

/// The errors that Qt gives transfers that fail so; any other failure is an unknown one of the network.
constexpr std::pair<CURLcode, Error> kErrorsOfResults[] = {
    {CURLE_OK, QNetworkReply::NoError},
    {CURLE_UNSUPPORTED_PROTOCOL, QNetworkReply::ProtocolUnknownError},
    {CURLE_URL_MALFORMAT, QNetworkReply::ProtocolUnknownError},
    {CURLE_COULDNT_RESOLVE_PROXY, QNetworkReply::ProxyNotFoundError},
    {CURLE_COULDNT_RESOLVE_HOST, QNetworkReply::HostNotFoundError},
    {CURLE_COULDNT_CONNECT, QNetworkReply::ConnectionRefusedError},
    {CURLE_OPERATION_TIMEDOUT, QNetworkReply::TimeoutError},
    {CURLE_ABORTED_BY_CALLBACK, QNetworkReply::OperationCanceledError},
    {CURLE_SSL_CONNECT_ERROR, QNetworkReply::SslHandshakeFailedError},
    {CURLE_PEER_FAILED_VERIFICATION, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_CERTPROBLEM, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_CIPHER, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_CACERT_BADFILE, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_ISSUER_ERROR, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_INVALIDCERTSTATUS, QNetworkReply::SslHandshakeFailedError},
    {CURLE_USE_SSL_FAILED, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SEND_ERROR, QNetworkReply::RemoteHostClosedError},
    {CURLE_RECV_ERROR, QNetworkReply::RemoteHostClosedError},
    {CURLE_GOT_NOTHING, QNetworkReply::RemoteHostClosedError},
    {CURLE_PARTIAL_FILE, QNetworkReply::RemoteHostClosedError},
    {CURLE_WEIRD_SERVER_REPLY, QNetworkReply::ProtocolFailure},
    {CURLE_WRITE_ERROR, QNetworkReply::UnknownContentError},
};

Error errorOf(CURLcode result)
{
    for (const auto& [known, error] : kErrorsOfResults) {
        if (known == result)
            return error;
    }
    return QNetworkReply::UnknownNetworkError;
}

/// What Qt names the language of its requests by, where the request names none.
QByteArray acceptedLanguages()
{
    const QString system = QLocale::system().name().replace('_', '-');
    if (system == QLatin1String("C"))
        return "en,*";
    return (system.startsWith(QLatin1String("en-")) ? system + ",*" : system + ",en,*").toLatin1();
}

void setTls(CURL* easy, const QSslConfiguration& tls)
{
    switch (tls.protocol()) {
    case QSsl::TlsV1_2:
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
        break;
    case QSsl::TlsV1_3:
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_3 | CURL_SSLVERSION_MAX_TLSv1_3));
        break;
    case QSsl::TlsV1_3OrLater:
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_3));
        break;
    default:
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        break;
    }
    // Whatever the request says, the server's certificate and name are checked.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

} // namespace

struct FileTransfer::State
{
    FileTransfer* owner = nullptr;
    std::unique_ptr<QFile> file;
    /// A download's: the file takes what the answer brings.
    bool receiving = false;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    std::atomic<bool> cancelled = false;
    std::atomic<bool> wakePending = false;
    /// Held by a download's write into the file, and by the cancel, which returns only once the worker writes no more:
    /// a retry empties the same file at once, and a block still being written would land in it.
    std::mutex writing;

    /// The worker's alone until `done`.
    std::string body;
    std::vector<QByteArray> setCookies;
    bool fileFailed = false;

    std::mutex mutex;
    // Under the mutex.
    qint64 moved = 0;
    /// A download's length, -1 while unknown.
    qint64 total = -1;
    bool done = false;
    CURLcode result = CURLE_OK;
    long status = 0;

    std::thread worker;

    ~State()
    {
        curl_multi_cleanup(multi);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void notify()
    {
        if (!wakePending.exchange(true))
            QMetaObject::invokeMethod(owner, "deliver", Qt::QueuedConnection);
    }

    void run()
    {
        fileFailed = ::lseek(file->handle(), 0, SEEK_SET) != 0;
        if (!fileFailed)
            curl_multi_add_handle(multi, easy);
        int running = fileFailed ? 0 : 1;
        while (running && !cancelled) {
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            if (running)
                curl_multi_poll(multi, nullptr, 0, kLongestWaitMSecs, nullptr);
        }
        CURLcode ended = CURLE_ABORTED_BY_CALLBACK;
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && !cancelled)
                ended = message->data.result;
        }
        long answered = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answered);
        curl_multi_remove_handle(multi, easy);
        {
            const std::lock_guard lock(mutex);
            done = true;
            result = ended;
            status = answered;
        }
        notify();
    }

    static size_t read(char* buffer, size_t size, size_t count, void* data)
    {
        auto* state = static_cast<State*>(data);
        if (state->cancelled)
            return CURL_READFUNC_ABORT;
        ssize_t got;
        do
            got = ::read(state->file->handle(), buffer, size * count);
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            state->fileFailed = true;
            return CURL_READFUNC_ABORT;
        }
        return static_cast<size_t>(got);
    }

    static int seek(void* data, curl_off_t offset, int origin)
    {
        auto* state = static_cast<State*>(data);
        return ::lseek(state->file->handle(), offset, origin) < 0 ? CURL_SEEKFUNC_FAIL : CURL_SEEKFUNC_OK;
    }

    static size_t write(char* bytes, size_t size, size_t count, void* data)
    {
        auto* state = static_cast<State*>(data);
        const size_t length = size * count;
        if (state->receiving) {
            const std::lock_guard lock(state->writing);
            return !state->cancelled && state->store(bytes, length) ? length : 0;
        }
        if (state->cancelled)
            return 0;
        if (state->body.size() + length > kMaxAnswerBytes)
            return 0;
        state->body.append(bytes, length);
        return length;
    }

    /// Whether the answer, as far as it has come, has a success status.
    bool succeeds() const
    {
        long answered = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answered);
        return answered / 100 == 2;
    }

    /// Writes what a download brings into the file, where the answer is a success; what a server says with an error
    /// status is passed over, and not logged either: it may repeat a secret.
    bool store(const char* bytes, size_t length)
    {
        if (!succeeds())
            return true;
        while (length > 0) {
            const ssize_t written = ::write(file->handle(), bytes, length);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                fileFailed = true;
                return false;
            }
            bytes += written;
            length -= size_t(written);
        }
        return true;
    }

    static size_t header(char* bytes, size_t size, size_t count, void* data)
    {
        auto* state = static_cast<State*>(data);
        const QByteArray line = QByteArray(bytes, int(size * count)).trimmed();
        // Only the last answer's cookies count.
        if (line.startsWith("HTTP/"))
            state->setCookies.clear();
        else if (line.toLower().startsWith("set-cookie:"))
            state->setCookies.push_back(line.mid(int(sizeof "set-cookie:") - 1).trimmed());
        return size * count;
    }

    static int progress(void* data, curl_off_t receiveTotal, curl_off_t received, curl_off_t, curl_off_t sent)
    {
        auto* state = static_cast<State*>(data);
        if (state->cancelled)
            return 1;
        // What an answer with an error status brings is no progress of the download.
        if (state->receiving && !state->succeeds())
            return 0;
        const qint64 movedNow = state->receiving ? received : sent;
        bool moved = false;
        {
            const std::lock_guard lock(state->mutex);
            moved = state->moved != movedNow;
            state->moved = movedNow;
            if (state->receiving)
                state->total = receiveTotal > 0 ? receiveTotal : -1;
        }
        if (moved)
            state->notify();
        return 0;
    }
};

FileTransfer::FileTransfer(Method method, const QNetworkRequest& request, std::unique_ptr<QFile> file,
                           QNetworkCookieJar* jar, QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>())
    , m_url(request.url())
    , m_jar(jar)
    , m_receiving(method == Method::Get)
    , m_total(m_receiving ? -1 : file->size())
{
    initialiseOnce();
    State& state = *m_state;
    state.owner = this;
    state.file = std::move(file);
    state.receiving = m_receiving;
    state.easy = curl_easy_init();
    state.multi = curl_multi_init();

    // The headers that the request names, and those that Qt adds where it names none.
    const auto add = [&state](const QByteArray& line) { state.headers = curl_slist_append(state.headers, line); };
    // A known header that the request sets is among its raw ones too.
    for (const QByteArray& name : request.rawHeaderList())
        add(name + ": " + request.rawHeader(name));
    if (const QByteArray type = request.header(QNetworkRequest::ContentTypeHeader).toByteArray();
        !type.isEmpty() && !request.hasRawHeader("Content-Type"))
        add("Content-Type: " + type);
    if (!request.hasRawHeader("User-Agent"))
        add("User-Agent: Mozilla/5.0");
    if (!request.hasRawHeader("Accept-Language"))
        add("Accept-Language: " + acceptedLanguages());
    if (jar && !request.hasRawHeader("Cookie")) {
        QByteArray cookies;
        for (const QNetworkCookie& cookie : jar->cookiesForUrl(m_url))
            cookies += (cookies.isEmpty() ? "" : "; ") + cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        if (!cookies.isEmpty())
            add("Cookie: " + cookies);
    }
    // Qt sends the body at once, and a server that takes it without a word stays served as before.
    add("Expect:");

    CURL* easy = state.easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_url.toEncoded().constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state.headers);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Qt speaks HTTP/2 only to a request that allows it, which none does.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // A name still being looked up when the upload goes is left to its lookup, rather than waited for.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    setTls(easy, request.sslConfiguration());
    switch (method) {
    case Method::Get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferBytes);
        break;
    case Method::Post:
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_total));
        break;
    case Method::Put:
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_total));
        break;
    }
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kBufferBytes);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &State::read);
    curl_easy_setopt(easy, CURLOPT_READDATA, &state);
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &State::seek);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, &state);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &State::header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &State::progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);

    state.worker = std::thread([&state] { state.run(); });
}

FileTransfer::~FileTransfer()
{
    cancel();
    m_state->worker.join();
}

void FileTransfer::cancel()
{
    m_done = true;
    {
        const std::lock_guard lock(m_state->writing);
        m_state->cancelled = true;
    }
    curl_multi_wakeup(m_state->multi);
}

std::unique_ptr<QFile> FileTransfer::takeFile()
{
    // Once done, the worker touches the file no more.
    const std::lock_guard lock(m_state->mutex);
    return m_state->done ? std::move(m_state->file) : nullptr;
}

void FileTransfer::deliver()
{
    if (m_done)
        return;
    State& state = *m_state;
    state.wakePending = false;
    qint64 moved = 0;
    bool done = false;
    CURLcode result = CURLE_OK;
    long status = 0;
    {
        const std::lock_guard lock(state.mutex);
        moved = state.moved;
        done = state.done;
        result = state.result;
        status = state.status;
        if (m_receiving)
            m_total = state.total;
    }
    if (moved != m_reported) {
        m_reported = moved;
        const QPointer<FileTransfer> alive(this);
        emit progress(moved, m_total);
        if (!alive || m_done)
            return;
    }
    if (!done)
        return;
    m_done = true;
    m_httpStatus = int(status);
    m_body = QByteArray::fromStdString(state.body);
    m_fileFailed = state.fileFailed;
    m_error = errorOf(result);
    if (m_error == QNetworkReply::NoError && status / 100 != 2)
        m_error = errorOfStatus(status);
    if (m_jar) {
        for (const QByteArray& line : state.setCookies)
            m_jar->setCookiesFromUrl(QNetworkCookie::parseCookies(line), m_url);
    }
    emit finished();
}

} // namespace ztcb
