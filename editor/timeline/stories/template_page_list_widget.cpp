/*
 * Builds a grid of page cells once, in the constructor, and turns a mouse press on a thumbnail
 * into a signal that carries a page id. The id travels as a dynamic property on the thumbnail
 * label: it is written when the cell is made and read back in the event filter, so the widget
 * keeps no list of pages. A page with a ready snapshot shows it at once. For the others the
 * grabber is asked, and the page's own change signal fills the label.
 */
#include "editor/timeline/stories/template_page_list_widget.h"

#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/document/pages/page.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

constexpr int kColumns = 2;
const char* const kPageIdProperty = "id";

/// One cell: the name above the thumbnail.
QLayout* cell(QLabel* name, QLabel* thumbnail)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(name);
    column->addWidget(thumbnail);
    return column;
}

} // namespace

TemplatePageListWidget::TemplatePageListWidget(Courseware* courseware, QWidget* parent)
    : QFrame(parent)
{
    setupUi(courseware);
}

TemplatePageListWidget::~TemplatePageListWidget() = default;

void TemplatePageListWidget::setupUi(Courseware* courseware)
{
    m_grabber = new PageSnapshotGrab(courseware, this);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("panel"));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(12);
    grid->setHorizontalSpacing(10);

    // Truncated to whole pixels: a ratio of 16:9 gives int(130 / 1.78) = 73. The ratio must not be
    // zero.
    const int thumbnailHeight = int(kThumbnailWidth / courseware->aspectRatio());
    const auto addCell = [&](int index, const QString& title, int pageId) {
        auto* name = new QLabel(panel);
        name->setObjectName(QStringLiteral("name"));
        // The title is cut to the thumbnail's width because a longer label would widen its whole
        // column.
        name->setText(name->fontMetrics().elidedText(title, Qt::ElideRight, kThumbnailWidth, Qt::TextSingleLine));
        auto* thumbnail = new QLabel(panel);
        thumbnail->setObjectName(QStringLiteral("page"));
        thumbnail->setProperty(kPageIdProperty, pageId);
        thumbnail->setScaledContents(true);
        thumbnail->setFixedSize(kThumbnailWidth, thumbnailHeight);
        thumbnail->installEventFilter(this);
        // Cells fill a row before the next one starts: index 5 lands in row 2, column 1.
        grid->addLayout(cell(name, thumbnail), index / kColumns, index % kColumns);
        return thumbnail;
    };

    const int pages = courseware->storyPageCount();
    for (int i = 0; i < pages; ++i) {
        Page* page = courseware->storyPageAt(i);
        QLabel* thumbnail = addCell(i, page->title(), page->id());
        const QPixmap snapshot = page->snapshot();
        if (!snapshot.isNull()) {
            thumbnail->setPixmap(snapshot);
            continue;
        }
        // The grabber makes the thumbnail, which shows while the picker lives.
        connect(page, &Page::snapshotChanged, thumbnail, &QLabel::setPixmap);
        // Asked for only after the connection above is made, so a snapshot that arrives during
        // this call still reaches the label.
        m_grabber->grab(page->id());
    }
    // Takes the index after the last page, so without story pages it is the first cell.
    addCell(pages, tr("Empty page"), 0);
    panel->setLayout(grid);

    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("area"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setAutoFillBackground(false);
    // The panel must have its layout before this call, or it would not show. The scroll area
    // becomes the owner of the panel, which was made without a parent.
    area->setWidget(panel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 15, 0, 4);
    column->setSpacing(0);
    column->addWidget(area);
    adjustSize();
}

bool TemplatePageListWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the thumbnails alone, so a press on a title does nothing. Any
    // mouse button counts.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QLabel*>(watched)) {
        emit pageClicked(watched->property(kPageIdProperty).toInt());
        close();
        event->accept();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
