/*
 * Builds an editor for each listed action, shows it inside a dark frame, takes a picture and
 * measures the result. The action is made first, then filled, and updateAction() brings it into
 * the editor before the frame is shown, because the measurements need a finished layout. The
 * checks cover the editor's narrowest width, labels cut short and combos squeezed flat.
 */
#include "editor/triggers/actions/trigger_action_edit.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "tests/editor/triggers/actions/actions_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/screenshots.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace actions_test;

namespace {

// Every editor in the frame that the trigger dialog gives it, so that each can be looked at.
TEST(ActionEditorsLook, EveryEditorShowsItsLabelsAndChoices)
{
    ASSERT_TRUE(useEditorStyle());
    std::unique_ptr<Courseware> courseware = actionsDocument();
    ztc::Trigger trigger;
    using Type = ztc::ActionType;
    struct Shown
    {
        Type type;
        /// Fills the new action; the picture's name ends in the suffix.
        std::function<void(ztc::TriggerAction&)> fill;
        const char* suffix;
    };
    const auto score = [](ztc::TriggerAction& a) {
        a.As<ztc::AssignmentAction>()->lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
    };
    // The width that the trigger dialog's editor frame leaves an editor at its narrowest.
    constexpr int kRoomInTheDialog = 312;
    // Targets since deleted show no item.
    constexpr int kGone = 999;
    // The kind's number alone would give Assignment, Effect, PlayMedia and ShowLayer the same
    // picture name twice, so the second entry of each pair carries its own suffix.
    const std::vector<Shown> shown{
        {Type::OpenUrl, {}, ""},
        {Type::GotoStory, {}, ""},
        {Type::GotoPage, {}, ""},
        {Type::PlayMedia, {}, ""},
        {Type::SoundEffect, {}, ""},
        {Type::DynamicPanel, {}, ""},
        {Type::Effect, {}, ""},
        {Type::Assignment, score, ""},
        {Type::Assignment, {}, "_new"},
        {Type::RescissionRestrictions, {}, ""},
        {Type::ShowLayer, {}, ""},
        {Type::ChangeElementState, {}, ""},
        {Type::RestudyPages, {}, ""},
        {Type::Effect, [](ztc::TriggerAction& a) { a.As<ztc::EffectAction>()->targetId = kGone; }, "_gone"},
        {Type::PlayMedia, [](ztc::TriggerAction& a) { a.As<ztc::MediaAction>()->targetId = kGone; }, "_gone"},
        {Type::ShowLayer, [](ztc::TriggerAction& a) { a.As<ztc::ShowLayerAction>()->targetId = kGone; }, "_gone"},
    };
    for (const Shown& each : shown) {
        const Type type = each.type;
        auto action = ztc::NewAction(type);
        // An entry with {} holds an empty function, which would throw if called; its action stays
        // as NewAction made it.
        if (each.fill)
            each.fill(*action);
        // Declared after the action, so the frame and the editor it owns are destroyed first,
        // while the action they point to still exists.
        QFrame frame;
        frame.setObjectName(QStringLiteral("action_area"));
        // The selector names the frame itself, so the dark background does not spread to the
        // widgets inside it.
        frame.setStyleSheet(QStringLiteral("QFrame#action_area { background: #333333; }"));
        frame.resize(420, 200);
        auto* layout = new QVBoxLayout(&frame);
        TriggerActionEdit* editor = TriggerActionEdit::create(&layerOf(*courseware), &trigger, action.get(), &frame);
        ASSERT_NE(editor, nullptr);
        editor->updateAction();
        layout->addWidget(editor);
        layout->addStretch();
        ASSERT_TRUE(test_support::showAndActivate(frame));
        test_support::grab(frame, QStringLiteral("action_editor_%1%2").arg(int(type)).arg(each.suffix));
        // The frame is 420 wide, so an editor needing 350 would look right in the picture and
        // still fail here.
        EXPECT_LE(editor->minimumSizeHint().width(), kRoomInTheDialog) << "cut at the dialog's edge: " << int(type);
        for (const QLabel* label : editor->findChildren<QLabel*>()) {
            if (label->isVisibleTo(editor) && !label->text().isEmpty()) {
                // Allows one pixel of rounding: a text 100 pixels wide passes in a label of 99 and
                // fails in one of 98.
                EXPECT_GT(label->width(), label->fontMetrics().horizontalAdvance(label->text()) - 2) << int(type);
            }
        }
        for (const ComboSelection* combo : editor->findChildren<ComboSelection*>()) {
            if (combo->isVisibleTo(editor)) {
                EXPECT_GE(combo->height(), 20) << int(type) << " " << combo->objectName().toStdString();
            }
        }
    }
}

} // namespace
