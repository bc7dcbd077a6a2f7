#pragma once

#include <QGraphicsView>

namespace ztcp {

class PageGraphicsScene;

/// Draws the scene of the page, centred and at one scale.
class PageGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    PageGraphicsView(PageGraphicsScene* scene, QWidget* parent);

    void setScale(double scale);
    void setScrollable(bool scrollable);
    void setInputMethodEnabled(bool enabled);

    /// Where the page's background lies in the view; the whole view without one.
    QRect pageContentRect() const;
    QRect mapRectFromScene(const QRectF& rect) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PageGraphicsScene* const m_scene;
};

} // namespace ztcp
