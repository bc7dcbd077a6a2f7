#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "tests/support/qt/event_loop.h"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A widget's rectangle in its window's coordinates.
QRect inWindow(const QWidget& widget)
{
    return QRect(widget.mapTo(widget.window(), QPoint()), widget.size());
}

struct Shape
{
    const char* name;
    QRect strip;  // the host, within a 300 x 60 frame in a scroll area 200 px wide
    QRect wanted; // what the caller asks, in the host's coordinates
    const char* sheet = "";
};

} // namespace

/// A name's strip lower than the edit's frame (a page's row), a row wider than the view that shows it (a trigger's
/// case), and a name lower than the edit's sheet makes it: the edit's frame lies whole where it is seen and its caret,
/// at the end of the name, is in sight.
TEST(InPlaceEdit, LiesWhollyWhereItsHostIsSeen)
{
    const Shape shapes[] = {
        {"fits", {10, 20, 150, 24}, {0, 0, 150, 24}},
        {"taller_than_its_strip", {10, 20, 150, 18}, {0, -3, 150, 24}},
        {"wider_than_the_view", {10, 20, 280, 24}, {0, 0, 280, 24}},
        {"both", {40, 20, 260, 18}, {0, -3, 260, 24}},
        // A row's name lower than the least height that the field's sheet gives it (an element's row).
        {"lower_than_its_sheet", {10, 20, 150, 26}, {0, 4, 150, 17}, "QLineEdit { min-height: 24px; }"},
        {"sheet_taller_than_its_strip", {10, 20, 150, 18}, {0, 2, 150, 14}, "QLineEdit { min-height: 24px; }"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        QScrollArea area;
        area.setStyleSheet(shape.sheet);
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* row = new QWidget;
        row->setFixedSize(300, 60);
        auto* strip = new QWidget(row);
        strip->setGeometry(shape.strip);
        area.setWidget(row);
        area.resize(200, 60);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

        const QString name = QStringLiteral("It rains when the cloud was tapped three times over");
        LineEdit* edit =
            in_place_edit::start(strip, shape.wanted, name, QStringLiteral("name_edit"), 30, [](auto&&) {});
        test_support::drainEvents();
        const QRect seen = inWindow(*area.viewport());
        EXPECT_TRUE(seen.contains(inWindow(*edit))) << "edit " << inWindow(*edit).x() << "," << inWindow(*edit).y()
                                                    << " " << edit->width() << "x" << edit->height();
        EXPECT_TRUE(inWindow(*strip).contains(inWindow(*edit))) << "the edit stays over its host";
        EXPECT_GE(edit->height(), std::min(shape.wanted.height(), shape.strip.height()));
        EXPECT_EQ(edit->text(), name) << "the name opens whole";
        EXPECT_EQ(edit->cursorPosition(), name.size()) << "the caret at the end, which the edit scrolls into sight";
    }
}
