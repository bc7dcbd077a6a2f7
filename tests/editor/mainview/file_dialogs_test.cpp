// The file dialogs that the editor's window opens, as a teacher opens them on the sample: each that shows files names
// their kind, as "Pictures (*.gif ...)" does, and every title is the action's name without the menu's ellipsis.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/document/selection/courseware_selection_model.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "model/story.h"

#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace action_guard;

struct Opening
{
    const char* name;
    std::function<void(SampleInEditor&)> open;
};

void PrintTo(const Opening& opening, std::ostream* out)
{
    *out << opening.name;
}

const Opening kOpenings[] = {
    {"InsertPicture",
     [](SampleInEditor& editor) {
         editor.trigger({"Insert(&I)", "Image"});
     }},
    {"ImportAudioOrVideo",
     [](SampleInEditor& editor) {
         auto* list = editor.view->editorView()->findChild<MediaResourceListView*>();
         ASSERT_NE(list, nullptr);
         auto* import = list->findChild<QPushButton*>(QStringLiteral("import"));
         ASSERT_NE(import, nullptr);
         import->click();
     }},
    {"ExportAsVideo",
     [](SampleInEditor& editor) {
         // Offered where the deployment lets the teacher export video.
         QAction* entry = editor.entry({"File(&F)", "Export", "Export Video"});
         ASSERT_NE(entry, nullptr);
         entry->setEnabled(true);
         entry->trigger();
     }},
    {"DownloadNarrationAndVideo",
     [](SampleInEditor& editor) {
         // Offered for a lesson on the platform whose narration was packaged.
         ztc::MediaResource clip;
         clip.type = ztc::MediaType::Audio;
         clip.genRes = "narration";
         editor.courseware().selectionModel()->currentStoryToEdit()->model()->GetPrimaryMedias().Add(clip);
         QAction* entry = editor.entry({"File(&F)", "Download Primary Medias"});
         ASSERT_NE(entry, nullptr);
         entry->setEnabled(true);
         entry->trigger();
     }},
};

class FileDialog : public SampleInEditor, public testing::WithParamInterface<Opening>
{
};

TEST_P(FileDialog, NamesItsKindOfFileAndHasATitleWithoutAnEllipsis)
{
    openSample();
    QString title;
    QStringList filters;
    bool folders = false;
    answers.answerDialog(
        [&](QDialog& dialog) {
            title = dialog.windowTitle();
            filters = static_cast<QFileDialog&>(dialog).nameFilters();
            folders = static_cast<QFileDialog&>(dialog).testOption(QFileDialog::ShowDirsOnly);
            QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
            return static_cast<QPushButton*>(nullptr);
        },
        [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    GetParam().open(*this);
    ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); })) << "a file dialog opens";
    test_support::drainEvents();

    EXPECT_FALSE(title.isEmpty());
    EXPECT_FALSE(title.endsWith(QChar(0x2026)) || title.endsWith(QLatin1String("..."))) << title.toStdString();
    if (folders)
        return;
    ASSERT_FALSE(filters.isEmpty());
    // A name, then its patterns in brackets.
    static const QRegularExpression named(QStringLiteral(R"(^\w[\w ]* \((\*\.\w+)( \*\.\w+)*\)$)"));
    for (const QString& filter : filters)
        EXPECT_TRUE(named.match(filter).hasMatch()) << filter.toStdString();
}

INSTANTIATE_TEST_SUITE_P(OnTheSample, FileDialog, testing::ValuesIn(kOpenings),
                         [](const testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

} // namespace
