#include "editor/exercises/knowledge_points/knowledge_point_list_widget.h"

#include "editor/document/courseware/courseware.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_view.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_view_item.h"
#include "editor/services/util/system.h"
#include "editor/widgets/text/eliding_label.h"
#include "editor/widgets/views/empty_note.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using Row = KnowledgePointListViewItem;

constexpr int kTitleSpacing = 10;

/// The captions of the rows' page and time columns, placed as the rows place those columns from the right edge. The
/// first caption is the page's.
QList<QLabel*> addColumnCaptions(QWidget* titleBar, QHBoxLayout* titleRow)
{
    auto* captions = new QHBoxLayout;
    captions->setContentsMargins(0, 0, 0, 0);
    captions->setSpacing(Row::kColumnSpacing);
    const std::pair<QString, int> columns[] = {{KnowledgePointListWidget::tr("Page"), Row::kPageColumnWidth},
                                               {KnowledgePointListWidget::tr("Time"), Row::kTimeColumnWidth}};
    QList<QLabel*> labels;
    for (const auto& [text, width] : columns) {
        auto* caption = new QLabel(text, titleBar);
        caption->setObjectName(QStringLiteral("column_caption"));
        caption->setFixedWidth(width);
        captions->addWidget(caption);
        labels.append(caption);
    }
    titleRow->addLayout(captions);
    return labels;
}

} // namespace

KnowledgePointListWidget::KnowledgePointListWidget(Courseware* courseware, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("KnowledgePointListWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titleBar = new QFrame(this);
    titleBar->setObjectName(QStringLiteral("title_bar"));
    auto* titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(Row::kRowMargin, 0, Row::kRowMargin, 0);
    titleRow->setSpacing(kTitleSpacing);
    auto* title = new ElidingLabel(titleBar);
    m_title = title;
    title->setText(tr("KnowledgePointList"));
    title->setObjectName(QStringLiteral("title_bar_text"));
    titleRow->addWidget(title, 1);
    m_pageCaption = addColumnCaptions(titleBar, titleRow).first();
    column->addWidget(titleBar);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view = new KnowledgePointListView(courseware, m_area);
    m_area->setWidget(m_view);
    column->addWidget(m_area);
    m_emptyNote = new EmptyNote(m_area->viewport());
    m_area->viewport()->installEventFilter(this);
    connect(m_view, &KnowledgePointListView::gotoRequested, this, &KnowledgePointListWidget::gotoRequested);
    connect(m_view, &KnowledgePointListView::resized, this, &KnowledgePointListWidget::resizeViewToContent);
    // A lesson opened in place of another may bring no point, of which the list says nothing.
    connect(courseware, &Courseware::modelReset, this, &KnowledgePointListWidget::resizeViewToContent);
}

bool KnowledgePointListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        resizeViewToContent();
    return QFrame::eventFilter(watched, event);
}

void KnowledgePointListWidget::resizeViewToContent()
{
    int width = qMax(0, m_area->maximumViewportSize().width());
    int height = m_view->heightForWidth(width);
    if (height < 0)
        height = m_view->sizeHint().height();
    const int viewportHeight = m_area->viewport()->height();
    if (height > viewportHeight && m_area->verticalScrollBar()) {
        // A list that is not laid out yet is narrower than the scroll bar.
        width = qMax(0, width - m_area->verticalScrollBar()->sizeHint().width());
        const int narrower = m_view->heightForWidth(width);
        if (narrower >= 0)
            height = narrower;
    }
    fitPageColumn(width);
    m_view->setMinimumWidth(width);
    m_view->setMinimumHeight(qMax(height, viewportHeight));
    m_view->resize(width, height);
    m_view->adjustSize();
    // Points are added on the timeline, so an empty panel says how.
    if (m_view->items().isEmpty())
        m_emptyNote->say(
            tr("No knowledge point yet: put the timeline's cursor where a topic begins and press Ctrl+0."));
    else
        m_emptyNote->say(QString());
}

void KnowledgePointListWidget::fitPageColumn(int rowWidth)
{
    const int besideTime = rowWidth - 2 * Row::kRowMargin - Row::kTimeColumnWidth - 2 * Row::kColumnSpacing;
    // Nor does the panel's title give way to the caption above the column.
    const int besideTitle = width() - 2 * Row::kRowMargin - m_title->sizeHint().width() - kTitleSpacing
                            - Row::kTimeColumnWidth - Row::kColumnSpacing;
    int wanted = Row::kPageColumnWidth;
    int names = 0;
    for (const KnowledgePointListViewItem* item : m_view->items()) {
        wanted = qMax(wanted, item->pageTitleWidth());
        names = qMax(names, item->nameWidth());
    }
    const int besideNames = qMax(besideTime / 2, besideTime - names);
    const int width =
        qBound(Row::kPageColumnWidth, wanted, qMax(Row::kPageColumnWidth, qMin(besideNames, besideTitle)));
    for (KnowledgePointListViewItem* item : m_view->items())
        item->setPageColumnWidth(width);
    m_pageCaption->setFixedWidth(width);
}

void KnowledgePointListWidget::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    if (util::isDeleteKey(*event))
        handled = m_view->del();
    else if (event->key() == Qt::Key_F2)
        handled = m_view->rename();
    if (handled)
        event->accept();
    else
        QFrame::keyPressEvent(event);
}
