/*
 * Lays out the layers panel and keeps the layer view's size in step with the scroll area around
 * it. A new page goes through setPage(), which hands it to the view, enables or disables the panel
 * and refits the view. The same fit runs when the viewport is resized and when the view reports a
 * change of its own size. The add button and the view's scroll requests are wired in the
 * constructor.
 */
#include "editor/mainview/layers/layer_list_widget.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/layers/layer_list_view.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr QSize kAddButtonSize(18, 18);

} // namespace

LayerListWidget::LayerListWidget(QWidget* parent)
    : QFrame(parent)
    , m_view(new LayerListView)
    , m_scrollArea(new QScrollArea(this))
{
    auto* titleBar = new QFrame(this);
    titleBar->setObjectName(QStringLiteral("title_bar"));
    auto* title = new QHBoxLayout(titleBar);
    title->setContentsMargins(10, 0, 10, 0);
    title->setSpacing(0);
    auto* label = new QLabel(tr("layers"), titleBar);
    label->setObjectName(QStringLiteral("layers"));
    title->addWidget(label);
    title->addStretch();
    auto* add = new QPushButton(titleBar);
    add->setObjectName(QStringLiteral("add_layer"));
    add->setToolTip(tr("Add layer"));
    add->setFixedSize(kAddButtonSize);
    title->addWidget(add);

    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setAutoFillBackground(false);
    // The view is created without a parent; setWidget() hands its ownership to the scroll area.
    m_scrollArea->setWidget(m_view);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar, 0);
    column->addWidget(m_scrollArea, 1);

    m_scrollArea->viewport()->installEventFilter(this);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    setEnabled(false);

    // Queued, so the fit, which itself resizes the view, runs only after the code that emitted the
    // signal has returned.
    connect(m_view, &LayerListView::resized, this, &LayerListWidget::resizeViewToContent, Qt::QueuedConnection);
    connect(m_view, &LayerListView::ensureVisibleRequest, this, [this](const QPoint& pos, int xmargin, int ymargin) {
        m_scrollArea->ensureVisible(pos.x(), pos.y(), xmargin, ymargin);
    });
    connect(add, &QPushButton::clicked, this, [this] {
        if (!m_page)
            return;
        const Layer* current = m_page->selectionModel()->currentLayer();
        // With no current layer the id passed is 0.
        m_view->addLayer(current ? current->id() : 0);
    });
}

void LayerListWidget::setPage(Page* page)
{
    if (page == m_page)
        return;
    m_page = page;
    m_view->setPage(page);
    setEnabled(page != nullptr);
    resizeViewToContent();
}

void LayerListWidget::renameCurrent()
{
    m_view->renameCurrent();
}

void LayerListWidget::resizeViewToContent()
{
    // maximumViewportSize() leaves scroll bars out of account, so a visible vertical bar is taken
    // off the width: 200 with a 12 wide bar gives 188. The height is the larger of content and
    // panel: 150 in a panel of 400 gives 400, while 900 stays 900 and scrolls.
    const QSize available = m_scrollArea->maximumViewportSize();
    int width = available.width();
    if (m_scrollArea->verticalScrollBar()->isVisible())
        width -= m_scrollArea->verticalScrollBar()->sizeHint().width();
    const int height = qMax(m_view->sizeHint().height(), available.height());
    // The minimum goes first, as adjustSize() would otherwise shrink the view to its size hint.
    m_view->setMinimumSize(width, height);
    m_view->resize(width, height);
    m_view->adjustSize();
}

bool LayerListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        resizeViewToContent();
    // The event is only observed; the viewport still handles it.
    return QFrame::eventFilter(watched, event);
}
