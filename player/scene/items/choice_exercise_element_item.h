#pragma once

#include "player/scene/element_item.h"

namespace ztcp {

class ChoiceExerciseWidget;
class GraphicsProxyWidget;

/// A choice question, which its widget runs.
class ChoiceExerciseElementItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("choiceQuestion");

    ChoiceExerciseElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    ChoiceExerciseWidget* widget() const { return m_widget; }

protected:
    void onUpdateFromElement() override;

private:
    GraphicsProxyWidget* const m_proxy;
    ChoiceExerciseWidget* const m_widget;
};

} // namespace ztcp
