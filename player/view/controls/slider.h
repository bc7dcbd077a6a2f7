#pragma once

#include <QFrame>

namespace ztcp {

/// The progress line, with a played part, a buffered part and a handle. It grows under the pointer.
///
/// A click only asks for a value; the owner seeks and calls setValue(). A drag signals `aboutToSeek`, any number of
/// `resetTime`, at most one `valueChanged`, and `endSeek`.
class Slider : public QFrame
{
    Q_OBJECT

public:
    enum SliderMode { Collapsed = 1, Expanded = 2, HandleActive = 3 };

    explicit Slider(QWidget* parent = nullptr);

    int value() const { return m_value; }
    /// Ignores a value out of range, and an `external` one during a drag.
    void setValue(int value, bool external = true);
    void setMaxValue(int maximum);
    /// Sets how far the buffered part reaches.
    void updateCache(int position);

    void setMode(SliderMode mode);
    /// The thickness of the line, which lies in the middle of the widget.
    int grooveHeight() const;
    bool isDragging() const { return m_dragging; }

signals:
    void valueChanged(int value);
    void heightChanged();
    /// The handle is being dragged over that value.
    void resetTime(int value);
    void aboutToSeek();
    void endSeek();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int valueAt(const QPoint& globalPos) const;
    int pixelAt(int value) const;
    void dragTo(const QPoint& globalPos);
    void endDrag(const QPoint& globalPos);
    void placeParts();

    QFrame* const m_groove;
    QFrame* const m_cacheFrame;
    QFrame* const m_subArea;
    QFrame* const m_handle;
    int m_value = 0;
    int m_maximum = 100;
    int m_cache = 0;
    SliderMode m_mode = Expanded;
    bool m_dragging = false;
    bool m_seekStarted = false;
    QPoint m_pressPoint;
};

} // namespace ztcp
