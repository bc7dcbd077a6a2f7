#include "player/widgets/choice/choice_content_widget.h"

#include "model/elements/element_choice_exercise.h"
#include "player/core/runtime/element.h"

#include <QStyle>

namespace ztcp {

ztc::ElementChoiceExercise* ChoiceExerciseContentWidget::exerciseOf(const Element* element)
{
    if (!element || element->type() != QLatin1String(ztc::ElementChoiceExercise::kTypeName))
        return nullptr;
    return dynamic_cast<ztc::ElementChoiceExercise*>(element->value());
}

bool ChoiceExerciseContentWidget::isRightOption(const ztc::ElementChoiceExercise& exercise, int index)
{
    return !exercise.GetAnswer().empty() && exercise.GetAnswer() == std::to_string(index);
}

void ChoiceItemWidget::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    repolish(this);
    onSelectedChanged();
}

void ChoiceItemWidget::setRight(bool right)
{
    if (right == m_right)
        return;
    m_right = right;
    repolish(this);
}

void ChoiceItemWidget::repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace ztcp
