/*
 * Checks the measuring and the signals of a text editing widget, and the style sheet that an
 * animation writes to its label at chosen times.
 */
#include "player/scene/item_animation.h"
#include "player/scene/text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ztcp;

TEST(TextEditTest, MeasuresItsTextAndItsCharacters)
{
    TextEdit edit;
    edit.setDocumentMargin(8);
    edit.setHtml2("<p>one</p><p>two</p>");
    edit.show();
    // The margin of 8 counts twice, above and below the document.
    EXPECT_EQ(edit.sizeHint().height(), qRound(edit.document()->documentLayout()->documentSize().height()) + 16);

    QRectF line;
    const QRectF first = edit.characterRect(0, nullptr);
    // The text holds 8 characters, as the end of each paragraph counts as one; 7 is therefore the
    // last valid position and characterCount() the first beyond it.
    const QRectF last = edit.characterRect(7, &line);
    EXPECT_EQ(first.topLeft(), QPointF(8, 8));
    EXPECT_GT(last.left(), first.left());
    EXPECT_GE(last.top(), first.bottom());
    EXPECT_EQ(line.top(), last.top());

    for (int outside : {-1, edit.document()->characterCount()})
        EXPECT_EQ(edit.characterRect(outside, nullptr), QRectF());
}

TEST(TextEditTest, ReportsFocusAndClicksOnlyWhileEditable)
{
    for (bool editable : {false, true}) {
        TextEdit edit;
        edit.setReadOnly(!editable);
        const QSignalSpy focused(&edit, &TextEdit::focusIn);
        const QSignalSpy clicked(&edit, &TextEdit::clicked);

        // Sent by hand, because a widget that is not shown gets no focus of its own.
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(&edit, &focus);
        EXPECT_EQ(focused.count(), editable);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton);
        EXPECT_EQ(clicked.count(), editable);
    }
}

TEST(ItemAnimationTest, FadesInHoldsAndFadesOut)
{
    QWidget label;
    ItemAnimation animation(&label, "safe_watermark");
    animation.setStartValue(0);
    // Running from 0 to 1000 over 1000 ms makes the value equal to the time set.
    animation.setEndValue(1000);
    animation.setDuration(1000);

    const std::pair<int, const char*> steps[] = {{125, "0f"}, {251, "0f"}, {749, "0f"}, {750, "1e"}, {1000, "00"}};
    for (const auto& [time, alpha] : steps) {
        animation.setCurrentTime(time);
        // arg() would read "%10" as place marker ten and swallow a zero, hence replace().
        EXPECT_EQ(label.styleSheet(), QString("color:#%1000000;").replace("%1", alpha)) << time;
    }
}

} // namespace
