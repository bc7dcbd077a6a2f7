/*
 * Lays out one row of the story column, a title panel over a page list, and passes page commands
 * straight to that list. The expand button's checked state is the only record of whether the row
 * is open: toggling it shows or hides the page list and emits resized. The full title is kept in
 * m_title while the label holds an elided copy, cut again when its room or font changes. A typed
 * title leaves as an undo command and comes back through the story's titleChanged signal.
 */
#include "editor/timeline/stories/story_list_view_item.h"

#include "editor/document/courseware/story.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/length_limit_notice.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

StoryListViewItem::StoryListViewItem(int index, Story* story, QWidget* parent)
    : QFrame(parent)
    , m_story(story)
    , m_titlePanel(new QFrame(this))
    , m_expand(new QPushButton(m_titlePanel))
    , m_number(new QLabel(m_titlePanel))
    , m_titleLabel(new QLabel(m_titlePanel))
    , m_pages(new PageListView(story, this))
{
    setAcceptDrops(true);
    m_titlePanel->setObjectName(QStringLiteral("story_top"));
    m_expand->setObjectName(QStringLiteral("expand"));
    m_expand->setCheckable(true);
    m_expand->setFlat(true);
    m_expand->setDefault(false);
    m_expand->setAutoDefault(false);
    m_expand->setFocusPolicy(Qt::NoFocus);
    m_number->setObjectName(QStringLiteral("number"));
    // Indexes count from 0 and the label from 1, so index 0 reads "1".
    m_number->setText(QString::number(index + 1));
    m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_number->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel->setObjectName(QStringLiteral("story_title"));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The title is elided to the label's own width, which its layout sets after this item has been resized.
    m_titleLabel->installEventFilter(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Hidden to match the unchecked button: toggled fires only on a change, so the two have to
    // start in agreement.
    m_pages->hide();

    auto* title = new QHBoxLayout(m_titlePanel);
    title->setContentsMargins(9, 0, 0, 0);
    title->setSpacing(0);
    title->addWidget(m_expand);
    title->addWidget(m_number);
    title->addSpacing(6);
    title->addWidget(m_titleLabel, 1);
    title->addSpacing(27);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titlePanel);
    layout->addWidget(m_pages);

    connect(m_expand, &QPushButton::toggled, this, [this](bool expanded) {
        m_pages->setVisible(expanded);
        emit resized();
    });
    connect(story, &Story::titleChanged, this, &StoryListViewItem::setText);
    // The list reports points in its own coordinates. With the list at (0, 30), its point (10, 40)
    // goes out as (10, 70) in this item's.
    connect(m_pages, &PageListView::ensureVisibleRequest, this, [this](const QPoint& point, int xmargin, int ymargin) {
        emit ensureVisibleRequest(point + m_pages->pos(), xmargin, ymargin);
    });
    connect(m_pages, &PageListView::resized, this, &StoryListViewItem::resized);
}

bool StoryListViewItem::isExpanded() const
{
    return m_expand->isChecked();
}

void StoryListViewItem::setText(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    showTitle();
    m_titleLabel->setToolTip(title);
}

void StoryListViewItem::showTitle()
{
    m_titleLabel->setText(
        m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, m_titleLabel->contentsRect().width()));
}

void StoryListViewItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    showTitle();
}

bool StoryListViewItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleLabel && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        showTitle();
    return QFrame::eventFilter(watched, event);
}

void StoryListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The style sheet can select by object name, but a new name has no effect on the look until
    // the widget is polished again.
    m_titleLabel->setObjectName(selected ? QStringLiteral("story_title_checked") : QStringLiteral("story_title"));
    m_number->setObjectName(selected ? QStringLiteral("number_checked") : QStringLiteral("number"));
    repolish();
}

void StoryListViewItem::repolish()
{
    for (QWidget* widget :
         {static_cast<QWidget*>(m_titleLabel), static_cast<QWidget*>(m_number), static_cast<QWidget*>(this)}) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
    // A current story's title is bold, and so takes more room.
    showTitle();
}

