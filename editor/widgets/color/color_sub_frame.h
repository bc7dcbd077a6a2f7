#pragma once

#include <QColor>
#include <QFrame>

/// One of the colour popup's nine collection slots, and the only drop target of the colour drag format. A filled
/// slot's inner frame is named "scColor_" and the colour's #rrggbb, by which the popup reads it back.
class ColorSubFrame : public QFrame
{
    Q_OBJECT

public:
    /// The drag format of a colour name.
    static constexpr char kMimeType[] = "zt.ColorWidget";

    explicit ColorSubFrame(QWidget* parent = nullptr);

    void setColor(const QColor& c);
    QColor color() const { return m_color; }
    bool hasColor() const { return m_hasColor; }
    QFrame* colorFrame() const { return m_colorFrame; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QFrame* m_colorFrame;
    QColor m_color;
    bool m_hasColor = false;
};
