/*
 * Checks how the editor's style sheets and pictures get into the running application. The first
 * test copies a built resource file into a scratch folder under several names and calls
 * initializeEditorStyle() again and again, comparing the application's sheet after the calls. The
 * second loads the built style folder, checks that repeated requests share one pixmap, and draws
 * the pictures onto one sheet that is grabbed as a screenshot. Both work on state of the whole
 * application: the registered resources and the sheet of qApp.
 */
#include "editor/services/style/style_manager.h"
#include "editor/services/style/style_resources.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QResource>

using namespace test_support;

namespace {

TEST(StyleManager, RegistersTheResourceFilesOfTheStyleFolderAndAppendsTheirSheets)
{
    // The folder is given relative to the application's directory, the same form as
    // "../resources/style/" in the other test.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(scratchPath("style"));
    QDir().mkpath(scratchPath("style/nested"));
    const QString built = QCoreApplication::applicationDirPath() + "/../resources/style/services.brc";
    // Neither copy may be picked up: one has its suffix in capitals, the other lies in a
    // subfolder. The picture looked for below must therefore still be missing after the first
    // call.
    ASSERT_TRUE(QFile::copy(built, scratchPath("style/services.BRC")));
    ASSERT_TRUE(QFile::copy(built, scratchPath("style/nested/services.brc")));

    // Each call through initializeEditorStyle() is taken back when the test ends.
    initializeEditorStyle(folder);
    EXPECT_FALSE(QFile::exists(":/cursor/move.png"));

    // QFile::copy() does not overwrite, so this needs a file system that keeps services.BRC and
    // services.brc apart.
    ASSERT_TRUE(QFile::copy(built, scratchPath("style/services.brc")));
    initializeEditorStyle(folder);
    EXPECT_TRUE(QFile::exists(":/cursor/move.png"));
    const QString once = qApp->styleSheet();
    // A folder that does not exist must leave the application's sheet exactly as it was.
    initializeEditorStyle("no such folder");
    EXPECT_EQ(qApp->styleSheet(), once);
    initializeEditorStyle(folder);
    // Sheets are added at the end, so what follows the earlier length is the last call's share.
    // The same folder given again adds its sheets again.
    const QString appended = qApp->styleSheet().mid(once.size());
    EXPECT_EQ(appended, StyleManager::styleSheet());
    // The resource file's sheets, and the built-in sheet of the base library's frameless dialog.
    EXPECT_TRUE(appended.contains("CoursewareManagerDialog"));
    EXPECT_TRUE(appended.contains("ztcb--TitleBar"));
}

TEST(StyleResources, AreLoadedOnceAndShared)
{
    initializeEditorStyle("../resources/style/");
    const QCursor cursor = style_resources::cursors::moveCursor();
    EXPECT_EQ(cursor.pixmap().size(), QSize(24, 24));
    // The hot spot is the middle of the 24 by 24 picture.
    EXPECT_EQ(cursor.hotSpot(), QPoint(12, 12));
    // Equal cache keys mean the same pixmap data; a picture loaded afresh would have a key of its
    // own.
    EXPECT_EQ(style_resources::cursors::moveCursor().pixmap().cacheKey(), cursor.pixmap().cacheKey());
    EXPECT_EQ(style_resources::flip_effect::topRight().cacheKey(), style_resources::flip_effect::topRight().cacheKey());

    // Every picture exists; laid side by side on a light and a dark ground they can be looked at.
    const QList<QPixmap> pictures = {
        style_resources::dynamic_panel::closeIcon(),
        style_resources::dynamic_panel::closeHoverIcon(),
        style_resources::dynamic_panel::moveIcon(),
        style_resources::dynamic_panel::moveHoverIcon(),
        style_resources::guideline::leftArrow(),
        style_resources::guideline::rightArrow(),
        style_resources::guideline::topArrow(),
        style_resources::guideline::bottomArrow(),
        style_resources::border_effect::border(),
        style_resources::effect_list::triggerIcon(),
        style_resources::flip_effect::left(),
        style_resources::flip_effect::topLeft(),
        style_resources::flip_effect::top(),
        style_resources::flip_effect::topRight(),
        style_resources::flip_effect::right(),
        style_resources::flip_effect::rightBottom(),
        style_resources::flip_effect::bottom(),
        style_resources::flip_effect::leftBottom(),
        style_resources::black_shadow_effect::left(),
        style_resources::black_shadow_effect::topLeft(),
        style_resources::black_shadow_effect::top(),
        style_resources::black_shadow_effect::topRight(),
        style_resources::black_shadow_effect::right(),
        style_resources::black_shadow_effect::rightBottom(),
        style_resources::black_shadow_effect::bottom(),
        style_resources::black_shadow_effect::leftBottom(),
        style_resources::white_shadow_effect::left(),
        style_resources::white_shadow_effect::topLeft(),
        style_resources::white_shadow_effect::top(),
        style_resources::white_shadow_effect::topRight(),
        style_resources::white_shadow_effect::right(),
        style_resources::white_shadow_effect::rightBottom(),
        style_resources::white_shadow_effect::bottom(),
        style_resources::white_shadow_effect::leftBottom(),
        cursor.pixmap(),
    };
    // In lines that fit on the screen, each on a light and on a dark band.
    constexpr int kCell = 56;
    constexpr int kPerLine = 12;
    // Rounds up: 35 pictures at 12 to a line give (35 + 11) / 12 = 3 lines, each two bands high.
    const int lines = (pictures.size() + kPerLine - 1) / kPerLine;
    QPixmap sheet(kCell * kPerLine, kCell * 2 * lines);
    sheet.fill(QColor("#e6e6e6"));
    QPainter painter(&sheet);
    for (int line = 0; line < lines; ++line)
        painter.fillRect(0, (2 * line + 1) * kCell, sheet.width(), kCell, QColor("#2b2b2b"));
    for (int index = 0; index < pictures.size(); ++index) {
        EXPECT_FALSE(pictures[index].isNull()) << index;
        const int x = index % kPerLine * kCell + 4;
        for (int band = 0; band < 2; ++band)
            painter.drawPixmap(x, (2 * (index / kPerLine) + band) * kCell + 4, pictures[index]);
    }
    // Painting ends before the label takes its copy of the pixmap.
    painter.end();
    QLabel label;
    label.setPixmap(sheet);
    grab(label, "style_resources");

    EXPECT_FALSE(QIcon(":/Velbor_win.ico").isNull());
}

} // namespace
