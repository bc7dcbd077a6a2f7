#pragma once

#include <QWidget>

class QScrollArea;

namespace ztcp {

class ChoiceExerciseContentWidget;
class Element;

/// Plays a choice question inside its page: a scroll area around the content for the kind of its options.
class ChoiceExerciseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChoiceExerciseWidget(QWidget* parent = nullptr);
    ~ChoiceExerciseWidget() override;

    /// Replaces the content; null or an element of another type clears it.
    void setModel(Element* element);
    /// Null while the question shows nothing.
    ChoiceExerciseContentWidget* content() const;

signals:
    void subItemClicked(bool answer);
    void nextPage();

private:
    QScrollArea* const m_area;
};

} // namespace ztcp
