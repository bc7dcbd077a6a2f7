/*
 * Shows one library entry as a picture, a play button laid over the picture, and an elided name.
 * The class plays and grabs nothing itself: it turns toggles, double clicks and a requested first
 * paint into signals and leaves the work to whoever is connected. Hovering only shows or hides the
 * button, whose checked state stays as it is.
 */
#include "editor/timeline/media_list/media_resource_list_view_item.h"

#include "editor/widgets/repolish.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

MediaResourceListViewItem::MediaResourceListViewItem(const MediaResource& resource, QWidget* parent)
    : QFrame(parent)
    , m_snapshot(new QLabel(this))
    , m_name(new QLabel(this))
    , m_play(new QPushButton(m_snapshot))
{
    m_snapshot->setObjectName(QStringLiteral("snapshot"));
    m_name->setObjectName(QStringLiteral("file_name"));
    m_play->setObjectName(QStringLiteral("play"));
    m_play->setCheckable(true);
    m_play->setToolTip(tr("Play"));
    m_play->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    layout->addWidget(m_snapshot);
    layout->addWidget(m_name);
    auto* over = new QHBoxLayout(m_snapshot);
    over->setContentsMargins(0, 0, 0, 0);
    over->addWidget(m_play);

    setName(resource.name());
    // Follows the checked state rather than the click, so a change made with `setChecked` is
    // reported as well.
    connect(m_play, &QPushButton::toggled, this, [this](bool checked) {
        emit playToggled(checked);
        m_play->setToolTip(checked ? tr("Pause") : tr("Play"));
    });
}

void MediaResourceListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    repolish(this);
    // The name is a separate widget, so polishing the item alone would leave rules that style the
    // label by the item's `selected` unapplied.
    repolish(m_name);
}

void MediaResourceListViewItem::setName(const QString& name)
{
    // The style sheet's font counts.
    m_name->ensurePolished();
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, kNameWidth));
    setToolTip(name);
}

QRect MediaResourceListViewItem::nameLabelGeometry() const
{
    return m_name->geometry();
}

bool MediaResourceListViewItem::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Handled ahead of `QFrame::event` and accepted, so the double click does not travel on to
        // the parent.
        emit dblClicked();
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void MediaResourceListViewItem::enterEvent(QEvent* event)
{
    m_play->show();
    QFrame::enterEvent(event);
}

void MediaResourceListViewItem::leaveEvent(QEvent* event)
{
    m_play->hide();
    QFrame::leaveEvent(event);
}

void MediaResourceListViewItem::paintEvent(QPaintEvent* event)
{
    if (m_snapshotWanted) {
        // Cleared before the signal, so a slot that requests another picture gets it at the next
        // paint.
        m_snapshotWanted = false;
        emit snapshotWanted();
    }
    QFrame::paintEvent(event);
}
