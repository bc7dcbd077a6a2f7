/*
 * Replaces the file behind the first selected image, audio or video element, or saves a copy of it
 * to disk. replaceFile() picks the routine by element type; each one asks for a file, checks its
 * size, converts or imports it and ends in one undo command handed to the view through
 * yieldCommand(). Audio and video keep the element's id across that work and look the element up
 * again, as the layer may have changed by then. A cancelled dialog or a refused file ends the work
 * before a command exists. The folder used last is shared by the dialogs through UserSettings.
 */
#include "editor/canvas/view/canvas_media_files.h"

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "editor/canvas/view/canvas_file_dialogs.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/packaging/import/import_files_task.h"
#include "editor/services/media/transcode.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/images.h"
#include "editor/undo/elements/replace_image_resource_command.h"
#include "editor/undo/elements/replace_media_resource_command.h"
#include "editor/undo/for_command.h"
#include "editor/widgets/dialogs/task_time_dialog.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_video.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// The limits are in bytes and are compared with `>`, so a GIF of exactly 3145728 bytes still
// passes and one byte more is refused. The warnings spell the sizes out in their text, so a
// changed limit needs a changed message and translation.
constexpr qint64 kGifLimit = 3 * kMiB;
constexpr qint64 kPictureLimit = 5 * kMiB;
constexpr qint64 kAudioLimit = 50 * kMiB;
constexpr qint64 kVideoLimit = 1024 * kMiB;
constexpr QSize kReplaceDialogSize(400, 150);

void warn(QWidget* parent, const QString& text)
{
    // The texts are looked up in the translation context of PageGraphicsView; another class's tr()
    // would not find the existing translations.
    ztcb::Messagebox::warning(parent, PageGraphicsView::tr("Replace file"), text, QMessageBox::Ok, QMessageBox::Ok);
}

/// The chosen file, remembering its folder; empty when nothing was chosen.
QString chooseFile(QWidget* parent, const QString& caption, const QString& filter)
{
    UserSettings* settings = UserSettings::instance();
    const QString file = canvas_file_dialogs::openFileName(parent, caption, settings->previousDir, filter);
    // A cancelled dialog leaves the remembered folder as it was.
    if (!file.isEmpty())
        settings->previousDir = QFileInfo(file).absolutePath();
    return file;
}

// The id sits in a different model class for each kind, without a common accessor, hence the
// casts. A null model or another kind falls through to the empty string, on which saveAsFile()
// gives up.
QString resourceIdOf(const Element& element)
{
    if (const auto* picture = dynamic_cast<const ztc::ElementPic*>(element.model()))
        return QString::fromStdString(picture->GetResId());
    if (const auto* audio = dynamic_cast<const ztc::ElementAudio*>(element.model()))
        return QString::fromStdString(audio->GetResId());
    if (const auto* video = dynamic_cast<const ztc::ElementVideo*>(element.model()))
        return QString::fromStdString(video->GetResId());
    return QString();
}

/// Copies `source` to `target`, which an existing file keeps being until the copy has succeeded.
bool copyWhole(const QString& source, const QString& target)
{
    // Copying in pieces keeps a large video out of memory: a file of 2.5 MiB goes over in three
    // writes of 1, 1 and 0.5 MiB.
    constexpr qint64 kChunk = 1024 * 1024;
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and puts it in the target's place only in commit().
    // Leaving the function without a commit discards what was written.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // An empty chunk before the end means that reading failed, a short write that the target
        // could not take the data. After cancelWriting() commit() returns false, so both cases
        // report failure. An empty source skips the loop and gives an empty copy.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            break;
        }
    }
    return in.error() == QFile::NoError && out.commit();
}

} // namespace

// Runs while the view is itself still being constructed, so pageScene() must already give the
// scene at that point.
CanvasMediaFiles::CanvasMediaFiles(PageGraphicsView& view)
    : m_view(view)
    , m_document(view.pageScene())
{}

// The pointer is borrowed from the document and is good only until the document changes; code that
// lets events through must keep the id instead.
const Element* CanvasMediaFiles::firstSelectedElement() const
{
    const Layer* layer = m_document.currentLayer();
    if (!layer)
        return nullptr;
    const QList<const Element*> selected = layer->selectionModel()->selectedElements();
    return selected.isEmpty() ? nullptr : selected.first();
}

void CanvasMediaFiles::replaceFile(bool keepSize)
{
    const Element* element = firstSelectedElement();
    if (!element || !m_view.isEditable())
        return;
    // `keepSize` matters to images alone. Elements of other types are left as they are, without a
    // message.
    if (element->isType("image"))
        replaceImage(*element, keepSize);
    else if (element->isType("audio"))
        replaceAudio(*element);
    else if (element->isType("video"))
        replaceVideo(*element);
}

void CanvasMediaFiles::replaceImage(const Element& element, bool keepSize)
{
    const QString file =
        chooseFile(&m_view, PageGraphicsView::tr("Select Image Files"),
                   PageGraphicsView::tr("Images (") + ztcb::util::imageSuffixJoinString() + QLatin1Char(')'));
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    // Lower case makes PHOTO.GIF count as a GIF. A GIF of 4 MiB is refused by the first check,
    // while a PNG of 4 MiB passes the second, whose limit is 5 MiB.
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("gif") && info.size() > kGifLimit) {
        warn(&m_view, PageGraphicsView::tr("Too large gif have been selected, please select the gif within 3M."));
        return;
    }
    if (suffix != QLatin1String("gif") && ztcb::util::isImageSuffix(suffix) && info.size() > kPictureLimit) {
        warn(&m_view,
             PageGraphicsView::tr("Too large pictures have been selected, please select the picture within 5M."));
        return;
    }
    QStringList converted;
    util::convertImageFiles({file}, converted, QStringLiteral("png"), QStringLiteral("gif,jpg,jpeg"));
    // The converter reports through the list: no entry means that there is no file to put in
    // place, so the element keeps its old one.
    if (converted.isEmpty()) {
        warn(&m_view, PageGraphicsView::tr("Failed to convert to png format, can't replace."));
        return;
    }
    m_view.yieldCommand(std::make_unique<undo_cmds::ReplaceImageResourceCommand>(undo_cmds::forCommand(element),
                                                                                 converted.first(), keepSize));
}

