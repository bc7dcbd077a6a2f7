#pragma once

#include "model/layer.h"
#include "player/core/runtime/element_change.h"
#include "player/core/runtime/widget_score.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

namespace ztcp {

class DragDropExercise;
class Element;
class Page;
class WidgetElement;

/// A layer of the model with its play state. Questions about widgets and panels concern its own elements only, not
/// those inside groups.
class Layer : public QObject
{
    Q_OBJECT

public:
    Layer(ztc::Layer* value, Page* page);
    ~Layer() override;

    /// The run-time element of the kind that `value` has. `parent` is null for a layer's own element.
    static std::unique_ptr<Element> createElement(ztc::Element* value, Element* parent, Layer* layer);

    ztc::Layer* value() const { return m_value; }
    Page* page() const { return m_page; }
    int id() const { return m_value->GetId(); }
    bool isBaseLayer() const { return m_value->IsBaseLayer(); }

    const ztc::OwningList<Element>& elements() const { return m_elements; }
    /// `withGroupChildren` also searches the direct children of groups and summary controls.
    Element* elementById(int id, bool withGroupChildren) const;
    /// Each element, followed by its direct children.
    QList<Element*> elementsWithGroupChildren() const;
    /// The last of its kind, or null.
    Element* whiteBoardElement() const { return m_whiteBoard; }
    Element* summaryControlElement() const { return m_summaryControl; }
    const std::vector<WidgetElement*>& widgetElements() const { return m_widgets; }
    /// Never null, but often without questions.
    DragDropExercise* exercise() const { return m_exercise.get(); }

    bool isResourceUsed(const QString& id) const;
    QSet<QString> usedResourceList() const;

    /// Whether it holds a choice or blank-filling exercise.
    bool containsExerciseWidget() const { return m_value->ContainsExerciseWidget(); }
    bool containsSummaryControl() const { return m_summaryControl != nullptr; }
    /// Whether one of its dynamic panels shows that page.
    bool containsPage(int id) const;
    bool canSkip() const;
    bool pauseOnDisplay() const;
    bool hidePipViewOnDisplay() const;
    /// Whether its web widgets have loaded.
    bool isReady() const;
    /// False without widgets.
    bool haveAllExerciseWidgetsDone() const;
    WidgetScore widgetTotalScore() const;
    void updateWidgetScores();
    void resetPonits(double xScale, double yScale, double xOffset, double yOffset);

    bool currentVisible() const { return m_currentVisible; }
    void setCurrentVisible(bool visible, void* trigger, bool notify = true);
    /// As it was when the page was left.
    bool recordedVisible() const { return m_recordedVisible; }
    void setRecordedVisible(bool visible) { m_recordedVisible = visible; }
    /// Returns the layer, its elements and its exercise to their designed state.
    void discard();

    void notifyElementChanged(Element* element, ElementChange change, void* trigger);

signals:
    /// Elements announce their changes through the page, not here.
    void elementChanged(ztcp::Element* element, ztcp::ElementChange change, void* trigger);
    void visibleChanged(bool visible, void* trigger);

private:
    WidgetScore storedScore(const WidgetElement& widget) const;

    Page* m_page;
    ztc::Layer* m_value;
    ztc::OwningList<Element> m_elements;
    std::vector<WidgetElement*> m_widgets;
    Element* m_whiteBoard = nullptr;
    Element* m_summaryControl = nullptr;
    std::unique_ptr<DragDropExercise> m_exercise;
    bool m_currentVisible;
    bool m_recordedVisible;
};

} // namespace ztcp
