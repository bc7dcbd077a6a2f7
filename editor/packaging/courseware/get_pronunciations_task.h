#pragma once

#include "editor/document/id.h"
#include "webapi/task.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class Element;

namespace ztcb {
class DownloadResourcesTask;
struct Request;
struct Response;
} // namespace ztcb

/// Fetches the system voice's recording of the text of oral elements: one request to the platform's speech service,
/// then the downloads into the courseware resource folder, each file renamed to its content id and written into its
/// element. Runs on the GUI thread; the elements must outlive the task.
class GetPronunciationsTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The request failed, or the service answered with an error.
    static constexpr int kRequestFailed = 1003;

    struct PronunciationInfo
    {
        Element* element = nullptr;
        /// The reference text when the task was made.
        QString text;
        /// The content id of the downloaded file, once the downloads end.
        QString resourceId;
        QString url;
        /// The download's name in the resource folder.
        QString fileName;
    };

    /// One entry per element key (page id, "-", element id); a later element with the same key replaces the earlier.
    GetPronunciationsTask(int type, const QList<Element*>& elements, QObject* parent = nullptr);
    ~GetPronunciationsTask() override;

    /// Makes this task the packaging's pronunciation step.
    static void install();

    const QHash<QString, PronunciationInfo>& pronunciations() const { return m_pronunciations; }

    qint64 evaluateTotalMSecs() const override;

signals:
    /// Model element id to the absolute path of its pronunciation file; just before `finished`.
    void gotten(const QHash<Id, QString>& pronunciations);

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    bool needsRequest(const PronunciationInfo& info) const;
    void onGetPronunciations(const ztcb::Request& request, const ztcb::Response& response);
    void onDownloadPronunciationsFinished();

    QHash<QString, PronunciationInfo> m_pronunciations;
    QPointer<ztcb::DownloadResourcesTask> m_downloadTask;
};
