/*
 * Drives a timeline edit view from a row of buttons, a time field and a speed field, and mirrors
 * the view's state back into them. Clicks go straight to slots of the view, except that play and
 * the timer button pass through handlers here, which ask the view for its state afterwards. In the
 * other direction the view's signals lead to updateUiStatus, which asks what is possible and ends
 * in updateTime, or to updateTime alone. No timeline state is kept here, so the view must still
 * exist when these methods run.
 */
#include "editor/timeline/view/timeline_tool_bar.h"

#include "base/util.h"
#include "editor/timeline/view/speed_edit.h"
#include "editor/timeline/view/timeline_edit_view.h"
#include "editor/widgets/edits/time_edit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

const QList<double> TimelineToolBar::kSpeeds{0.5, 1, 1.25, 1.5, 1.75, 2, 2.5, 3};

namespace {

constexpr int kPlaySpacing = 8;
constexpr int kSpeedSpacing = 180;

} // namespace

TimelineToolBar::TimelineToolBar(TimelineEditView* view, QWidget* parent)
    : QFrame(parent)
    , m_view(view)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_space = addButton("space", tr("Add Space"), true);
    // The button itself never takes the keyboard focus, neither by a click nor by Tab; the other
    // buttons keep their default policy.
    m_space->setFocusPolicy(Qt::NoFocus);
    m_timer = addButton("timer", tr("Add Timer"), false);
    m_effect = addButton("effect", tr("Set Effect Time"), false);
    m_newEffect = addButton("new_effect", tr("New Effect"), false);
    m_split = addButton("split", tr("Split Media"), false);
    m_splitTo = addButton("split_to", tr("Split Media To Next Page"), false);
    m_play = new QPushButton(this);
    m_play->setObjectName(QStringLiteral("play"));
    m_play->setToolTip(tr("Play"));
    m_play->setCheckable(true);
    m_play->setAutoRepeat(false);
    m_currentTime = new TimeEdit(this);
    m_currentTime->setObjectName(QStringLiteral("current_time"));
    // Set before timeChanged is connected below, so this first zero does not reach the view.
    m_currentTime->setTime(0);
    m_duration = new QLabel(QStringLiteral("/ 00:00.0"), this);
    m_duration->setObjectName(QStringLiteral("duration"));
    m_duration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_speed = new SpeedEdit(this);
    m_speed->setSpeeds(kSpeeds);
    // Stays disabled until updateUiStatus finds a duration above zero.
    m_speed->setEnabled(false);

    for (QPushButton* button : {m_space, m_timer, m_effect, m_newEffect, m_split, m_splitTo})
        layout->addWidget(button);
    // This stretch and the equal one after the play row share the spare width, which keeps the
    // play row between the commands and the speed field.
    layout->addStretch(1);
    auto* playRow = new QHBoxLayout;
    playRow->setContentsMargins(0, 0, 0, 0);
    playRow->setSpacing(0);
    playRow->addWidget(m_play);
    playRow->addSpacing(kPlaySpacing);
    playRow->addWidget(m_currentTime);
    playRow->addWidget(m_duration);
    layout->addLayout(playRow);
    layout->addStretch(1);
    // The gap before the speed gives way when the timeline is narrow (the knowledge points open beside the pages in a
    // small window), so that the time and the duration keep room for their text.
    layout->addSpacerItem(new QSpacerItem(kSpeedSpacing, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    layout->addWidget(m_speed);
    setFocusPolicy(Qt::ClickFocus);

    // Qt drops each of these connections by itself when either end is destroyed.
    connect(m_space, &QPushButton::clicked, view, &TimelineEditView::addEmptyMedia);
    connect(m_timer, &QPushButton::clicked, this, &TimelineToolBar::onNewTimerClicked);
    connect(m_effect, &QPushButton::clicked, view, &TimelineEditView::setEffectTime);
    connect(m_newEffect, &QPushButton::clicked, view, &TimelineEditView::newEffect);
    connect(m_split, &QPushButton::clicked, view, &TimelineEditView::split);
    connect(m_splitTo, &QPushButton::clicked, view, &TimelineEditView::splitToNext);
    connect(m_play, &QPushButton::clicked, this, &TimelineToolBar::onPlayClicked);
    connect(m_currentTime, &TimeEdit::timeChanged, view, &TimelineEditView::setCurrentTime);
    connect(m_speed, &SpeedEdit::speedChanged, view, &TimelineEditView::setSpeed);
    connect(view, &TimelineEditView::currentTimeChanged, this, &TimelineToolBar::updateUiStatus);
    connect(view, &TimelineEditView::scaleChanged, this, &TimelineToolBar::updateUiStatus);
    connect(view, &TimelineEditView::durationChanged, this, &TimelineToolBar::updateTime);
}

// The bar owns the button as its parent. The object name is also the key for button(), so it must
// be unique among the push buttons below the bar.
QPushButton* TimelineToolBar::addButton(const char* objectName, const QString& toolTip, bool enabled)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(toolTip);
    button->setEnabled(enabled);
    return button;
}

// Searches all descendants, so "play" is found too, and gives null when no push button has the
// name.
QPushButton* TimelineToolBar::button(const char* objectName) const
{
    return findChild<QPushButton*>(QLatin1String(objectName));
}

void TimelineToolBar::updateUiStatus()
{
    const bool playable = m_view->duration() > 0;
    m_play->setEnabled(playable);
    // setChecked does not emit clicked, so mirroring the view here does not run onPlayClicked.
    m_play->setChecked(m_view->isPlaying());
    m_speed->setEnabled(playable);
    m_effect->setEnabled(m_view->canSetEffectTime());
    m_newEffect->setEnabled(m_view->canNewEffect());
    m_split->setEnabled(m_view->canSplit());
    m_splitTo->setEnabled(m_view->canSplitToNext());
    m_timer->setEnabled(m_view->canNewTimer());
    updateTime();
}

void TimelineToolBar::updateTime()
{
    const qint64 duration = m_view->duration();
    // The limit goes first, so the time is not set against the limit of an earlier duration.
    m_currentTime->setMaxTime(duration);
    m_currentTime->setTime(m_view->currentTime());
    // arg() fills the lowest numbered marker, so the single argument lands in %2.
    m_duration->setText(QStringLiteral("/ %2").arg(ztcb::util::clockDisplayString(duration)));
}

void TimelineToolBar::onPlayClicked()
{
    if (m_view->isPlaying())
        m_view->stop();
    else
        m_view->play();
    // The click has already flipped the checkable button; asking the view again corrects it when
    // play() or stop() did not change the state.
    m_play->setChecked(m_view->isPlaying());
}

void TimelineToolBar::onNewTimerClicked()
{
    m_view->newTimer();
    // The new timer may change the guard's answer, so it is asked again at once.
    m_timer->setEnabled(m_view->canNewTimer());
}
