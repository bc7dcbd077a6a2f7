#include "editor/mainview/preview/preview_page_list_view_item.h"

#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/audio/audio_level_cache.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/eliding_label.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr int kItemHeight = 30;
// The name is a tag over the top of the waveforms, at most this wide and never beyond its page's end.
constexpr int kTextWidth = 160;
constexpr int kTextHeight = 16;
constexpr QPoint kTextPos(8, 0);

} // namespace

PreviewPageListViewItem::PreviewPageListViewItem(Page* page, const QString& label, const TimeCalculator& calculator,
                                                 QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_calculator(calculator)
    , m_text(new ElidingLabel(this))
    , m_selection(new QFrame(this))
{
    addClips();
    m_text->setObjectName(QStringLiteral("text"));
    m_text->move(kTextPos);
    m_selection->setObjectName(QStringLiteral("selection"));
    m_selection->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selection->hide();
    setLabel(label);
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
    MediaResourceManager* media = m_page ? m_page->primaryMedia() : nullptr;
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
    if (!m_clips.isEmpty())
        m_clips.last()->setShowRightBorder(true);
}

QString PreviewPageListViewItem::clipFile(const MediaEditViewItem* clip) const
{
    if (!m_page || clip->resource().type() == ztc::MediaType::Empty)
        return {};
    return m_page->resourceLocalFileName(clip->resource().refResId());
}

void PreviewPageListViewItem::onAudioLevelReadFinished(const ztcm::AudioLevel& level)
{
    for (MediaEditViewItem* clip : qAsConst(m_clips)) {
        if (!level.fileName.isEmpty() && clipFile(clip) == level.fileName)
            clip->setAudioLevel(level);
    }
}

void PreviewPageListViewItem::updateSize()
{
    for (MediaEditViewItem* clip : qAsConst(m_clips)) {
        clip->resize(clip->sizeHint().width(), clip->height());
        clip->setMaximumWidth(clip->sizeHint().width());
        clip->lower();
    }
    updateGeometry();
}

void PreviewPageListViewItem::setLabel(const QString& label)
{
    m_text->setText(QStringLiteral("P%1 - %2").arg(label, m_page ? m_page->title() : QString()));
    fitText();
}

void PreviewPageListViewItem::fitText()
{
    const int room = qMin(kTextWidth, width()) - kTextPos.x() * 2;
    m_text->resize(qBound(0, m_text->sizeHint().width(), room), kTextHeight);
    m_text->setVisible(room > 0);
}

QString PreviewPageListViewItem::text() const
{
    return m_text->text();
}

void PreviewPageListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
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
