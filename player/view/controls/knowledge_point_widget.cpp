/*
 * Slides a list of lesson points over the parent and reports the time of the one chosen. A click
 * on a row and a click on its play button both end in choose(), which hides the panel before it
 * signals. A single animation of the position serves both directions, and its end point tells
 * whether the panel is to be hidden afterwards.
 */
#include "player/view/controls/knowledge_point_widget.h"

#include "base/widgets/widget_util.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace ztcp {

using ztcb::makeLayout;
using ztcb::makeNamed;

constexpr int kSlideMs = 200;

KnowledgePointWidget::KnowledgePointWidget(QWidget* parent)
    : FloatWidget(parent)
    , m_clientArea(makeNamed<QFrame>("client_area", this))
    , m_list(new QListWidget(this))
    , m_slide(this, "pos")
{
    auto* titlePanel = makeNamed<QWidget>("title_panel");
    auto* title = makeLayout<QHBoxLayout>(titlePanel);
    title->setContentsMargins(21, 24, 21, 24);
    title->addWidget(makeNamed<QLabel>("title_label", tr("Knowledge points of the lesson")));

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(getItemWidget(item)->data().time); });
    auto* listPanel = makeNamed<QWidget>("knowledge_point_panel");
    makeLayout<QVBoxLayout>(listPanel)->addWidget(m_list);

    auto* column = makeLayout<QVBoxLayout>(m_clientArea);
    column->addWidget(titlePanel);
    column->addWidget(listPanel);
    auto* row = makeLayout<QHBoxLayout>(this);
    row->addWidget(m_clientArea);
    row->addStretch(1);

    m_slide.setDuration(kSlideMs);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    // Both directions finish here; only a slide to the left ends at a negative x.
    connect(&m_slide, &QPropertyAnimation::finished, this, [this] {
        if (x() < 0)
            hide();
    });
}

void KnowledgePointWidget::addItem(const KnowledgePointData& data, bool can_click)
{
    auto* row = new KnowledgePointItemWidget;
    // The item appends itself to the list, and setItemWidget() hands the parentless row over to
    // the list as well.
    m_list->setItemWidget(new QListWidgetItem(m_list), row);
    row->setData(data);
    row->updateStyle(can_click);
    connect(row, &KnowledgePointItemWidget::gotoKnowledgePointPos, this, &KnowledgePointWidget::choose);
}

void KnowledgePointWidget::updateItem(qint64 time, bool can_click)
{
    for (int index = 0; index < m_list->count(); ++index) {
        KnowledgePointItemWidget* row = getItemWidget(m_list->item(index));
        if (row->data().time == time)
            row->updateStyle(can_click);
    }
}

KnowledgePointItemWidget* KnowledgePointWidget::getItemWidget(QListWidgetItem* item) const
{
    return static_cast<KnowledgePointItemWidget*>(m_list->itemWidget(item));
}

void KnowledgePointWidget::choose(qint64 time)
{
    hide();
    emit gotoKnowledgePointPos(time);
}

void KnowledgePointWidget::slideIn()
{
    // Showing activates the layout, so that outOfSight() then reads the width the client area
    // really has.
    show();
    raise();
    slide(outOfSight(), {0, 0});
}

void KnowledgePointWidget::slideOut()
{
    // Starting from the current position lets a slide in that is still running turn round without
    // a jump.
    slide(pos(), outOfSight());
}

QPoint KnowledgePointWidget::outOfSight() const
{
    // Only the client area has to leave the parent: with a width of 400 the panel stops at x =
    // -400.
    return {-m_clientArea->width(), 0};
}

void KnowledgePointWidget::slide(const QPoint& from, const QPoint& to)
{
    m_slide.stop();
    m_slide.setStartValue(from);
    m_slide.setEndValue(to);
    m_slide.start();
}

void KnowledgePointWidget::mousePressEvent(QMouseEvent* event)
{
    // The panel reaches further right than its client area, and that remaining strip takes the
    // presses that dismiss it.
    if (event->button() == Qt::LeftButton && event->x() >= m_clientArea->width())
        slideOut();
    FloatWidget::mousePressEvent(event);
}

} // namespace ztcp
