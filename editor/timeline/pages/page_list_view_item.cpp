/*
 * Builds and paints one row of the page list, and shares out the memory for thumbnails among the
 * rows of all lists. Title and selection changes arrive through the page's signals, while a new
 * number, current mark or thumbnail is set by a call on the row. Painting fetches a missing
 * thumbnail and puts the row at the front of a shared list; holding one more may empty rows that
 * are out of sight, which fetch theirs again when next painted. A title edit goes out as an undo
 * command and returns through the page's signal.
 */
#include "editor/timeline/pages/page_list_view_item.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/undo/pages/page_values.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/length_limit_notice.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"

#include <QBoxLayout>
#include <QLabel>

#include <list>

namespace {

/// The thumbnail's room beside it, and the height of everything but the thumbnail.
constexpr int kSnapshotInset = 50;
// Two margins of 8, a spacing of 8 and 18 for the strip with number and title; setupUi() derives
// that 18 from the other three.
constexpr int kRowChrome = 42;
/// The row's margins above and below, and the spacing between the number and title and the thumbnail.
constexpr int kRowMargin = 8;
constexpr int kRowSpacing = 8;
constexpr int kMaxTitleLength = 30;
/// The edit stands a little above and below the title, so that its frame cuts no letter.
constexpr int kEditRaise = 3;
/// The duration label's property for the style sheet.
constexpr char kLengthless[] = "lengthless";

/// The rows that hold a decoded thumbnail, the one painted last first.
std::list<PageListViewItem*>& holdingRows()
{
    // A row takes itself out in its destructor and in dropSnapshot(), so no pointer here outlives
    // its row.
    static std::list<PageListViewItem*> rows;
    return rows;
}

} // namespace

PageListViewItem::PageListViewItem(const QString& number, Page* page, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
{
    setupUi();
    setNumber(number);
    setText(page->title());
    setDuration(page->duration());
    connect(page, &Page::titleChanged, this, &PageListViewItem::setText);
    connect(page, &Page::selectedStateChanged, this, &PageListViewItem::repolish);
}

void PageListViewItem::setupUi()
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);

    m_top = new QFrame(this);
    m_top->setObjectName(QStringLiteral("top"));
    m_top->setFrameShape(QFrame::NoFrame);
    // The number and title take what the row's height leaves them, so that the layout gives the row the height that
    // heightForWidth() tells: sizing a row then resizes it once, and the rows stand one under the other without gaps.
    m_top->setFixedHeight(kRowChrome - 2 * kRowMargin - kRowSpacing);
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(25, 0, 0, 0);
    top->setSpacing(6);
    m_number = new QLabel(m_top);
    m_number->setObjectName(QStringLiteral("number"));
    m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(m_number, 0);
    m_title = new QLabel(m_top);
    m_title->setObjectName(QStringLiteral("page_title"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_title->setMinimumWidth(1);
    top->addWidget(m_title, 1);
    top->addSpacing(27);

    m_snapshot = new QLabel(this);
    m_snapshot->setObjectName(QStringLiteral("snapshot"));
    m_snapshot->setScaledContents(true);
    m_snapshot->setAlignment(Qt::AlignCenter);
    m_snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* thumbnail = new QHBoxLayout;
    thumbnail->setContentsMargins(25, 0, 25, 0);
    thumbnail->addWidget(m_snapshot);

    // A child of the thumbnail, so it is drawn over it and comes along in grabSnapshot().
    m_duration = new QLabel(m_snapshot);
    m_duration->setObjectName(QStringLiteral("duration"));
    m_duration->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_duration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_duration->setIndent(4);

    m_snapshotBorder = new QFrame(this);
    m_snapshotBorder->setObjectName(QStringLiteral("snapshot_border"));
    m_snapshotBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_snapshotBorder->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kRowMargin, 0, kRowMargin);
    column->setSpacing(kRowSpacing);
    column->addWidget(m_top);
    column->addLayout(thumbnail);
}

void PageListViewItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    showTitle();
}

void PageListViewItem::showTitle()
{
    // The label gets the cut text and m_text keeps the whole one, because the cut depends on the
    // label's width: resizeEvent() calls this again for each new width.
    m_title->setText(
        m_title->fontMetrics().elidedText(m_text, Qt::ElideRight, m_title->contentsRect().width(), Qt::TextSingleLine));
    m_title->setToolTip(m_text);
}

QString PageListViewItem::number() const
{
    return m_number->text();
}

void PageListViewItem::setNumber(const QString& number)
{
    m_number->setText(number);
}

PageListViewItem::~PageListViewItem()
{
    holdingRows().remove(this);
}

void PageListViewItem::setSnapshot(const QPixmap& snapshot)
{
    // Out of sight the given picture is not kept: the row is marked as not loaded, and its next
    // paint asks the page for the thumbnail.
    if (isInSight())
        holdSnapshot(snapshot);
    else
        dropSnapshot();
}

bool PageListViewItem::isInSight() const
{
    // isVisible() stays true for a row scrolled out of the viewport, so the thumbnail's visible
    // region has to be looked at as well.
    return isVisible() && !m_snapshot->visibleRegion().isEmpty();
}

