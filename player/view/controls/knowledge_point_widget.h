#pragma once

#include "player/view/controls/float_widget.h"
#include "player/view/controls/knowledge_point_item_widget.h"

#include <QPropertyAnimation>

class QListWidget;
class QListWidgetItem;

namespace ztcp {

/// The list of a lesson's named points, which slides in from the left. It hides itself once a point is chosen, and on
/// a press beside the list.
class KnowledgePointWidget : public FloatWidget
{
    Q_OBJECT

public:
    explicit KnowledgePointWidget(QWidget* parent = nullptr);

    void addItem(const KnowledgePointData& data, bool can_click);
    /// Concerns every row of that time.
    void updateItem(qint64 time, bool can_click);

    void slideIn();
    void slideOut();

signals:
    /// Also for a row that is not clickable: whether the seek is allowed is the player's decision.
    void gotoKnowledgePointPos(qint64 pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    KnowledgePointItemWidget* getItemWidget(QListWidgetItem* item) const;
    void choose(qint64 time);
    QPoint outOfSight() const;
    void slide(const QPoint& from, const QPoint& to);

    QFrame* const m_clientArea;
    QListWidget* const m_list;
    QPropertyAnimation m_slide;
};

} // namespace ztcp