void StoryListViewItem::setIndex(int index)
{
    m_number->setText(QString::number(index + 1));
    m_pages->updateNumbers(index, 0);
}

void StoryListViewItem::setTitlePanelVisible(bool visible)
{
    m_titlePanel->setVisible(visible);
}

void StoryListViewItem::setExpanded(bool expanded)
{
    m_expand->setChecked(expanded);
}

bool StoryListViewItem::itemIsVisibleTo(int pageIndex, QWidget* widget) const
{
    return isExpanded() && m_pages->itemIsVisibleTo(pageIndex, widget);
}

void StoryListViewItem::copy()
{
    m_pages->copy();
}

void StoryListViewItem::cut()
{
    m_pages->cut();
}

bool StoryListViewItem::paste()
{
    // The result goes up to the key handling, which lets the key travel on when nothing was
    // pasted.
    return m_pages->paste(undo_cmds::PagePasteOption::Whole);
}

void StoryListViewItem::del()
{
    m_pages->del();
}

void StoryListViewItem::selectAll()
{
    // The pointer turns null by itself once the story is destroyed.
    if (m_story)
        m_story->selectionModel()->selectAllPages();
}

void StoryListViewItem::editTitle()
{
    // One editor at a time. The guarded pointer clears when the editor is destroyed, and the title
    // can then be edited again.
    if (m_titleEdit)
        return;
    // The editor covers the label but starts from the full title, not from its elided copy.
    m_titleEdit = in_place_edit::start(m_titlePanel, m_titleLabel->geometry(), m_title, QStringLiteral("title_edit"),
                                       kMaxTitleLength, [this](const QString& text) { onTitleEdited(text); });
    new LengthLimitNotice(*m_titleEdit, tr("A story title has at most %1 characters.").arg(kMaxTitleLength));
}

void StoryListViewItem::onTitleEdited(const QString& text)
{
    if (text == m_title || !m_story)
        return;
    // An empty title is refused. Clearing m_title first gets the story's title past setText's
    // equality check: with "Intro" in both, setText would otherwise return at once.
    if (text.isEmpty()) {
        m_title.clear();
        setText(m_story->title());
    } else if (text != m_story->title()) {
        // The label is not touched here; it follows the story's signal, as it does on undo and
        // redo.
        undo_stack::push(new undo_cmds::RenameStoryCommand(*m_story, text));
    }
}

int StoryListViewItem::heightForWidth(int width) const
{
    int panel = 0;
    // isHidden tells of an explicit hide only, so the height is also right before the row is on
    // screen.
    if (!m_titlePanel->isHidden()) {
        // The style sheet's height is its minimum, which the layout's hint does not know.
        m_titlePanel->ensurePolished();
        panel = qMax(m_titlePanel->sizeHint().height(), m_titlePanel->minimumHeight());
    }
    // With a panel of 30 and pages of 200, an open row is 230 high, a collapsed one 30, and an
    // open one without its title 200.
    return panel + (isExpanded() ? m_pages->heightForWidth(width) : 0);
}

QSize StoryListViewItem::sizeHint() const
{
    // The column lays its items out as tall as the panel sized them.
    return {width(), heightForWidth(width())};
}

void StoryListViewItem::resizeToContent(int width)
{
    m_pages->resizeToContent(width);
    resize(width, heightForWidth(width));
}

bool StoryListViewItem::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label's geometry is in the panel's coordinates, so the point is mapped there before
        // the test.
        const QPoint inPanel = m_titlePanel->mapFrom(this, mouse->pos());
        if (m_titlePanel->isVisible() && m_titleLabel->geometry().contains(inPanel)) {
            editTitle();
            return true;
        }
    }
    // Elsewhere a double click reaches QWidget's default handler, which treats it as a press, so
    // pressed goes out again.
    return QFrame::event(event);
}

void StoryListViewItem::mousePressEvent(QMouseEvent* event)
{
    // The base class ignores the press, so it also travels on to the parent widget.
    QFrame::mousePressEvent(event);
    emit pressed();
}
