/*
 * Shows one page of the strip as a row of clip waveforms under a name tag, with a width taken from
 * the page's duration. The constructor builds the clips from the page's primary media and asks the
 * audio level cache for their levels; a level that finishes later comes in by the cache's signal
 * and finds its clips by file name. A new label and a change of width both lead to fitText(),
 * which cuts the name to the room there is.
 */
#include "editor/mainview/preview/preview_page_list_view_item.h"

#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/media/audio_level_cache.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/widgets/repolish.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>

namespace {

constexpr int kItemHeight = 30;
// The name is a one-line tag in a band along the page's top, which the waveforms keep clear of; it ends this far
// before its page's end.
constexpr int kTextEndGap = 2;
constexpr QPoint kTextPos(8, 0);

/// `name` cut to `room` pixels: its title goes first, so that the page's number stays whole while it fits, with the
/// dash after it while some of the title fits too.
QString cutName(const QString& name, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(name) <= room)
        return name;
    const QString cut(QChar(0x2026));
    const int dash = name.indexOf(QLatin1String(" - "));
    if (dash < 0)
        return metrics.elidedText(name, Qt::ElideRight, room, Qt::TextSingleLine);
    // For "P3 - Intro" the dash is found at 2, so `number` is "P3 - " and `title` is "Intro".
    const QString number = name.left(dash + 3);
    const QString title = name.mid(number.size());
    const int titleRoom = room - metrics.horizontalAdvance(number);
    // The title's first letter and the ellipsis must both fit, or the dash would lead to nothing
    // but the sign of a cut.
    if (!title.isEmpty() && titleRoom >= metrics.horizontalAdvance(title.left(1) + cut))
        return number + metrics.elidedText(title, Qt::ElideRight, titleRoom, Qt::TextSingleLine);
    // Keeps the space before the dash, so that "P3 - Intro" leaves "P3 " and the ellipsis.
    const QString numberAlone = name.left(dash + 1) + cut;
    if (metrics.horizontalAdvance(numberAlone) <= room)
        return numberAlone;
    return metrics.elidedText(name, Qt::ElideRight, room, Qt::TextSingleLine);
}

} // namespace

PreviewPageListViewItem::PreviewPageListViewItem(const Page* page, const QString& label,
                                                 const TimeCalculator& calculator, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_calculator(calculator)
    , m_text(new QLabel(this))
    , m_selection(new QFrame(this))
{
    addClips();
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->move(kTextPos);
    m_selection->setObjectName(QStringLiteral("selection"));
    m_selection->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selection->hide();
    setLabel(label);
    // The clips were added after the tag and would otherwise cover it.
    m_text->raise();
    if (AudioLevelCache* cache = AudioLevelCache::instance())
        connect(cache, &AudioLevelCache::finished, this, &PreviewPageListViewItem::onAudioLevelReadFinished);
}

void PreviewPageListViewItem::addClips()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setSizeConstraint(QLayout::SetMinimumSize);
    const MediaResourceManager* media = m_page ? m_page->primaryMedia() : nullptr;
    if (!media)
        return;
    AudioLevelCache* cache = AudioLevelCache::instance();
    for (int i = 0; i < media->count(); ++i) {
        auto* clip = new MediaEditViewItem(media->at(i), m_calculator, this);
        clip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        m_clips.append(clip);
        row->addWidget(clip);
        const QString file = clipFile(clip);
        if (cache && !file.isEmpty())
            clip->setAudioLevel(cache->read(file));
    }
    // The clips stand edge to edge; only the last one is asked to draw its right border, which
    // closes the row.
    if (!m_clips.isEmpty())
        m_clips.last()->setShowRightBorder(true);
}

QString PreviewPageListViewItem::clipFile(const MediaEditViewItem* clip) const
{
    // The page is held by a QPointer and may be gone; callers take an empty name as "no file".
    if (!m_page || clip->resource().type() == ztc::MediaType::Empty)
        return {};
    return m_page->resourceLocalFileName(clip->resource().refResId());
}

void PreviewPageListViewItem::onAudioLevelReadFinished(const ztcm::AudioLevel& level)
{
    // The cache reports to every item, so the name decides. The loop goes on after a match because
    // several clips may use the same file. A level without a name is passed over, as it would
    // match the clips that have no file.
    for (MediaEditViewItem* clip : qAsConst(m_clips)) {
        if (!level.fileName.isEmpty() && clipFile(clip) == level.fileName)
            clip->setAudioLevel(level);
    }
}

void PreviewPageListViewItem::updateSize()
{
    for (MediaEditViewItem* clip : qAsConst(m_clips)) {
        clip->resize(clip->sizeHint().width(), clip->height());
        // Without this limit the row's layout could stretch a clip beyond the width that its hint
        // gives it.
        clip->setMaximumWidth(clip->sizeHint().width());
        // Keeps the clip beneath the tag and the selection frame.
        clip->lower();
    }
    updateGeometry();
}

void PreviewPageListViewItem::setLabel(const QString& label)
{
    // Both texts go into one arg() call, so a "%1" inside a title is not taken for a place marker.
    m_name = QStringLiteral("P%1 - %2").arg(label, m_page ? m_page->title() : QString());
    setToolTip(m_name);
    fitText();
}

void PreviewPageListViewItem::fitText()
{
    // The tag's padding is what its width has beyond its text's.
    m_text->ensurePolished();
    // Read after polishing, since a style sheet's font reaches the label only then.
    const QFontMetrics metrics = m_text->fontMetrics();
    m_text->setText(m_name);
    const int band = metrics.height();
    // Done before the tag may be hidden, so the waveforms keep their height whether or not the
    // name shows.
    for (MediaEditViewItem* clip : qAsConst(m_clips))
        clip->setContentsMargins(0, band, 0, 0);
    const int padding = m_text->sizeHint().width() - metrics.horizontalAdvance(m_name);
    // With a width of 100 and a padding of 6 the room is 100 - 8 - 2 - 6 = 84; the tag may then be
    // 90 wide and ends at 98.
    const int room = width() - kTextPos.x() - kTextEndGap - padding;
    // A page too narrow for even the sign of a cut shows no name.
    const bool shown = room >= metrics.horizontalAdvance(QChar(0x2026));
    m_text->setVisible(shown);
    if (!shown)
        return;
    m_text->setText(cutName(m_name, metrics, room));
    m_text->resize(qMin(m_text->sizeHint().width(), room + padding), band);
}

QString PreviewPageListViewItem::text() const
{
    return m_name;
}

QString PreviewPageListViewItem::shownText() const
{
    // isHidden() tells whether the tag itself was hidden; isVisible() would also be false while
    // the window is not shown.
    return m_text->isHidden() ? QString() : m_text->text();
}

void PreviewPageListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // Set before the repolishing, which has the style rules read the `selected` property again.
    m_selected = selected;
    emit selectedChanged(selected);
    repolish(m_text);
    repolish(this);
    m_selection->setVisible(selected);
}

qint64 PreviewPageListViewItem::duration() const
{
    return m_page ? m_page->duration() : 0;
}

QSize PreviewPageListViewItem::sizeHint() const
{
    return {m_calculator.timePixelLength(duration()), kItemHeight};
}

void PreviewPageListViewItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_selection->resize(width() - 2, height());
    fitText();
}
