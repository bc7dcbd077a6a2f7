#pragma once

#include "webapi/task.h"

#include <QList>
#include <QPointer>
#include <QString>

class FileTransport;

namespace ztc {
class Courseware;
class Element;
class Page;
} // namespace ztc

namespace ztcm {
class MediaConverter;
}

/// Re-encodes, one after the other, the videos that video elements show into MP4, and points each element at its
/// new file, marked converted. Works on a copy of the courseware that nothing else changes while it runs; the
/// requests address the elements by position, so that the results can be found again in the document.
class TranscodeCoursewareVideosTask : public ztcb::Task
{
    Q_OBJECT

public:
    struct Request
    {
        int pageIndex = 0;
        int layerIndex = 0;
        /// The group that holds the video in the layer's list, or -1.
        int parentIndex = -1;
        int elementIndex = 0;
        /// In bytes, when the request was made.
        qint64 fileSize = 0;
    };

    /// Up to this size a result is stored on the GUI thread, in bytes.
    static constexpr qint64 kSyncStoreLimit = 10240;

    TranscodeCoursewareVideosTask(ztc::Courseware* courseware, const QList<Request>& requests,
                                  QObject* parent = nullptr, int type = 0);
    ~TranscodeCoursewareVideosTask() override;

    /// Every video element, on a layer or in a group on it, with a resource that it has not been converted from yet.
    static QList<Request> generateRequests(ztc::Courseware& courseware);
    /// The element at that place, or null.
    static ztc::Element* getElementVideo(ztc::Page& page, int layerIndex, int parentIndex, int elementIndex);

    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void startNextRequest();
    QString outputPath() const;
    void onConvertFinished();
    void onConvertFailed(int error, const QString& message);
    void onCopyFinished(const QString& source, const QString& result);
    void useConvertedFile(const QString& id, const QString& path);
    void failConversion();
    void release();

    ztc::Courseware* m_courseware;
    const QList<Request> m_requests;
    int m_currentIndex = -1;
    ztcm::MediaConverter* m_converter = nullptr;
    FileTransport* m_fileTransport = nullptr;
    ztc::Element* m_currentElement = nullptr;
    QString m_currentResourceId;
};
