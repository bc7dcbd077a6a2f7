#include "editor/effects/library/effect_library.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/undo/undo_stack.h"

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

} // namespace
