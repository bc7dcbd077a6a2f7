#pragma once

#include <QBrush>
#include <QLinearGradient>
#include <QSlider>
#include <QVector>

/// A horizontal slider whose groove is a gradient through its colours, over a patterned ground, with a picture as
/// its handle. A left click moves the handle to the clicked place. The colour popup uses it as the hue bar.
class GradientSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QBrush background READ background WRITE setBackground)
    Q_PROPERTY(QVector<QColor> colors READ colors WRITE setColors)
    Q_PROPERTY(QLinearGradient gradient READ gradient WRITE setGradient)
    Q_PROPERTY(QColor firstColor READ firstColor WRITE setFirstColor)
    Q_PROPERTY(QColor lastColor READ lastColor WRITE setLastColor)

public:
    explicit GradientSlider(QWidget* parent = nullptr);

    QBrush background() const { return m_background; }
    void setBackground(const QBrush& background);
    QVector<QColor> colors() const { return m_colors; }
    void setColors(const QVector<QColor>& colors);
    /// Spreads the colours evenly from start to end; one colour gives a uniform bar.
    QLinearGradient gradient() const;
    /// Takes the stops' colours; their positions are dropped.
    void setGradient(const QLinearGradient& gradient);
    /// Makes the colour the only one.
    void setFirstColor(const QColor& color);
    void setLastColor(const QColor& color);
    /// Invalid when there are no colours.
    QColor firstColor() const;
    QColor lastColor() const;

signals:
    void pressedColorSlider(int nValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<QColor> m_colors{Qt::black, Qt::white};
    QBrush m_background{Qt::darkGray, Qt::DiagCrossPattern};
};
