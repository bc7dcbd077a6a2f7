// Files added to the editing page: size limits refuse the whole request, accepted files become elements.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/temporary_home.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class AddFiles : public testing::Test
{
protected:
    AddFiles()
    {
        test_support::newWideCourseware(view);
        // The current layer of the first page, where the tests expect added files to land. The
        // pointer is fetched once, so a test has to stay with this courseware.
        layer = view.currentCourseware()->storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
    }

    /// A file of that name in the scratch folder: a small picture of that colour, or `bytes` of nothing.
    static QString file(const QString& name, qint64 bytes = 0, Qt::GlobalColor colour = Qt::red)
    {
        const QString path = QString::fromStdString((test_support::scratchDir() / name.toStdString()).string());
        if (bytes == 0) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(colour);
            EXPECT_TRUE(picture.save(path));
        } else {
            QFile out(path);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.resize(bytes));
        }
        return path;
    }

    int elementCount() const { return layer->elements().size(); }

    // Declared before the view, the stack and the answers exist when it is built and are destroyed
    // after it.
    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
    Layer* layer = nullptr;
};

TEST_F(AddFiles, ALargeFileRefusesTheWholeRequest)
{
    struct Case
    {
        const char* name;
        qint64 bytes;
    };
    // The png has 5242881 bytes, one more than 5 MiB, so that case sits right at an edge. The
    // upper-case GIF checks that the spelling of the ending does not let a large file through.
    const Case refused[] = {
        {"big.mp3", 60 * 1024 * 1024}, {"big.png", 5 * 1024 * 1024 + 1}, {"big.GIF", 6 * 1024 * 1024}};
    for (const Case& c : refused) {
        answers.answer(QMessageBox::Ok);
        // The small picture comes first in the list, so a count of 0 shows that it is not added
        // before the large file is found.
        view.editorView()->addFiles({file("small.png"), file(c.name, c.bytes)}, EditorView::kInvalidElementPos);
        // The message has to be answered inside addFiles(); the drain that follows gives a late
        // addition the chance to show in the count.
        EXPECT_TRUE(answers.allAnswered()) << c.name;
        test_support::drainEvents();
        EXPECT_EQ(elementCount(), 0) << c.name;
    }
    EXPECT_EQ(answers.titles(), (QStringList{"Add files", "Add files", "Add files"}));
}

TEST_F(AddFiles, AcceptedFilesBecomeElementsNamedAfterThem)
{
    // The text file in the middle is to yield no element, while the pictures around it keep their
    // order.
    view.editorView()->addFiles({file("sun.png"), file("notes.txt", 10), file("moon.png", 0, Qt::blue)},
                                EditorView::kInvalidElementPos);
    // The elements may come after addFiles() has returned, hence the wait. ASSERT ends the test on
    // a timeout, before at(1) could read past a shorter list.
    ASSERT_TRUE(test_support::spinUntil([&] { return elementCount() == 2; }));
    EXPECT_EQ(layer->elements().at(0)->name(), QStringLiteral("sun"));
    EXPECT_EQ(layer->elements().at(1)->name(), QStringLiteral("moon"));
    EXPECT_TRUE(view.canUndo());
}

} // namespace
