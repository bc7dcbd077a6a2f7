#pragma once

#include "editor/document/resources/media_resource.h"
#include "editor/timeline/ruler/time_calculator.h"
#include "media/engine_backend/audio_level_reader.h"

#include <QFrame>

/// One clip of a page's primary media on the time axis: its waveform, its left border line and, through the style
/// sheet's `selected` and `rightBorder` rules, its frame. A selected clip is stretched by 4-pixel handles at its
/// edges; the receiver of stretched() applies the change and answers what it applied. Given a view of a page's
/// slice, the item sees the slice's live times. GUI thread only.
class MediaEditViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool rightBorder READ showsRightBorder WRITE setShowRightBorder)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    MediaEditViewItem(const MediaResource& resource, const TimeCalculator& calculator, QWidget* parent = nullptr);

    const MediaResource& resource() const { return m_resource; }
    void setResource(const MediaResource& resource);
    bool showsRightBorder() const { return m_rightBorder; }
    void setShowRightBorder(bool on);
    bool isSelected() const { return m_selected; }
    void setSelected(bool on);
    const ztcm::AudioLevel& audioLevel() const { return m_level; }
    void setAudioLevel(const ztcm::AudioLevel& level);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    /// During a stretch: the receiver sets `offsetMsecs` to the part of the change that it applied.
    void stretched(bool front, qint64* offsetMsecs);
    void stretchFinished(bool front);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Handle { None = 0, Front = 1, Back = 2 };

    Handle handleAt(const QPoint& pos) const;
    void updateCursor(const QPoint& pos);
    void placeSelectionFrame();
    void stretchTo(const QPoint& pos, const QPoint& globalPos);
    QPolygonF waveform(const QRect& exposed) const;

    MediaResource m_resource;
    TimeCalculator m_calculator;
    bool m_rightBorder = false;
    bool m_selected = false;
    Handle m_handle = Handle::None;
    QPoint m_lastGlobalPos;
    ztcm::AudioLevel m_level;
    QFrame* m_selection = nullptr;
};
