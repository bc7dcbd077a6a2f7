#pragma once

#include "local_platform/store/school.h"

#include <QDir>
#include <QMap>

#include <memory>
#include <optional>

class QTemporaryDir;

namespace ztc {
class Courseware;
struct Resource;
} // namespace ztc

namespace platform {

struct Services;

/// The lesson that a new platform shows first. Its source lies in the build's "sample" folder: the editor's XML, the
/// drawings made into pictures at build time, and the text of its narration. The narration, the video and the pictures
/// of shapes and tables are made here, and the lesson is then stored and packaged like any other courseware.
class SampleCourse
{
public:
    explicit SampleCourse(Services& services);
    ~SampleCourse();

    /// Does it all when the school has no lesson yet, or finishes what an earlier start left of the sample as the
    /// school's first lesson: it stores the content that is missing and packages what is not packaged. Answers the
    /// courseware's id, or nothing. Throws std::runtime_error; nothing is stored then, unless it was the packaging that
    /// failed.
    std::optional<QString> installIfNew();

private:
    /// The school's first lesson, when it is the sample and not yet finished.
    std::optional<Lesson> unfinishedSample(const Lesson& first, const QString& name) const;
    void makeFiles(ztc::Courseware& courseware);
    QString makeFile(const ztc::Resource& resource) const;
    void drawStandIns(ztc::Courseware& courseware);
    /// The fonts of the texts, as the editor's packaging adds them.
    void addFonts(ztc::Courseware& courseware);
    /// Moves the made files to the courseware's folders, and gives each resource its address and size.
    void publishFiles(ztc::Courseware& courseware, const QString& coursewareId);
    static void timePages(ztc::Courseware& courseware, const QMap<QString, qint64>& narrationMs);
    void store(ztc::Courseware& courseware, const QString& coursewareId);

    Services& m_services;
    const QDir m_source;
    const QDir m_sharedPictures;
    QMap<QString, QString> m_narrations; ///< By resource id.
    std::unique_ptr<QTemporaryDir> m_staging;
    QMap<QString, QString> m_madeFiles;    ///< By resource id.
    QMap<QString, QString> m_videoPosters; ///< The pictures that videos show before they play, by resource id.
};

} // namespace platform