qint64 PageListViewItem::heldBytes() const
{
    const QPixmap picture = m_snapshot->pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return 0;
    // The label keeps a copy scaled to its size beside the picture.
    const double ratio = picture.devicePixelRatio();
    // With a ratio of 1 and 32 bits a pixel, a 320 by 180 picture in a 160 by 90 label counts
    // (57600 + 14400) * 4 = 288000 bytes.
    const qint64 scaled = qint64(m_snapshot->width() * ratio) * qint64(m_snapshot->height() * ratio);
    return (qint64(picture.width()) * picture.height() + scaled) * picture.depth() / 8;
}

void PageListViewItem::holdSnapshot(const QPixmap& snapshot)
{
    m_snapshotLoaded = true;
    m_snapshot->setPixmap(snapshot);
    std::list<PageListViewItem*>& rows = holdingRows();
    rows.remove(this);
    rows.push_front(this);
    qint64 held = 0;
    for (auto row = rows.begin(); row != rows.end();) {
        // The iterator steps on before the row is handled, because dropSnapshot() erases that
        // row's node from this very list.
        PageListViewItem* holder = *row++;
        held += holder->heldBytes();
        // Rows are summed from the newest, so the oldest are the first to exceed the bound. This
        // row and those in sight stay even then, and their bytes keep counting, which pushes out
        // the hidden rows behind them.
        if (held > kHeldSnapshotBytes && holder != this && !holder->isInSight()) {
            held -= holder->heldBytes();
            holder->dropSnapshot();
        }
    }
}

void PageListViewItem::dropSnapshot()
{
    holdingRows().remove(this);
    m_snapshotLoaded = false;
    m_snapshot->clear();
}

void PageListViewItem::setDuration(qint64 ms)
{
    // A page without length neither plays nor packages: its thumbnail says so, and its tip how to give it one.
    const bool lengthless = ms <= 0;
    m_duration->setText(lengthless ? tr("No length") : ztcb::util::clockDisplayString(ms));
    setToolTip(lengthless ? tr("This page has no length yet: record or add narration, or add silence on the timeline.")
                          : QString());
    // A property not yet set reads as false, so a new row with a length skips this. Qt does not
    // apply the style sheet anew on a property change, hence the repolish.
    if (m_duration->property(kLengthless).toBool() != lengthless) {
        m_duration->setProperty(kLengthless, lengthless);
        ::repolish(m_duration);
    }
}

void PageListViewItem::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    repolish();
}

bool PageListViewItem::isSelected() const
{
    // The page owns the selected flag: setSelected() writes it there, and the page's
    // selectedStateChanged signal repolishes the row.
    return m_page && m_page->isSelected();
}

void PageListViewItem::setSelected(bool selected)
{
    if (m_page)
        m_page->setSelected(selected);
}

void PageListViewItem::repolish()
{
    ::repolish(m_snapshotBorder);
    ::repolish(m_title);
    ::repolish(m_number);
    ::repolish(this);
}

QPoint PageListViewItem::snapshotPos() const
{
    return m_snapshot->pos();
}

QPixmap PageListViewItem::grabSnapshot() const
{
    return m_snapshot->grab();
}

bool PageListViewItem::isOnTitle(const QPoint& point) const
{
    return m_title->geometry().contains(m_top->mapFrom(this, point));
}

double PageListViewItem::aspectRatio() const
{
    return m_page && m_page->courseware() ? m_page->courseware()->aspectRatio() : 16.0 / 9;
}

int PageListViewItem::heightForWidth(int width) const
{
    // Must round like resizeToContent(), or row and layout differ by a pixel. At 16:9 a width of
    // 210 leaves 160 for the thumbnail, which is then 90 high, and the row is 132.
    return int((width - kSnapshotInset) / aspectRatio()) + kRowChrome;
}

void PageListViewItem::resizeToContent(int width)
{
    const int snapshotWidth = width - kSnapshotInset;
    m_snapshot->setFixedSize(snapshotWidth, int(snapshotWidth / aspectRatio()));
    resize(width, heightForWidth(width));
    adjustSize();
}

void PageListViewItem::paintEvent(QPaintEvent* event)
{
    // The flag, not the pixmap, tells what was loaded, so a page with an empty thumbnail is asked
    // once and not at each paint.
    if (!m_snapshotLoaded && m_page)
        holdSnapshot(m_page->snapshot());
    QFrame::paintEvent(event);
}

void PageListViewItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int durationHeight = m_duration->sizeHint().height();
    // Duration and border are in no layout and are placed by hand: with a thumbnail 90 high and a
    // hint of 16, the duration starts at 74.
    m_duration->setGeometry(0, m_snapshot->height() - durationHeight, m_snapshot->width(), durationHeight);
    m_snapshotBorder->setGeometry(m_snapshot->geometry());
    m_snapshotBorder->show();
    m_snapshotBorder->raise();
    showTitle();
}

void PageListViewItem::editTitle()
{
    if (!m_page)
        return;
    LineEdit* edit =
        // Over the row, which has room for the edit's frame where the title's strip has not.
        in_place_edit::start(
            this, QRect(m_top->mapTo(this, m_title->pos()), m_title->size()).adjusted(0, -kEditRaise, 0, kEditRaise),
            m_text, QStringLiteral("title_edit"), kMaxTitleLength, [this](const QString& title) {
                // The page may have gone or been renamed while the edit was open. An empty or
                // unchanged title pushes no undo step.
                if (title.isEmpty() || title == m_text || !m_page || title == m_page->title())
                    return;
                undo_stack::push(new undo_cmds::RenamePageCommand(*m_page, title));
            });
    new LengthLimitNotice(*edit, tr("Page title at most %1 characters.").arg(kMaxTitleLength));
}
