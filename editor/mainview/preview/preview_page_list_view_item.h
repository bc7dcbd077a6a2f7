#pragma once

#include "editor/document/pages/page.h"
#include "editor/timeline/ruler/time_calculator.h"
#include "media/engine_backend/audio_level_reader.h"

#include <QFrame>
#include <QPointer>

class MediaEditViewItem;
class QLabel;

/// One page in the preview's page strip, as wide as its duration on the strip's ruler: its number and title along its
/// top, the waveforms of its clips below them, and a frame while it is the highlighted page. The page is borrowed. GUI
/// thread only.
class PreviewPageListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)

public:
    PreviewPageListViewItem(const Page* page, const QString& label, const TimeCalculator& calculator, QWidget* parent);

    const Page* page() const { return m_page; }
    void setLabel(const QString& label);
    /// The page's name, "P" with its label and its title; also the page's tool tip.
    QString text() const;
    /// The name as its tag shows it, cut where the page is too narrow for it; empty while hidden.
    QString shownText() const;
    QLabel* textLabel() const { return m_text; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    /// The page's duration: milliseconds in a story with primary media.
    qint64 duration() const;
    const QList<MediaEditViewItem*>& clips() const { return m_clips; }
    /// Sizes the clips to the ruler's current scale.
    void updateSize();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void selectedChanged(bool selected);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addClips();
    QString clipFile(const MediaEditViewItem* clip) const;
    void onAudioLevelReadFinished(const ztcm::AudioLevel& level);
    /// Sizes the name's tag to its text, within the page's width, and keeps the waveforms below it.
    void fitText();

    QPointer<const Page> m_page;
    TimeCalculator m_calculator;
    QList<MediaEditViewItem*> m_clips;
    bool m_selected = false;
    QString m_name;
    QLabel* m_text;
    QFrame* m_selection;
};
