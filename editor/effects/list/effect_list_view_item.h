#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class Effect;
class Layer;
class QLabel;
class QUndoCommand;

/// One effect's row in the effect list: the colour of its element's layer, the element's name, the effect's name, and
/// the start time of its group (time-line effects) or how many trigger actions play it (triggered effects). A
/// double click on the name renames the effect in place (Escape cancels); a click on the time of a selected row edits
/// the group's start time in place, as one undo step that leaves through undoCommandYielded(). The effect is borrowed.
class EffectListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool dragging READ isDragging WRITE setDragging)

public:
    EffectListViewItem(Layer* layer, Effect* effect, QWidget* parent = nullptr);

    const Effect* effect() const { return m_effect; }
    /// The same, writable, for the selection and the commands, which take the effect so.
    Effect* effectToEdit() { return m_effect; }
    bool isSelected() const { return m_selected; }
    bool isDragging() const { return m_dragging; }

    void updatePurpose();
    void updateTime();
    void updateUsedTimes();
    void updateName();
    void updateElementName();
    void setSelected(bool selected);
    void setDragging(bool dragging);
    void rename();
    void editTime();
    /// Closes the in-place editors without storing what they hold: the row is going, and its effect may be gone
    /// already when the focus would leave them. An editor that has the focus gives it up.
    void closeEditors();

signals:
    /// Whoever takes the command owns it.
    void undoCommandYielded(QUndoCommand* command);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    /// Where an in-place editor of the given minimum size covers the label.
    QRect editorGeometry(const QLabel* label, const QSize& needed) const;
    void showEditor(QWidget* editor, const QLabel* label);
    /// Renames the effect as one step; an empty or unchanged name changes nothing.
    void finishRename(const QString& name);
    void restyle();

    const Layer* m_layer;
    Effect* m_effect;
    QFrame* m_colorBar;
    QLabel* m_elementNameLabel;
    QLabel* m_nameLabel;
    QLabel* m_usedTimesLabel;
    QLabel* m_timeLabel;
    bool m_selected = false;
    bool m_dragging = false;
    QList<QPointer<QWidget>> m_editors;
};
