#pragma once

#include <QFrame>
#include <QList>
#include <QUndoCommand>

class Element;

namespace undo_cmds {
class ChangeElementsPropertiesCommand;
}

/// The align and distribute buttons of a selection of two or more elements. They line the elements up by the
/// bounds that the canvas shows (so a rotated element is placed by its rotated outline) and space them by their
/// own rectangles; locked elements stay where they are. Each click is one undo step.
class LayoutElementsWidget : public QFrame
{
    Q_OBJECT

public:
    LayoutElementsWidget(const QList<Element*>& elements, QWidget* parent = nullptr);

    void onLeftClick();
    void onCenterClick();
    void onRightClick();
    void onTopClick();
    void onMiddleClick();
    void onBottomClick();
    void onDistributeHClick();
    void onDistributeVClick();

signals:
    void undoCommandYielded(QUndoCommand* command);

private:
    enum class Axis { Horizontal, Vertical };

    undo_cmds::ChangeElementsPropertiesCommand* beginUndoCommand() const;
    void endUndoCommand(undo_cmds::ChangeElementsPropertiesCommand* command, int kind);
    /// Moves each element along the axis by what `shift` answers for it, as one step.
    template <typename Shift>
    void moveAll(Axis axis, Shift shift);
    void alignStart(Axis axis);
    void alignCentre(Axis axis);
    void alignEnd(Axis axis);
    void distribute(Axis axis);

    QList<Element*> m_elements; // The unlocked ones, in the order the last sort left.
};

/// Whether a's shown bounds start left of (above) b's.
bool sortByItemX(Element* a, Element* b);
bool sortByItemY(Element* a, Element* b);
