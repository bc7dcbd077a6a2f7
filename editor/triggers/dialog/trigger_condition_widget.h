#pragma once

#include <QFrame>

class ComboSelection;
class Element;
class Layer;
class Page;
class QCheckBox;
class TimeEdit;

namespace ztc {
struct DragDropExercise;
class Trigger;
} // namespace ztc

/// The top strip of the trigger dialog: what the trigger listens to, as a kind of source (an element, a variable,
/// the page, a layer or an exercise), the source itself and the event, with a time for the time-line position and a
/// "restore state" flag for hovering. Showing a trigger writes nothing; each choice of the author writes a new event
/// into the trigger, which the widget borrows.
class TriggerConditionWidget : public QFrame
{
    Q_OBJECT

public:
    /// The kinds of source, as the source type combo's data.
    enum SourceType { ElementSource = 0, VariableSource = 1, PageSource = 2, LayerSource = 3, QuestionSource = 4 };

    /// For the page, a layer (no element) or an element. Locked, only the event can change.
    TriggerConditionWidget(const Page* page, const Element* element, ztc::Trigger& trigger, bool locked,
                           QWidget* parent);
    /// For the feedback of an exercise (question id -1) or of one of its questions; nothing can change.
    TriggerConditionWidget(const Page* page, ztc::DragDropExercise* exercise, int questionId, ztc::Trigger& trigger,
                           QWidget* parent);

    int getTriggerSourceType() const;
    /// Writes the shown choice into the trigger; nothing for a trigger without an event.
    void setConditionValue();
    int conditionItemIndex(int type) const;
    int indexOfSourceType(int type) const;

signals:
    /// The author chose an event, which is written already.
    void typeChanged(int type);

private:
    TriggerConditionWidget(const Page* page, ztc::Trigger& trigger, QWidget* parent);
    void setupUi();
    void showElementSource();
    void showTriggerSource();
    void showStoredCondition();
    void connectCombos();

    void resetSourceLayerComboItem(int type);
    void resetSourceComboItem(int type);
    void resetConditionComboItem(int type, const Element* element);
    void resetConditionComboSetting(int index);
    void addElementItems(const Layer* layer);

    void onSourceTypeComboChanged(int index);
    void onSourceLayerComboChanged(int index);
    void onSourceComboChanged(int index);
    void onConditionComboChanged(int index);
    void onTimeChanged(qint64 ms);
    void highlightSource(int index);

    const Page* m_page;
    const Element* m_element = nullptr;
    ztc::DragDropExercise* m_exercise = nullptr;
    int m_questionId = -1;
    ztc::Trigger* m_trigger;

    ComboSelection* m_sourceType;
    ComboSelection* m_sourceLayer;
    ComboSelection* m_source;
    ComboSelection* m_condition;
    QCheckBox* m_hoverCheck;
    QFrame* m_timeContainer;
    TimeEdit* m_timeEdit;
};
