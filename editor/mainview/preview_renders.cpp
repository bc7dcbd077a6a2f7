#include "editor/mainview/preview_renders.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/global_settings.h"
#include "player/core/runtime/builtin_pictures.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// A file's time is the kernel's coarse clock, which may lag the one read before the rendering by a few milliseconds.
constexpr qint64 kClockLagMs = 1000;

QSet<QString> idsOf(const Courseware& courseware)
{
    const QList<QString> ids = courseware.resourceManager()->resourceIds();
    return QSet<QString>(ids.begin(), ids.end());
}

/// Where the preview's player copies the picture that it brings along, as it loads any lesson: the resource folder
/// that it shares with the editor.
QString builtInPicturePath()
{
    return GlobalSettings::resDir().filePath(QStringLiteral("%1.png").arg(ztcp::builtin_pictures::kUnfinished));
}

} // namespace

void PreviewRenders::render(Courseware& courseware)
{
    const QString builtIn = builtInPicturePath();
    if (!QFileInfo::exists(builtIn) && !m_builtIns.contains(builtIn))
        m_builtIns.append(builtIn);
    const QSet<QString> before = idsOf(courseware);
    const bool unsaved = courseware.isModified();
    const QDateTime start = QDateTime::currentDateTimeUtc().addMSecs(-kClockLagMs);
    courseware.beginToSave();
    const ResourceManager& resources = *courseware.resourceManager();
    const QSet<QString> after = idsOf(courseware);
    // What was drawn of unsaved work is in the lesson outside every step: an undo back to the saved step must not mark
    // the lesson as stored while it holds the picture of a fill that the step took back, which a save would then keep.
    // A picture drawn before, whose record the lesson still holds, is such a change too, so no set of records tells.
    if (unsaved)
        courseware.markChangedOutsideUndo();
    for (const QString& id : after) {
        if (before.contains(id))
            continue;
        // A record new to the lesson whose file was there already is another lesson's too.
        const QString path = resources.resourceLocalFileName(id);
        const QFileInfo file(path);
        if (!path.isEmpty() && file.exists() && file.lastModified().toUTC() >= start)
            m_written.append({&courseware, id, path, courseware.saveCount()});
    }
}

void PreviewRenders::removeUnneeded(const Courseware& courseware, bool closing)
{
    for (auto written = m_written.begin(); written != m_written.end();) {
        if (written->courseware && written->courseware != &courseware) {
            ++written;
            continue;
        }
        const bool saved = !written->courseware || courseware.saveCount() != written->saves;
        const bool used = !saved && courseware.resourceManager()->isResourceUsed(written->id, true);
        if (!saved && used && !closing) {
            ++written;
            continue;
        }
        if (!saved)
            QFile::remove(written->path);
        written = m_written.erase(written);
    }
    // The preview is gone or goes with the lesson; a lesson that names the picture keeps it.
    if (!courseware.resourceManager()->isResourceUsed(QString::fromLatin1(ztcp::builtin_pictures::kUnfinished), true)) {
        for (const QString& path : qAsConst(m_builtIns))
            QFile::remove(path);
    }
    m_builtIns.clear();
}
