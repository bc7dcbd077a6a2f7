#pragma once

#include <QFrame>
#include <QPixmap>

/// A field of all hues (falling from left to right) and saturations (falling downwards) at value 200, with a black
/// cross at the choice. Hue is 0..359, saturation 0..255.
class QColorPicker : public QFrame
{
    Q_OBJECT

public:
    explicit QColorPicker(QWidget* parent = nullptr);

    int hue() const { return m_hue; }
    int saturation() const { return m_saturation; }
    QSize sizeHint() const override;
    void setCrossVisible(bool visible);
    void setCol(const QPoint& p);
    /// The field position of the choice, relative to the contents.
    QPoint colPt() const;
    int huePt(const QPoint& p) const;
    int satPt(const QPoint& p) const;

public slots:
    /// Clamps; emits nothing.
    void setCol(int h, int s);

signals:
    void newCol(int h, int s);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_hue = 0;
    int m_saturation = 0;
    QPixmap m_field;
    bool m_crossVisible = true;
};
