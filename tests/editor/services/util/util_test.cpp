/*
 * Checks the editor's small helpers for alignments, numbers, sizes, XML text, keys and files,
 * mostly by comparing a result with a literal value. The tests that need files use the scratch
 * folder, and the one that opens a folder puts its own handler in the place of the desktop's. That
 * handler is a Q_OBJECT class defined here, which is why the file includes its own moc output at
 * the end.
 */
#include "editor/services/util/alignment.h"
#include "editor/services/util/files.h"
#include "editor/services/util/geometry.h"
#include "editor/services/util/system.h"
#include "editor/services/util/text.h"
#include "tests/support/qt/paths.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace test_support;

TEST(EditorUtil, AlignmentsSurviveTheWayThroughQt)
{
    // Each value goes to Qt's flag and back. Two values sharing one flag could not both return, so
    // this also shows that the mapping is one to one.
    for (int value = 0; value < 4; ++value)
        EXPECT_EQ(int(util::toTyvHAlignment(util::toQtHAlignment(ztc::TextHAlign(value)))), value);
    for (int value = 0; value < 3; ++value) {
        EXPECT_EQ(int(util::toTyvVAlignment(util::toQtVAlignment(ztc::TextVAlign(value)))), value);
        EXPECT_EQ(int(util::toTyvTextScript(util::toQtVerticalAlignment(ztc::TextScript(value)))), value);
    }
    // Flags of the other direction and AlignAbsolute must not disturb the horizontal answer.
    EXPECT_EQ(util::toTyvHAlignment(Qt::AlignLeft | Qt::AlignVCenter), ztc::TextHAlign::Left);
    EXPECT_EQ(util::toTyvHAlignment(Qt::AlignRight | Qt::AlignAbsolute), ztc::TextHAlign::Right);
}

TEST(EditorUtil, ReadsNumbersAndRectanglesLeniently)
{
    // The number at the start counts and the rest is ignored; text that does not begin with a
    // number gives 0.
    EXPECT_EQ(util::parseInteger("-12px"), -12);
    EXPECT_EQ(util::parseInteger("px"), 0);
    EXPECT_EQ(util::parseInteger("x12"), 0);
    EXPECT_EQ(util::parseDouble("1.5em"), 1.5);
    EXPECT_TRUE(util::isDigit("007"));
    EXPECT_FALSE(util::isDigit("7a"));
    // An unreadable part becomes 0 and a fifth part is ignored, but fewer than four parts give a
    // null rectangle.
    EXPECT_EQ(util::toRect("10,x,300,200,9"), QRect(10, 0, 300, 200));
    EXPECT_TRUE(util::toRect("1,2,3").isNull());
}

TEST(EditorUtil, PrintsOnlyTheRootOfADocument)
{
    TiXmlDocument document;
    // A document without a root gives no text at all, not even the declaration.
    EXPECT_EQ(util::documentToString(document), "");
    document.Parse("<!-- note --><a><b>课</b></a>", nullptr, TIXML_ENCODING_UTF8);
    // The note before the root is left out. The declaration ends in \r\n, the lines of the tree in
    // \n only.
    EXPECT_EQ(util::documentToString(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\n    <b>课</b>\n</a>\n");
}

TEST(EditorUtil, ShrinksSizesButNeverEnlargesThem)
{
    const QSize bound(100, 50);
    EXPECT_EQ(util::getAdjustSize(bound, {40, 30}), QSize(40, 30));
    // The tighter side sets the scale and fractions are cut off: 300 by 100 becomes 100 by 33, and
    // 100 by 300 becomes 16 by 50. A side that would vanish is kept at 1.
    EXPECT_EQ(util::getAdjustSize(bound, {300, 100}), QSize(100, 33));
    EXPECT_EQ(util::getAdjustSize(bound, {100, 300}), QSize(16, 50));
    EXPECT_EQ(util::getAdjustSize(bound, {9000, 2}), QSize(100, 1));
    EXPECT_EQ(util::getAdjustSize(bound, {0, 9}), QSize(1, 1));
}

TEST(EditorUtil, OnlyPlainDeleteAndBackspaceDelete)
{
    const auto deletes = [](Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 nativeKey = 0) {
        return util::isDeleteKey(QKeyEvent(QEvent::KeyPress, key, modifiers, 0, nativeKey, 0));
    };
    EXPECT_TRUE(deletes(Qt::Key_Backspace, Qt::NoModifier));
    // The keypad flag says only where the key sits, so it is let through, unlike Shift.
    EXPECT_TRUE(deletes(Qt::Key_Delete, Qt::KeypadModifier));
    EXPECT_FALSE(deletes(Qt::Key_Delete, Qt::ShiftModifier));
    EXPECT_FALSE(deletes(Qt::Key_D, Qt::ControlModifier));
    EXPECT_FALSE(deletes(Qt::Key_3, Qt::NoModifier, 0x33));
}

/// Stands in for the file manager.
class FolderCatcher : public QObject
{
    Q_OBJECT

public slots:
    // Qt calls this by its name, so it has to stay a slot with a QUrl parameter.
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

TEST(EditorUtil, ShowsAFileByOpeningItsFolder)
{
    FolderCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    util::showFileInFolder(scratchPath("say \"cheese\".png"));
    // The handler counts for the whole application, so it is withdrawn before the catcher goes.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(scratchPath())});
}

TEST(EditorUtil, SortsFilesByKind)
{
    // Mixes both line endings, an empty line, an escaped blank, a web address and a text file. The
    // default filter leaves two paths, and an empty filter the three local ones.
    const QString dropped = "file:///a/b%20c.png\r\nhttps://example.org/d.png\n\nfile:///a/e.txt\nfile:///a/f.mp3";
    EXPECT_EQ(util::extractPaths(dropped), QStringList({"/a/b c.png", "/a/f.mp3"}));
    EXPECT_EQ(util::extractMediaPaths(dropped), QStringList{"/a/f.mp3"});
    EXPECT_EQ(util::extractPaths(dropped, {}).size(), 3);

    for (const auto& [suffix, kind] : {std::pair{"TTF", "font"}, {"png", "picture"}, {"mp4", "media"}, {"xml", "data"}})
        EXPECT_EQ(util::resourceType(suffix), kind);
}

TEST(EditorUtil, RemovesFilesInsideTheFolderOnly)
{
    const QString inside = toQString(writeFile(scratchDir() / "res/a", "12"));
    const QString outside = toQString(writeFile(scratchDir() / "b", "345"));
    EXPECT_EQ(util::calculateFilesSize({inside, "", outside}), 5);
    // Names are taken relative to the folder. Both "../b" and an absolute path lead out of it, and
    // that file must survive.
    util::removeFiles(scratchPath("res"), {"a", "../b", outside});
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_TRUE(QFile::exists(outside));
}

#include "util_test.moc"
