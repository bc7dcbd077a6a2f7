#pragma once

#include "base/courseware_info.h"
#include "webapi/transport.h"

#include <QList>

/// The editor's one client of the platform's web services. Each call sends one request and returns its sequence
/// number at once; the reply reaches the handler on the GUI thread. Calls about one courseware carry the user sign
/// that the user settings keep for it; addresses come from the environment in use at the moment of the call.
/// Outside text is percent-encoded before it goes into an address.
class Transport : public ztcb::Transport
{
    Q_OBJECT

public:
    static constexpr int kMaxParallelRequests = 2;
    /// In milliseconds.
    static constexpr int kShortTimeout = 20000;
    static constexpr int kQueryTimeout = 30000;
    static constexpr int kContentTimeout = 60000;

    explicit Transport(QObject* parent = nullptr);
    ~Transport() override;

    /// Null while there is none.
    static inline Transport* singleton = nullptr;

    // The editor contents of one courseware. A negative version means the latest; an empty save mode, any.

    int getCoursewareVersions(const QString& coursewareId, const QString& saveMode, int limit,
                              const ztcb::ResponseHandler& handler);
    int setCoursewareTag(const QString& coursewareId, int version, bool historyVersion, const QString& tag,
                         const ztcb::ResponseHandler& handler);
    int getEditorCourseware(const QString& coursewareId, int version, const QString& key,
                            const ztcb::ResponseHandler& handler);
    int saveEditorCourseware(const QString& coursewareId, const QString& content, const QString& saveMode,
                             const ztcb::ResponseHandler& handler);
    int saveCoursewareInfo(const ztcb::CoursewareInfo& info, const ztcb::ResponseHandler& handler);
    int savePlayerCourseware(const QString& coursewareId, const QString& content, const ztcb::ResponseHandler& handler);

    // Work that the platform does for a courseware.

    int packageCourseware(const QString& coursewareId, const QString& callbackUrl, int timeoutMs,
                          const ztcb::ResponseHandler& handler);
    int queryCoursewareTasks(const QString& coursewareId, const ztcb::ResponseHandler& handler);
    int mergePrimaryMedias(const QString& coursewareId, const ztcb::ResponseHandler& handler);
    int queryMergeStatus(const QString& coursewareId, const QString& mergeId, const ztcb::ResponseHandler& handler);
    int queryConvertPPTProgress(const QString& pptId, const ztcb::ResponseHandler& handler);
    int restorePrimaryMedia(const QString& coursewareId, const ztcb::ResponseHandler& handler);

    // The lock that lets one user edit a courseware at a time.

    int getCoursewareEditor(const QString& coursewareId, const ztcb::ResponseHandler& handler);
    int kickCoursewareEditor(const QString& coursewareId, const ztcb::ResponseHandler& handler);

    // The account and the user signs.

    /// Exchanges the account service's ticket for the tokens of the local account.
    int getAccessToken(const QString& guildAuth, const ztcb::ResponseHandler& handler);
    /// For the signed-in user. `scope` is "EDIT" or "PLAY".
    int getUserSign(const QString& coursewareId, const QString& scope, const ztcb::ResponseHandler& handler);
    /// For the user of that id in the organisation `orgCode`.
    int getUserSign(const QString& coursewareId, const QString& scope, const QString& userId, const QString& orgCode,
                    const ztcb::ResponseHandler& handler);
    /// For the shared libraries.
    int getWhiteUserSign(const QString& coursewareId, const ztcb::ResponseHandler& handler);

    // The school platform, as the signed-in user.

    int queryCoursewareCategories(const ztcb::ResponseHandler& handler);
    /// Empty filters match all.
    int queryCoursewareLibraries(const QString& libraryId, const QString& libraryName,
                                 const ztcb::ResponseHandler& handler);
    int createCoursewareLibrary(const QString& libraryName, const QString& material, const QString& projectId,
                                const QString& projectName, const ztcb::ResponseHandler& handler);
    int createCourseware(int coursewareLibraryId, const QString& coursewareName, const ztcb::ResponseHandler& handler);
    int publishCourseware(int coursewareId, const ztcb::ResponseHandler& handler);
    int queryCoursewareInfos(const QList<int>& coursewareIds, const ztcb::ResponseHandler& handler);

private:
    int send(ztcb::Request request, int timeout, const ztcb::ResponseHandler& handler);
    /// A request that carries the courseware's own sign, also when that is empty.
    static ztcb::Request signedRequest(ztcb::Request::Method method, const QString& url, const QString& coursewareId);
    static ztcb::Request schoolRequest(const QString& url);
};
