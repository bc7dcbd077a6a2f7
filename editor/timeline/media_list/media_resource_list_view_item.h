#pragma once

#include "editor/document/resources/media_resource.h"

#include <QFrame>
#include <QPixmap>

class QLabel;
class QPushButton;

/// One entry of the media library strip: a small picture of the resource with a play button over it while the
/// pointer is there, and its name elided to 110 pixels. The picture of a video is asked for when the item first
/// paints, so that a long library grabs only what is seen. GUI thread only.
class MediaResourceListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    /// How wide the name may be, in pixels.
    static constexpr int kNameWidth = 110;

    explicit MediaResourceListViewItem(const MediaResource& resource, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    /// Re-polishes the item and its name, for the style sheet's rules on `selected`.
    void setSelected(bool selected);
    void setName(const QString& name);
    QRect nameLabelGeometry() const;

    QLabel* snapshotLabel() const { return m_snapshot; }
    QPushButton* playButton() const { return m_play; }
    /// The picture grabbed for the item, once it was: null before.
    const QPixmap& grabbedPicture() const { return m_grabbed; }
    void setGrabbedPicture(const QPixmap& picture) { m_grabbed = picture; }
    /// Asks for `snapshotWanted` at the next paint.
    void requestSnapshot() { m_snapshotWanted = true; }

signals:
    void playToggled(bool checked);
    void dblClicked();
    /// The item is painted for the first time since `requestSnapshot`.
    void snapshotWanted();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_snapshot;
    QLabel* m_name;
    QPushButton* m_play;
    bool m_selected = false;
    bool m_snapshotWanted = false;
    QPixmap m_grabbed;
};
