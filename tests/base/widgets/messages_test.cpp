/*
 * Checks the modal message box, the two kinds of toast and the floating question box through what
 * a user does and sees: keys, clicks, positions, pixels and disappearance. Modal boxes block their
 * caller, so ask() queues the answer before it opens one. Widgets that remove themselves are
 * watched through QPointer while the event loop spins.
 */
#include "base/widgets/float_message_box.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "base/widgets/toast_popup_widget.h"
#include "resources/tokens.h"
#include "tests/base/styled_test.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ztcb;
using namespace test_support;

namespace {

using Messages = StyledTest;

// question() returns only when the box is done, so the zero timer fires inside the box's own event
// loop and finds it as the active modal widget. Capturing by reference works because this function
// is still waiting there when the timer runs.
QMessageBox::StandardButton ask(QWidget* parent, const std::function<void(QWidget& box)>& answer)
{
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        EXPECT_TRUE(showAndActivate(*box));
        answer(*box);
    });
    return Messagebox::question(parent, "Delete page", "Delete this page and everything on it?",
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

} // namespace

TEST_F(Messages, ABoxIsAnsweredByKey)
{
    const std::pair<Qt::Key, QMessageBox::StandardButton> cases[] = {
        {Qt::Key_Y, QMessageBox::Yes},
        {Qt::Key_N, QMessageBox::No},
        {Qt::Key_Return, QMessageBox::No},
        {Qt::Key_Escape, QMessageBox::NoButton},
    };
    for (const auto& [key, button] : cases) {
        // The copy in the capture is needed because a structured binding cannot be captured
        // portably before C++20.
        const auto press = [key = key](QWidget& box) {
            grab(box, "messagebox");
            // O belongs to neither Yes nor No, so the box has to stay open for the key that
            // follows. Keys go to the window, so they pass through shortcut and focus handling.
            QTest::keyClick(box.windowHandle(), Qt::Key_O);
            QTest::keyClick(box.windowHandle(), key);
        };
        EXPECT_EQ(ask(nullptr, press), button) << key;
    }
}

TEST_F(Messages, ABoxWhoseParentGoesAwayHasNoAnswer)
{
    auto parent = std::make_unique<QWidget>();
    // The parent is on the heap so that it can be destroyed while question() is still running.
    EXPECT_EQ(ask(parent.get(), [&](QWidget&) { parent.reset(); }), QMessageBox::NoButton);
}

TEST_F(Messages, ButtonsStandInValueOrderWithTheirOwnTexts)
{
    auto texts = Messagebox::knownButtonText();
    texts.insert(QMessageBox::Cancel, "");
    Messagebox box("Title", QString("A long message wraps over several lines. ").repeated(6),
                   QMessageBox::Cancel | QMessageBox::Ok, QMessageBox::Ok, nullptr, texts);
    ASSERT_TRUE(showAndActivate(box));
    grab(box, "messagebox_long");

    QPushButton* ok = box.getButton(QMessageBox::Ok);
    QPushButton* cancel = box.getButton(QMessageBox::Cancel);
    EXPECT_EQ(ok->text(), "Got it");
    EXPECT_EQ(cancel->text(), "Cancel");
    // Ok has a smaller enum value than Cancel, so it stands to the left, although the flags name
    // Cancel first.
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(box.getButton(QMessageBox::Yes), nullptr);

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(box.clickedButton(), QMessageBox::Cancel);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(Messages, ToastsStandInTheMiddleAndRemoveThemselves)
{
    ToastLabel::showMessage("No window is active", nullptr, 1);
    // This holds only while no widget exists at all, so it has to come before the window is made.
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());

    QWidget window;
    window.setGeometry(100, 100, 800, 200);
    ASSERT_TRUE(showAndActivate(window));
    for (const QString& text : {QString(300, 'w'), QString("The courseware was saved.")}) {
        ToastLabel::showMessage(text, nullptr, 20);
        ToastPopupWidget::showMessage(text.left(30), &window, 20);
        const QPointer toast = window.findChild<QLabel*>("toast");
        const QPointer popup = window.findChild<ToastPopupWidget*>();
        ASSERT_TRUE(toast && popup);

        EXPECT_LE(toast->width(), 640);
        // The label is placed in the window's coordinates and the popup in screen coordinates; the
        // window stands at (100, 100) so that mixing them up would show. The small tolerances
        // allow for centring in whole pixels.
        EXPECT_LE((toast->geometry().center() - window.rect().center()).manhattanLength(), 2);
        EXPECT_NEAR(popup->geometry().center().x(), window.geometry().center().x(), 1);
        EXPECT_TRUE(spinUntil([&] { return !toast && !popup; }));
    }
}

TEST_F(Messages, ToastsHaveAGroundOfTheirOwn)
{
    ToastLabel label("The courseware was saved.");
    ToastPopupWidget popup("The courseware was saved.");
    EXPECT_TRUE(isNear(grab(label, "toast").pixelColor(8, 8), tokens::kPlayerGround));
    EXPECT_TRUE(isNear(grab(popup, "toast_popup").pixelColor(8, 8), tokens::kPlayerGround));
}

TEST_F(Messages, AFloatingQuestionReportsItsAnswerAndCloses)
{
    QWidget view;
    view.resize(640, 360);
    ASSERT_TRUE(showAndActivate(view));
    // Declared after its parent, so it is destroyed first and the view does not delete it a second
    // time.
    FloatMessageBox box(&view);
    box.resize(view.size());
    box.setText("You stopped on page 4 last time. Continue from there?");
    box.setButtonTexts("Continue", "Start over");
    box.setDefault(true);

    for (const bool accept : {true, false}) {
        // A new spy for each pass counts that pass's answer alone, since the same box is shown
        // twice.
        QSignalSpy answers(&box, &FloatMessageBox::clicked);
        box.show();
        grab(view, "float_message_box");
        QTest::mouseClick(box.findChild<QPushButton*>(accept ? "yes" : "no"), Qt::LeftButton);
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(answers[0][0].toBool(), accept);
        EXPECT_FALSE(box.isVisible());
    }
}