void CanvasMediaFiles::replaceAudio(const Element& element)
{
    const QString file =
        chooseFile(&m_view, PageGraphicsView::tr("Select Audio Files"),
                   PageGraphicsView::tr("Audio (") + ztcb::util::audioSuffixJoinString() + QLatin1Char(')'));
    if (file.isEmpty())
        return;
    // Checked before the conversion, so that an oversized file costs no transcoding time.
    if (QFileInfo(file).size() > kAudioLimit) {
        warn(QApplication::activeWindow(),
             PageGraphicsView::tr("Too large audio have been selected, please select the audio within 50MB."));
        return;
    }
    // Copied before the conversion starts, since `element` may be gone when it ends. From there on
    // only the id is used.
    const Id id = element.id();
    QStringList converted;
    util::transcodeMediaFiles({file}, converted, QStringLiteral("mp3"), -1);
    // The conversion lets events through, so the element is looked up again.
    const Layer* layer = m_document.currentLayer();
    const Element* target = layer ? element_util::elementInLayerById(layer, id) : nullptr;
    if (!converted.isEmpty() && target)
        m_view.yieldCommand(std::make_unique<undo_cmds::ReplaceAudioResourceCommand>(undo_cmds::forCommand(*target),
                                                                                     converted.first()));
}

void CanvasMediaFiles::replaceVideo(const Element& element)
{
    const QString file =
        chooseFile(&m_view, PageGraphicsView::tr("Select Video Files"),
                   PageGraphicsView::tr("Video (") + ztcb::util::videoSuffixJoinString() + QLatin1Char(')'));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).size() > kVideoLimit) {
        warn(QApplication::activeWindow(),
             PageGraphicsView::tr("Too large video have been selected, please select the video within 1GB."));
        return;
    }
    const Id id = element.id();
    // The task is given the view as parent and outlives this function when no dialog is shown, so
    // the handler below captures its values by copy. With the view as context object the
    // connection ends if the view is destroyed first.
    auto* task = new ImportFilesTask(file, false, &m_view);
    // One command when the import ends, for the element as it is then; without a stored file, none.
    QObject::connect(task, &ztcb::Task::finished, &m_view, [view = &m_view, task, id, file] {
        // The names are keyed by the path that was chosen; a path without an entry gives an empty
        // string, which counts as failure below.
        const QString stored = task->newFileNames().value(file);
        const Layer* layer = view->currentLayer();
        const Element* target = layer ? element_util::elementInLayerById(layer, id) : nullptr;
        if (stored.isEmpty() || !target) {
            warn(QApplication::activeWindow(), PageGraphicsView::tr("Failed to replace file."));
            return;
        }
        view->yieldCommand(
            std::make_unique<undo_cmds::ReplaceVideoResourceCommand>(undo_cmds::forCommand(*target), stored));
    });
    // An import estimated to take time gets a dialog, which is handed the failure text. A short
    // one runs without a dialog and needs its own handler for failed(), connected before start()
    // because the task may end at once.
    if (task->evaluateTotalMSecs() > 0) {
        auto* dialog = new TaskTimeDialog(task, PageGraphicsView::tr("Failed to replace file."), &m_view);
        dialog->setWindowTitle(PageGraphicsView::tr("Replace file"));
        dialog->setFixedSize(kReplaceDialogSize);
        // The task deletes itself when it ends, which may be at once.
        const QPointer<ImportFilesTask> running = task;
        task->start();
        // The pointer turns null when the task has deleted itself. Opening the dialog for a task
        // that has already ended would leave it waiting for nothing, so exec() runs only while the
        // import does.
        if (running && running->isRunning())
            dialog->exec();
        dialog->deleteLater();
    } else {
        QObject::connect(task, &ztcb::Task::failed, &m_view,
                         [] { warn(QApplication::activeWindow(), PageGraphicsView::tr("Failed to replace file.")); });
        task->start();
    }
}

// Unlike replaceFile() this does not ask for an editable view, since the document stays unchanged.
void CanvasMediaFiles::saveAsFile()
{
    const Element* element = firstSelectedElement();
    const Page* shown = m_document.page();
    if (!element || !shown)
        return;
    const QString id = resourceIdOf(*element);
    if (id.isEmpty() || !(element->isType("image") || element->isType("audio") || element->isType("video")))
        return;
    // The resource id is resolved to a local file by the courseware's resource manager, which is
    // why a shown page is needed as well as an element.
    const QString source = shown->courseware()->resourceManager()->resourceLocalFileName(id);
    UserSettings* settings = UserSettings::instance();
    const QString target =
        canvas_file_dialogs::saveFileName(&m_view, PageGraphicsView::tr("Save File"), settings->previousDir);
    if (target.isEmpty())
        return;
    settings->previousDir = QFileInfo(target).absolutePath();
    // The dialog has asked whether to replace an existing file; it is replaced only once the copy is whole.
    if (!copyWhole(source, target))
        ztcb::Messagebox::warning(&m_view, PageGraphicsView::tr("Save File"),
                                  PageGraphicsView::tr("Failed to save the file."), QMessageBox::Ok, QMessageBox::Ok);
}
