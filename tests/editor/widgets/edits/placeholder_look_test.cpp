#include "editor/widgets/edits/placeholder_look.h"
#include "editor/widgets/repolish.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

/// The lightness of the lightest pixel: on the editor's dark fields, how strongly the text is drawn.
int lightest(const QImage& picture)
{
    int found = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            found = std::max(found, QColor(picture.pixel(x, y)).lightness());
    return found;
}

TEST(PlaceholderLook, AFieldsHintIsDrawnFainterThanTypedTextAndStaysSoAsItsRulesChange)
{
    ASSERT_TRUE(useEditorStyle());
    PlaceholderLook look;
    qApp->installEventFilter(&look);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* hint = new QLineEdit(&window);
    hint->setPlaceholderText(QStringLiteral("Search files"));
    auto* typed = new QLineEdit(QStringLiteral("Search files"), &window);
    auto* list = new QComboBox(&window);
    list->addItem(QStringLiteral("Pressed"));
    list->setPlaceholderText(QStringLiteral("Choose a state"));
    list->setCurrentIndex(-1);
    for (QWidget* field : {static_cast<QWidget*>(hint), static_cast<QWidget*>(typed), static_cast<QWidget*>(list)})
        column->addWidget(field);
    window.resize(320, 140);
    ASSERT_TRUE(showAndActivate(window));
    typed->setFocus();
    drainEvents();

    const int text = lightest(grab(*typed, "placeholder_typed"));
    EXPECT_LT(lightest(grab(*hint, "placeholder_hint")), text - 40);
    EXPECT_LT(hint->palette().color(QPalette::PlaceholderText).alpha(), 255);
    EXPECT_LT(list->palette().color(QPalette::PlaceholderText).alpha(), 255);

    // A repolish, as a change of a property that a rule selects makes, sets the palette again: the hint is mended
    // with it, in the colour of the text.
    setRepolishedProperty(hint, "velborProbe", true);
    drainEvents();
    EXPECT_EQ(hint->palette().color(QPalette::PlaceholderText).rgb(), hint->palette().color(QPalette::Text).rgb());
    EXPECT_LT(hint->palette().color(QPalette::PlaceholderText).alpha(), 255);
    EXPECT_LT(lightest(grab(*hint)), text - 40);

    // An input box on a page shows its hint as the learner's player does, in its faint grey whatever the text's
    // colour.
    QGraphicsScene page;
    auto* answer = new QLineEdit;
    answer->setStyleSheet(QStringLiteral("QLineEdit { color: #333333; background: transparent; }"));
    answer->setPlaceholderText(QStringLiteral("Your answer"));
    page.addWidget(answer);
    answer->ensurePolished();
    drainEvents();
    EXPECT_EQ(answer->palette().color(QPalette::PlaceholderText), QColor(QStringLiteral("#999999")));
    EXPECT_EQ(answer->palette().color(QPalette::Text), QColor(QStringLiteral("#333333")));
}

} // namespace
