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

using namespace actions_test;

namespace {

// Every editor in the frame that the trigger dialog gives it, so that each can be looked at.
TEST(ActionEditorsLook, EveryEditorShowsItsLabelsAndChoices)
{
    ASSERT_TRUE(useEditorStyle());
    std::unique_ptr<Courseware> courseware = actionsDocument();
    ztc::Trigger trigger;
    using Type = ztc::ActionType;
    for (Type type : {Type::OpenUrl, Type::GotoStory, Type::GotoPage, Type::PlayMedia, Type::SoundEffect,
                      Type::DynamicPanel, Type::Effect, Type::Assignment, Type::RescissionRestrictions, Type::ShowLayer,
                      Type::ChangeElementState, Type::RestudyPages}) {
        auto action = ztc::NewAction(type);
        if (auto* assign = action->As<ztc::AssignmentAction>())
            assign->lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
        QFrame frame;
        frame.setObjectName(QStringLiteral("action_area"));
        frame.setStyleSheet(QStringLiteral("QFrame#action_area { background: #333333; }"));
        frame.resize(420, 200);
        auto* layout = new QVBoxLayout(&frame);
        TriggerActionEdit* editor = TriggerActionEdit::create(&layerOf(*courseware), &trigger, action.get(), &frame);
        ASSERT_NE(editor, nullptr);
        editor->updateAction();
        layout->addWidget(editor);
        layout->addStretch();
        ASSERT_TRUE(test_support::showAndActivate(frame));
        test_support::grab(frame, QStringLiteral("action_editor_%1").arg(int(type)));
        for (const QLabel* label : editor->findChildren<QLabel*>()) {
            if (label->isVisibleTo(editor) && !label->text().isEmpty()) {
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
