/*
 * Lays out a start time edit and a flat delete button in a pop-up and turns their signals into its
 * own. A delete click emits delClicked() and a changed time emits hidden(), each followed by
 * deleteLater(); a hide event emits hidden() as well.
 */
#include "editor/effects/chooser/effect_time_setting_widget.h"

#include "base/editor/push_button.h"
#include "base/widgets/widget_util.h"
#include "editor/widgets/edits/time_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

EffectTimeSettingWidget::EffectTimeSettingWidget(QWidget* parent)
    : ztcb::PopupWidget(parent, Qt::Popup | Qt::NoDropShadowWindowHint)
    , m_edit(ztcb::makeNamed<TimeEdit>("edit"))
{
    QFrame* client = backgroundFrame();
    auto* start = ztcb::makeNamed<QLabel>("start", tr("Start time"));
    start->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Fixes the label at the size that its translated text needs.
    start->setFixedSize(start->sizeHint());
    m_edit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* row = ztcb::makeLayout<QHBoxLayout>(nullptr, 4);
    row->setSizeConstraint(QLayout::SetMinimumSize);
    row->addWidget(start);
    row->addWidget(m_edit);

    auto* del = ztcb::makeNamed<ztcb::PushButton>("del", tr("Delete"));
    del->setDefault(false);
    del->setCursor(Qt::PointingHandCursor);
    del->setFlat(true);

    auto* column = ztcb::makeLayout<QVBoxLayout>(client, 11);
    column->setContentsMargins(7, 6, 7, 7);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addLayout(row);
    column->addWidget(del, 0, Qt::AlignLeft);
    setFocusPolicy(Qt::ClickFocus);
    adjustSize();

    connect(del, &QPushButton::clicked, this, [this] {
        emit delClicked();
        // Deferred, because this runs inside a signal of a child button, which an immediate delete
        // would destroy in mid-emission.
        deleteLater();
    });
    connect(m_edit, &TimeEdit::timeChanged, this, [this] {
        // Sent while the edit still exists, so a directly connected slot can read time().
        emit hidden();
        deleteLater();
    });
}

void EffectTimeSettingWidget::setMaxTime(qint64 ms)
{
    m_edit->setMaxTime(ms);
}

void EffectTimeSettingWidget::setTime(qint64 ms)
{
    m_edit->setTime(ms);
}

qint64 EffectTimeSettingWidget::time() const
{
    return m_edit->time();
}

void EffectTimeSettingWidget::hideEvent(QHideEvent* event)
{
    // Covers a pop-up that closes without a changed time, for instance by a click outside it.
    emit hidden();
    ztcb::PopupWidget::hideEvent(event);
}
