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
#include <QVector>

namespace {

using Row = KnowledgePointListViewItem;

constexpr int kTitleSpacing = 10;

/// The page column's width, in `room` pixels beside the time, that shows the most names and page titles whole; of the
/// widths that show as many, the narrowest, which leaves the names what is spare. Neither column gets less than the
/// page column's least width. One long name or title would otherwise take room that every other row's text lacks.
int pageColumnWidth(const QList<Row*>& rows, int room)
{
    const int least = Row::kPageColumnWidth;
    const int most = qMax(least, room - least);
    QVector<int> widths{least};
    for (const Row* row : rows)
        widths << qBound(least, row->pageTitleWidth(), most) << qBound(least, room - row->nameWidth(), most);
    int best = least;
    int bestWhole = -1;
    for (const int width : widths) {
        int whole = 0;
        for (const Row* row : rows)
            whole += int(row->pageTitleWidth() <= width) + int(row->nameWidth() <= room - width);
        if (whole > bestWhole || (whole == bestWhole && width < best)) {
            best = width;
            bestWhole = whole;
        }
    }
    return best;
}

/// The captions of the rows' columns, in a row of their own under the title, so that the page column may reach as far
/// left as the names leave it. Answers the page's caption, whose width follows the column.
QLabel* addColumnCaptions(QFrame* captions)
{
    auto* row = new QHBoxLayout(captions);
    row->setContentsMargins(Row::kRowMargin, 0, Row::kRowMargin, 0);
    row->setSpacing(Row::kColumnSpacing);
    const std::pair<QString, int> columns[] = {{KnowledgePointListWidget::tr("Name"), 0},
                                               {KnowledgePointListWidget::tr("Page"), Row::kPageColumnWidth},
                                               {KnowledgePointListWidget::tr("Time"), Row::kTimeColumnWidth}};
    QList<QLabel*> labels;
    for (const auto& [text, width] : columns) {
        auto* caption = new QLabel(text, captions);
        caption->setObjectName(QStringLiteral("column_caption"));
        if (width > 0)
            caption->setFixedWidth(width);
        else
            caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(caption, width > 0 ? 0 : 1);
        labels.append(caption);
    }
    return labels.at(1);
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
    title->setText(tr("KnowledgePointList"));
    title->setObjectName(QStringLiteral("title_bar_text"));
    titleRow->addWidget(title, 1);
    column->addWidget(titleBar);
    m_captions = new QFrame(this);
    m_captions->setObjectName(QStringLiteral("column_captions"));
    m_pageCaption = addColumnCaptions(m_captions);
    column->addWidget(m_captions);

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

QSize KnowledgePointListWidget::sizeHint() const
{
    int names = 0;
    int pages = Row::kPageColumnWidth;
    for (const KnowledgePointListViewItem* item : m_view->items()) {
        names = qMax(names, item->nameWidth());
        pages = qMax(pages, item->pageTitleWidth());
    }
    const int rows = 2 * Row::kRowMargin + names + pages + Row::kTimeColumnWidth + 2 * Row::kColumnSpacing;
    const int scrollBar = m_area->verticalScrollBar() ? m_area->verticalScrollBar()->sizeHint().width() : 0;
    const QMargins frame = m_area->contentsMargins();
    return {qMax(QFrame::sizeHint().width(), rows + scrollBar + frame.left() + frame.right()),
            QFrame::sizeHint().height()};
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
    fitColumns(width);
    // The width that shows the rows whole changes with them.
    updateGeometry();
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

void KnowledgePointListWidget::fitColumns(int rowWidth)
{
    const int room = rowWidth - 2 * Row::kRowMargin - Row::kTimeColumnWidth - 2 * Row::kColumnSpacing;
    const int width = pageColumnWidth(m_view->items(), room);
    for (KnowledgePointListViewItem* item : m_view->items())
        item->setPageColumnWidth(width);
    m_pageCaption->setFixedWidth(width);
    // The captions span the panel, the rows only the viewport beside a scroll bar.
    m_captions->layout()->setContentsMargins(Row::kRowMargin, 0,
                                             Row::kRowMargin + qMax(0, m_captions->width() - rowWidth), 0);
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
