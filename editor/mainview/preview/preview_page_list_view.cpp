#include "editor/mainview/preview/preview_page_list_view.h"

#include "editor/document/pages/page.h"
#include "editor/mainview/preview/preview_page_list_view_item.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

PreviewPageListView::PreviewPageListView(QWidget* parent)
    : Frame(parent)
    , m_area(new QScrollArea(this))
    , m_panel(new QFrame)
    , m_row(new QHBoxLayout)
{
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setAutoFillBackground(false);
    m_area->setWidgetResizable(true);
    m_panel->setObjectName(QStringLiteral("panel"));
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    panel->setSizeConstraint(QLayout::SetMinimumSize);
    m_row->setContentsMargins(5, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->setSizeConstraint(QLayout::SetMinimumSize);
    panel->addLayout(m_row);
    panel->addStretch(1);
    m_area->setWidget(m_panel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 0);
    column->addWidget(m_area);
    setFocusProxy(m_panel);
}

PreviewPageListView::~PreviewPageListView() = default;

void PreviewPageListView::setStory(Story* story)
{
    if (story == m_story)
        return;
    if (m_story)
        m_story->disconnect(this);
    clearItems();
    m_story = story;
    if (story) {
        for (int i = 0; i < story->pageCount(); ++i)
            appendSectionItem(story->findPageAt(i), labelAt(i));
        connect(story, &Story::pageInserted, this, &PreviewPageListView::onPageInserted);
        connect(story, &Story::pageAboutToBeRemoved, this, &PreviewPageListView::onPageAboutToBeRemoved);
        connect(story, &Story::pageRemoved, this, &PreviewPageListView::updateDuration);
        connect(story, &Story::durationChanged, this, &PreviewPageListView::updateDuration);
    }
    updateDuration();
    m_row->addStretch(1);
    m_currentTime = 0;
    // A new story has no highlighted page until one is chosen again.
    if (m_highlighted != -1) {
        m_highlighted = -1;
        emit currentChanged(-1);
    }
}

void PreviewPageListView::clearItems()
{
    qDeleteAll(m_items);
    m_items.clear();
    while (QLayoutItem* item = m_row->takeAt(0))
        delete item;
}

QString PreviewPageListView::labelAt(int index) const
{
    return QStringLiteral("%1.%2").arg(m_story ? m_story->index() + 1 : 0).arg(index + 1);
}

void PreviewPageListView::appendSectionItem(Page* page, const QString& label)
{
    auto* item = new PreviewPageListViewItem(page, label, m_panel);
    item->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    item->resize(item->sizeHint());
    m_items.append(item);
    m_row->addWidget(item, 0, Qt::AlignLeft | Qt::AlignTop);
}

void PreviewPageListView::onPageInserted(Page* page, int index)
{
    if (!page)
        return;
    index = index < 0 || index > m_items.size() ? m_items.size() : index;
    auto* item = new PreviewPageListViewItem(page, labelAt(index), m_panel);
    item->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_items.insert(index, item);
    m_row->insertWidget(index, item, 0, Qt::AlignLeft | Qt::AlignTop);
    item->show();
    if (m_highlighted >= index)
        ++m_highlighted;
    relabel();
    updateDuration();
}

void PreviewPageListView::onPageAboutToBeRemoved(Page* page)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [page](const PreviewPageListViewItem* item) { return item->page() == page; });
    if (found == m_items.end())
        return;
    const int index = int(found - m_items.begin());
    delete m_items.takeAt(index);
    relabel();
    if (index == m_highlighted) {
        m_highlighted = -1;
        emit currentChanged(-1);
    } else if (index < m_highlighted) {
        --m_highlighted;
    }
}

void PreviewPageListView::relabel()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setLabel(labelAt(i));
}

qint64 PreviewPageListView::duration() const
{
    return m_story ? m_duration : 0;
}

void PreviewPageListView::updateDuration()
{
    m_duration = m_story ? m_story->duration() : 0;
}

void PreviewPageListView::setCurrentTime(qint64 time)
{
    if (time < 0 || time == m_currentTime || time > duration())
        return;
    m_currentTime = time;
    setCurrentIndex(currentTimePage());
    emit currentTimeChanged(time);
}

int PreviewPageListView::currentTimePage() const
{
    // Pages follow each other, so their ends only grow: the first page that ends at or after the time is the only
    // one that can hold it. This runs at every position report of the player.
    const auto endsBefore = [this](const PreviewPageListViewItem* item, qint64 time) {
        return item->page() && item->page()->endTime() < time;
    };
    const auto found = std::lower_bound(m_items.begin(), m_items.end(), m_currentTime, endsBefore);
    if (found == m_items.end() || !(*found)->page() || (*found)->page()->startTime() > m_currentTime)
        return -1;
    return int(found - m_items.begin());
}

void PreviewPageListView::setCurrentIndex(int index)
{
    if (index == m_highlighted || index >= m_items.size())
        return;
    if (PreviewPageListViewItem* previous = m_items.value(m_highlighted))
        previous->setSelected(false);
    m_highlighted = index;
    emit currentChanged(index);
    if (PreviewPageListViewItem* item = m_items.value(index)) {
        item->setSelected(true);
        item->setFocus(Qt::OtherFocusReason);
    }
}

void PreviewPageListView::ensureCurrentVisible(int margin)
{
    if (PreviewPageListViewItem* item = m_items.value(m_highlighted))
        m_area->ensureWidgetVisible(item, margin, 0);
}

int PreviewPageListView::itemIndexAt(const QPoint& globalPos) const
{
    QWidget* child = m_panel->childAt(m_panel->mapFromGlobal(globalPos));
    for (int i = 0; i < m_items.size(); ++i) {
        if (child && (child == m_items.at(i) || m_items.at(i)->isAncestorOf(child)))
            return i;
    }
    return -1;
}

void PreviewPageListView::mousePressEvent(QMouseEvent* event)
{
    const int index = itemIndexAt(event->globalPos());
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton) && index >= 0) {
        // The highlight moves on release.
        beginInteraction(PressPage);
        m_pressPos = event->globalPos();
        m_currentIndex = index;
        event->accept();
        return;
    }
    Frame::mousePressEvent(event);
}

void PreviewPageListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_interaction == NoInteraction) {
        Frame::mouseReleaseEvent(event);
        return;
    }
    if (m_interaction == PressPage)
        setCurrentIndex(m_currentIndex);
    endInteraction();
}

void PreviewPageListView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_area->horizontalScrollBar();
    if (!bar || bar->maximum() == 0) {
        Frame::wheelEvent(event);
        return;
    }
    bar->setValue(bar->value() - event->angleDelta().y());
    event->accept();
}
