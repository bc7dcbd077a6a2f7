#pragma once

#include "base/deployment.h"

#include <QJsonValue>
#include <QMap>
#include <QProcess>

#include <optional>

namespace test_support {

/// `velbor-platform` on a free port, with its data in the test's scratch folder. While it lives, the deployment
/// settings of this process name it. Link the target platform_fixture.
class RunningPlatform
{
public:
    using Headers = QMap<QString, QString>;

    struct Reply
    {
        int httpStatus = 0; ///< 0 when there was no reply.
        QByteArray body;

        /// Of the envelope; -1 when the body is none.
        int status() const;
        QJsonValue data() const;
    };

    static constexpr char kTenant[] = "local";

    /// Throws when the platform does not start. Without arguments it starts without the sample course, which takes
    /// seconds to make.
    explicit RunningPlatform(QStringList extraArguments = {"--no-sample"});
    ~RunningPlatform();

    /// Starts it again on the same port and data.
    void start();
    /// Asks it to end, and answers its exit code.
    int stop();
    void kill();
    /// Of the running platform's process.
    qint64 processId() const { return m_process.processId(); }

    struct Resident
    {
        qint64 now = 0;
        qint64 peak = 0; ///< Since the start or the last reset.
    };
    /// The process's resident memory, in bytes.
    Resident residentBytes() const;
    void resetPeakResidentBytes() const;

    QString url(const QString& path = "/") const;

    /// A plain request that blocks, and so may be sent from any thread.
    Reply send(const char* method, const QString& path, const Headers& headers = {}, const QByteArray& body = {}) const;

    /// The headers of the school's calls, for the user of that name.
    Headers signIn(const QString& name) const;
    /// Creates a courseware in the first library, and answers its id.
    QString createCourseware(const QString& name) const;
    /// The address of the courseware's page on the platform's library.
    QString lessonPage(const QString& coursewareId) const;
    /// Opens the courseware's lesson to learners, as a teacher does on its page once it is packaged; answers whether
    /// it is open now.
    bool publish(const QString& coursewareId) const;
    /// `scope` is "EDIT" or "PLAY".
    QString sign(const QString& coursewareId, const QString& scope,
                 int userId = ztcb::Deployment::kLocalDefaultUserId) const;
    static Headers signedWith(const QString& sign);

private:
    /// Ends with the test's process, also when that crashes.
    class Process : public QProcess
    {
    protected:
        void setupChildProcess() override;
    };

    QStringList m_arguments;
    Process m_process;
    int m_port = 0;
    std::optional<ztcb::ScopedDeployment> m_deployment;
};

} // namespace test_support
