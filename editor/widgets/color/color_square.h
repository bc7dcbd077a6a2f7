#pragma once

#include <QFrame>
#include <QImage>

/// The saturation and value field of one hue: saturation grows to the right, value downwards. The marker and the
/// colour's saturation and value are two pairs: mouse input sets both, setColor() copies the marker into the colour.
/// All fractions are 0..1.
class ColorSquare : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double hue READ hue WRITE setHue)
    Q_PROPERTY(double saturation READ saturation WRITE setSaturation)
    Q_PROPERTY(double value READ value WRITE setValue)

public:
    static constexpr int kDefaultSquareWidth = 198;

    explicit ColorSquare(QWidget* parent = nullptr);

    QColor color() const;
    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double value() const { return m_value; }
    QPointF marker() const { return {m_markerX, m_markerY}; }
    void setSquareWidth(int width);
    /// Sets the hue and keeps the marker; hue -1 shows greys only.
    void poitionColor(double h, double s, double v);
    QSize sizeHint() const override;

public slots:
    /// Takes the hue of `c` (0 for greys) and the marker as saturation and value; reports `c` itself.
    void setColor(QColor c);
    void setHue(double h);
    void setSaturation(double s);
    void setValue(double v);
    void setCheckedColor(char checked);

signals:
    void colorChanged(QColor color);
    /// The user moved the marker; comes before its colorChanged.
    void colorSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(const QPoint& position);
    const QImage& squareImage();

    double m_hue = 0;
    double m_saturation = 0;
    double m_value = 0;
    double m_markerX = 0;
    double m_markerY = 0;
    int m_squareWidth = kDefaultSquareWidth;
    QImage m_squareImage; ///< Kept while the hue and the width stay.
    double m_imageHue = 0;
    char m_checkedColor = '0';
};
