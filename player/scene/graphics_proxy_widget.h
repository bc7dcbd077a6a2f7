#pragma once

#include <QGraphicsProxyWidget>

namespace ztcp {

/// Embeds a widget in a page, and can share the mouse and the keys with the items beneath it.
class GraphicsProxyWidget : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit GraphicsProxyWidget(QGraphicsItem* parent = nullptr)
        : QGraphicsProxyWidget(parent)
    {}

    /// Takes the widget, without margins, and lets it become as small as the page asks.
    void embed(QWidget* widget);

    /// Keys go to the parent item and not to the widget.
    void setIgnoreKeys(bool ignore) { m_ignoreKeys = ignore; }
    /// Inside the pass rectangle, mouse events go on to the items beneath after the widget has seen them.
    void setPassMouse(bool pass) { m_passMouse = pass; }
    void setPassRect(const QRectF& rect) { m_passRect = rect; }

    /// A widget that draws with OpenGL has it made as the proxy first draws it on the screen: a page pictured off the
    /// screen needs none.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    /// Whether a paint into `viewport`, the widget that paint() is given, reaches the screen: a grab of a view kept off
    /// the screen paints as if onto the view.
    static bool isOnTheScreen(const QWidget* viewport);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void passOn(QGraphicsSceneMouseEvent* event) const;

    bool m_ignoreKeys = false;
    bool m_passMouse = false;
    QRectF m_passRect;
};

} // namespace ztcp
