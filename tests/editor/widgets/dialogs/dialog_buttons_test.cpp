// The buttons of the editor's dialogs under the editor's style sheet: a dialog's Cancel is one of its buttons, not a
// bare word beside them.

#include "base/widgets/dialog.h"
#include "resources/tokens.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/screenshots.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

/// A flat button of a dialog's button row, as the dialogs make them.
QPushButton* flatButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setAutoDefault(false);
    return button;
}

/// The colour of a button's face beside its text, as its window shows it.
QColor faceOf(QPushButton& button)
{
    const QImage window = button.window()->grab().toImage();
    return window.pixelColor(button.mapTo(button.window(), QPoint(3, button.height() / 2)));
}

TEST(DialogButtons, ACancelBesideAConfirmLooksLikeTheOtherButtonsOfADialog)
{
    ASSERT_TRUE(useEditorStyle());
    ztcb::Dialog dialog;
    auto* row = new QHBoxLayout(dialog.clientFrame());
    QPushButton* confirm = flatButton("Save", "confirm", dialog.clientFrame());
    confirm->setDefault(true);
    QPushButton* cancel = flatButton("Cancel", "cancel", dialog.clientFrame());
    QPushButton* other = flatButton("View", "normal", dialog.clientFrame());
    row->addWidget(other);
    row->addWidget(confirm);
    row->addWidget(cancel);
    ASSERT_TRUE(showAndActivate(dialog));
    grab(dialog, "dialog_buttons");

    EXPECT_EQ(faceOf(*confirm), QColor(tokens::kAccent));
    EXPECT_EQ(faceOf(*other), QColor(tokens::kButton));
    EXPECT_EQ(faceOf(*cancel), QColor(tokens::kButton));
    EXPECT_GE(cancel->width(), other->width());
}

} // namespace
