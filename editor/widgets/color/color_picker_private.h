#pragma once

#include <QColor>
#include <QObject>

class QFrame;
class QKeyEvent;
class QMouseEvent;
class ColorPickerPrivate;

/// Routes the events of one picking to a ColorPickerPrivate; for owners that do not route them themselves.
class QColorPickingEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit QColorPickingEventFilter(ColorPickerPrivate* picker, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColorPickerPrivate* m_picker;
};

/// The screen colour picker. The owner feeds it the mouse and key events of the picking; it reports the colour under
/// the pointer, and on Escape the colour that the picking started from. Every reported colour is opaque; where the
/// screen cannot be read nothing is reported, and the picking still ends normally.
class ColorPickerPrivate : public QObject
{
    Q_OBJECT

public:
    /// `parent` is the chooser that started the picking, and owns the picker.
    ColorPickerPrivate(const QColor& color, QFrame* parent);

    /// Tracks the mouse over the chooser and reports the colour under the cursor at once.
    void startPickerMouse();
    /// The screen pixel one to the right of and two above `p`; invalid where the screen cannot be read.
    static QColor grabScreenColor(const QPoint& p);
    void updateColorPicking(const QPoint& p);
    void releaseColorPicking();

    bool handleColorPickingMouseMove(QMouseEvent* e);
    bool handleColorPickingMouseButtonRelease(QMouseEvent* e);
    /// Swallows every key: Escape cancels, Return and Enter take the colour under the cursor.
    bool handleColorPickingKeyPress(QKeyEvent* e);

signals:
    void setCurrentColor(QColor color);
    void releaseColorPicker();

private slots:
    /// Reports the colour under the cursor when it has moved and is not over the chooser.
    void updateColorPicking();

private:
    void reportScreenColor(const QPoint& p);

    QFrame* m_frame;
    QColor m_initialColor;
};
