// Opening a courseware whose media library holds 60 videos beside one that holds 6: the strip must grab the picture
// of an entry only once it is seen, not open every video at each open.

#include "benchmarks/editor/timeline/figures.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "editor/timeline/media_list/media_resource_list_view_item.h"
#include "media/media_engine.h"
#include "tests/model/document_builder.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include <stdexcept>

namespace {

constexpr double kLimit = 2;

/// The editor text of a courseware whose library holds `count` entries of the one video `resourceId`.
QString libraryOf(int count, const QString& resourceId)
{
    ztc::Courseware model(PageManager::elementFactoryManager());
    builder::AddPage(*model.AddStory(1), 1);
    model.GetResources().Add(resourceId.toStdString(), "mp4", "library", {}, 0, {}, "media",
                             ztc::ResourceLocation::Local);
    for (int i = 0; i < count; ++i) {
        ztc::MediaResource entry = builder::Slice(resourceId.toStdString(), 0, 2000, ztc::MediaType::Video);
        entry.genRes.clear();
        entry.name = "Lesson " + std::to_string(i) + " - the teacher at the board";
        model.GetMediaResources().Add(entry);
    }
    return courseware_util::toEditorXml(model);
}

/// The strip under a window's width, over a courseware that is opened anew for each measurement.
struct OpenedLibrary
{
    explicit OpenedLibrary(int count)
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        test_support::Clip clip;
        clip.seconds = 2;
        const auto video = test_support::makeFlashAndBeepClip(test_support::scratchDir() / "library.mp4", clip);
        const QString id = courseware.resourceManager()
                               ->add(QString::fromStdString(video.string()), ztc::ResourceLocation::Local)
                               .id();
        xml = libraryOf(count, id);
        view = new MediaResourceListView(&courseware, {}, &window);
        // As wide as the canvas column of the editor's first layout.
        window.resize(1080, 60);
        view->setGeometry(0, 0, 1080, 60);
        window.show();
    }

    double openSeconds()
    {
        return bench::wallSeconds([&] {
            if (!courseware_util::openFromXml(courseware, xml))
                throw std::runtime_error("the generated courseware does not open");
            courseware.setId(QStringLiteral("bench"));
            // Until the strip has painted what shows and grabbed what it shows.
            QElapsedTimer waited;
            waited.start();
            while (!shownArePictured() && waited.elapsed() < 60'000)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!shownArePictured())
                throw std::runtime_error("the strip shows no pictures");
        });
    }

    bool shownArePictured() const
    {
        const QWidget* viewport = view->scrollArea()->viewport();
        int shown = 0;
        for (const MediaResourceListViewItem* item : view->items()) {
            const QRect at(viewport->mapFromGlobal(item->mapToGlobal(QPoint())), item->size());
            if (!at.intersects(viewport->rect()))
                continue;
            ++shown;
            if (item->grabbedPicture().isNull())
                return false;
        }
        return shown > 0;
    }

    Courseware courseware;
    QString xml;
    QWidget window;
    MediaResourceListView* view;
};

} // namespace

void measureMediaListOpen(bench::Report& report)
{
    if (!ztcm::MediaEngine::init({}))
        throw std::runtime_error("the media engine does not start");
    {
        OpenedLibrary many(60);
        OpenedLibrary few(6);
        report.add("medialist-open",
                   bench::medianRatio([&] { return many.openSeconds(); }, [&] { return few.openSeconds(); }), kLimit);
    }
    ztcm::MediaEngine::uninit();
}
