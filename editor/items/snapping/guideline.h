#pragma once

#include "editor/items/snapping/snapline.h"
#include "editor/items/snapping/spaceline.h"

#include <QList>

class ElementItem;
class PageGraphicsScene;
class QPainter;

/// The magenta guides of a move: where the moved items line up with the page or other elements, and the gaps they
/// repeat, within one scene unit. The scene owns it and draws it in its foreground; the view sets the moved items
/// when a move begins, updates it on every step and cleans it when the move ends or becomes a resize or rotation.
class Guideline
{
public:
    explicit Guideline(PageGraphicsScene* scene);

    void setTargets(const QList<ElementItem*>& items);
    const QList<ElementItem*>& targets() const { return m_targets; }
    void update();
    /// Does not repaint by itself.
    void clean();
    void draw(QPainter* painter, const QRectF& exposed) const;

    const Spaceline& spaceline() const { return m_spaceline; }
    const Snapline& snapline() const { return m_snapline; }

private:
    void recompute();

    PageGraphicsScene* m_scene;
    QList<ElementItem*> m_targets;
    Spaceline m_spaceline;
    Snapline m_snapline;
};
