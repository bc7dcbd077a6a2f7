#pragma once

#include <QFrame>
#include <QList>

class Element;
class QPushButton;
class State;

/// The four stacking buttons at the foot of the element format panel. It changes nothing itself: it asks for a move,
/// which the page editor makes as a layer command, and keeps each button enabled only where its move is possible. While
/// a state is edited, the moves are among that state's elements.
class PropertyZOrderWidget : public QFrame
{
    Q_OBJECT

public:
    /// The codes of zMoveRequested().
    enum Direction { Up = 0, Down = 1, Top = 2, Bottom = 3 };

    explicit PropertyZOrderWidget(const QList<Element*>& elements, QWidget* parent = nullptr);

    void updateUiStatus();

signals:
    void zMoveRequested(int direction);
    void editingFinished();

private:
    QPushButton* addButton(const char* name, const QString& toolTip, bool checkable, Direction direction);
    /// The state being edited when every element is one of its own; null otherwise.
    const State* editedState() const;
    /// `leaving` is about to leave the state, or null.
    void updateStatus(const Element* leaving);
    void updateStateStatus(const State& edited, const Element* leaving);
    void setEnabledMoves(bool up, bool down);

    QList<Element*> m_elements;
    QList<QPushButton*> m_buttons; // In the order of Direction.
};
