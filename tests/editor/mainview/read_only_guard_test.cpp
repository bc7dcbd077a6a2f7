/*
 * Puts a text field, a spin box and a list under one guarded parent, then checks that input leaves
 * the field and the number alone while the guard is on, that the list still changes its row, and
 * that typing works again once it is off.
 */
#include "editor/mainview/read_only_guard.h"
#include "tests/support/qt/screenshots.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

TEST(ReadOnlyGuard, TheWorkspaceOnlyLetsTheUserLookAndChooseWhatIsShown)
{
    QWidget window;
    auto* workspace = new QWidget(&window);
    auto* field = new QLineEdit(QStringLiteral("0.6.7"), workspace);
    auto* number = new QSpinBox(workspace);
    auto* pages = new QListWidget(workspace);
    pages->addItems({QStringLiteral("1.1"), QStringLiteral("1.2")});
    auto* column = new QVBoxLayout(workspace);
    for (QWidget* widget : {static_cast<QWidget*>(field), static_cast<QWidget*>(number), static_cast<QWidget*>(pages)})
        column->addWidget(widget);
    (new QVBoxLayout(&window))->addWidget(workspace);
    window.resize(300, 300);
    ASSERT_TRUE(test_support::showAndActivate(window));

    ReadOnlyGuard guard(workspace, pages);
    guard.setOn(true);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral(" 0"));
    QTest::mouseDClick(field, Qt::LeftButton);
    // The wheel turns one notch up because the spin box starts at its minimum, 0: unguarded it
    // would step to 1, while a downward notch would prove nothing.
    QWheelEvent wheel(QPointF(5, 5), number->mapToGlobal(QPoint(5, 5)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(number, &wheel);
    EXPECT_EQ(field->text(), QStringLiteral("0.6.7"));
    EXPECT_EQ(number->value(), 0);

    // The list chooses what is shown, by the pointer and by its arrows.
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualItemRect(pages->item(1)).center());
    EXPECT_EQ(pages->currentRow(), 1);
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_Up);
    EXPECT_EQ(pages->currentRow(), 0);

    guard.setOn(false);
    QTest::keyClicks(field, QStringLiteral(" 0"));
    // The text is appended whole, so the earlier double click left nothing selected: typing would
    // have replaced a selection.
    EXPECT_EQ(field->text(), QStringLiteral("0.6.7 0"));
}
