/*
 * Shows the video compress dialog with a stored limit of 512 and checks its size, the number in
 * its field and the place of its labels, field and buttons.
 */
#include "editor/mainview/video_compress_dialog.h"
#include "editor/services/settings/user_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

// Gives the widget's rectangle in the dialog's coordinates, however deeply it is nested. The
// dialog must be an ancestor of the widget.
QRect inDialog(const QWidget& widget, const QWidget& dialog)
{
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

TEST(VideoCompressDialog, KeepsItsContentInsideTheMarginsOfEveryDialog)
{
    ASSERT_TRUE(useEditorStyle());
    UserSettings::instance()->videoCompressLimit = 512;
    VideoCompressDialog dialog(nullptr);
    ASSERT_TRUE(showAndActivate(dialog));
    grab(dialog, "video_compress_dialog");
    EXPECT_EQ(dialog.size(), QSize(400, 160));
    EXPECT_EQ(dialog.limitEdit()->text(), "512");

    // For a dialog of 400 by 160 this leaves 368 by 128, starting at (16, 16).
    constexpr int kMargin = 16;
    const QRect inside = dialog.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>("normal");
    ASSERT_EQ(labels.size(), 2);
    QList<QWidget*> content{labels[0], labels[1], dialog.limitEdit()};
    for (QPushButton* button : dialog.findChildren<QPushButton*>("normal"))
        content.append(button);
    ASSERT_EQ(content.size(), 5);
    for (const QWidget* widget : content)
        EXPECT_TRUE(inside.contains(inDialog(*widget, dialog)))
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();

    // The unit stands beside its field, not at the far edge of the dialog.
    const QLabel* unit = labels[0]->text() == "MB" ? labels[0] : labels[1];
    // `QRect::right()` is the last pixel inside the rectangle, so a difference of 12 leaves 11
    // free pixels.
    EXPECT_LE(inDialog(*unit, dialog).left() - inDialog(*dialog.limitEdit(), dialog).right(), 12);
}

} // namespace
