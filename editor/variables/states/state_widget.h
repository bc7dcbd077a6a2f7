#pragma once

#include <QFrame>
#include <QPixmap>

class QLabel;
class State;
class StateItem;

/// One thumbnail of the state strip: a picture of a state item and the state's name; a placeholder without one.
/// "selected" marks the state being edited, "entered" the one previewed under the pointer.
class StateWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool entered READ isEntered WRITE setEntered)

public:
    explicit StateWidget(QWidget* parent);

    /// The state item is borrowed; the strip drops the thumbnail before the item goes.
    void doUpdate(StateItem* stateItem);
    void updateGrab();
    /// Fits the picture into the picture frame, centred.
    void setGrab(const QPixmap& picture);

    StateItem* stateItem() const { return m_stateItem; }
    const State* state() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isEntered() const { return m_entered; }
    void setEntered(bool entered);
    QLabel* pictureLabel() const { return m_pictureLabel; }
    QLabel* nameLabel() const { return m_nameLabel; }

signals:
    void press();
    void doubleClick();
    void enter();
    void leave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StateItem* m_stateItem = nullptr;
    QPixmap m_pixmap;
    QFrame* m_pictureFrame;
    QLabel* m_pictureLabel = nullptr;
    QLabel* m_nameLabel;
    bool m_selected = false;
    bool m_entered = false;
};
