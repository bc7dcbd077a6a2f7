/*
 * Checks that the main view owns the single effect library, which goes when the view does, and
 * that the library's dialog opens centred over the editor.
 */
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library_dialog/effect_library_dialog.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/undo/undo_stack.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(EffectLibraryOwner, TheMainViewHoldsTheOneLibraryForItsLife)
{
    undo_stack::Scoped stack;
    auto view = std::make_unique<EditorMainView>();
    ASSERT_NE(EffectLibrary::instance(), nullptr);
    EXPECT_EQ(EffectLibrary::instance()->parent(), view.get());
    view.reset();
    EXPECT_EQ(EffectLibrary::instance(), nullptr);
}

TEST(EffectLibraryOwner, ItsWindowOpensCentredOnTheEditor)
{
    undo_stack::Scoped stack;
    EditorMainView view;
    // The odd sizes bring out the rounding: 1441 - 1200 leaves 241, half of it 120, and 901 - 600
    // leaves 301, half of it 150.
    view.setGeometry(101, 51, 1441, 901);
    QRect shown;
    QTimer reader;
    // Showing the dialog blocks until it closes, so a timer started beforehand reads its geometry
    // and closes it from within.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<EffectLibraryDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->geometry();
            dialog->close();
        }
    });
    reader.start(10);
    view.showEffectLibraryDialog();
    // Half of what the window leaves on either side, rounded down.
    EXPECT_EQ(shown, QRect(101 + 120, 51 + 150, 1200, 600));
}

} // namespace
