/*
 * Builds the bar of playback controls and shows the state that its setters are given. The
 * constructor makes the widgets, lays them out and then sets their first states, in that order.
 * Full screen is the one button handled here: its toggled signal restyles the bar and is passed on
 * as fullscreenRequested, whether a click or setFullscreen() caused it. Time and page number share
 * the same two labels, so the latest call decides what they show.
 */
#include "player/view/controls/control_bar.h"

#include "base/widgets/widget_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ztcp {

using ztcb::makeLayout;
using ztcb::makeNamed;

constexpr int kSideMargin = 23;
constexpr int kSpacing = 28;
constexpr int kFullScreenSpacing = 35;
constexpr int kTimeWidth = 60;

// createButton() runs while members are still being initialised. That works because it relies on
// the QFrame base alone, which is already built; it must not touch other members.
ControlBar::ControlBar(QWidget* parent)
    : QFrame(parent)
    , knowledgePointButton(createButton("knowledge_point", tr("Knowledge Point")))
    , currentTimeLabel(makeNamed<QLabel>("time_label", this))
    , separatorLabel(makeNamed<QLabel>("time_label", QStringLiteral(" / "), this))
    , totalTimeLabel(makeNamed<QLabel>("time_label", this))
    , prevPageButton(createButton("cb_prev_page", tr("Prev Page"), Qt::Key_Up))
    , backwardButton(createButton("back_5_seconds", tr("Back 5S"), Qt::Key_Left))
    , playButton(createButton("cb_play", {}, Qt::Key_Space))
    , forwardButton(createButton("forward_5_seconds", tr("Forward 5S"), Qt::Key_Right))
    , nextPageButton(createButton("cb_next_page", tr("Next Page"), Qt::Key_Down))
    , evaluateButton(createButton("evaluate", tr("Evaluate")))
    , floatingButton(createButton("floating"))
    , barrageButton(createButton("barrage"))
    , downloadButton(createButton("download", tr("Download")))
    , settingButton(createButton("setting", tr("Setting")))
    , fullscreenButton(createButton("fullscreen"))
{
    evaluateButton->setText(tr("Evaluate"));
    currentTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width keeps the neighbours from shifting as the digits change.
    currentTimeLabel->setFixedWidth(kTimeWidth);
    totalTimeLabel->setFixedWidth(kTimeWidth);
    setTime(0, 0);
    // Has to precede showFullscreen(), which reaches into the bar's layout and those of both
    // panels.
    createLayout();

    // On a button that isn't checkable setChecked() does nothing, so setPlaying() and
    // setFullscreen() depend on this.
    for (QPushButton* button : {playButton, floatingButton, fullscreenButton})
        button->setCheckable(true);
    // A disabled button's shortcut does not fire either, so these keys stay idle until the buttons
    // are enabled.
    for (QPushButton* button :
         {prevPageButton, backwardButton, playButton, forwardButton, nextPageButton, floatingButton, downloadButton})
        button->setEnabled(false);
    for (QPushButton* button : {knowledgePointButton, evaluateButton, floatingButton, barrageButton})
        button->hide();

    // Called directly, before the connection, to set the windowed look without emitting a request.
    showFullscreen(false);
    // toggled comes only on a real change, so a receiver that answers by calling setFullscreen()
    // with the same value starts no loop.
    connect(fullscreenButton, &QPushButton::toggled, this, [this](bool full) {
        showFullscreen(full);
        emit fullscreenRequested(full);
    });
}

QPushButton* ControlBar::createButton(const char* objectName, const QString& toolTip, const QKeySequence& shortcut)
{
    auto* button = makeNamed<QPushButton>(objectName, this);
    button->setFlat(true);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    // In Qt, setText() replaces a button's shortcut, so a button that needs both must get its text
    // first. An empty sequence means no shortcut.
    button->setShortcut(shortcut);
    return button;
}

void ControlBar::createLayout()
{
    auto* times = makeLayout<QHBoxLayout>(nullptr);
    for (QLabel* label : {currentTimeLabel, separatorLabel, totalTimeLabel})
        times->addWidget(label, 0, Qt::AlignCenter);

    m_leftPanel = makeNamed<QFrame>("knowledge_point_panel", this);
    auto* left = makeLayout<QHBoxLayout>(m_leftPanel);
    left->addWidget(knowledgePointButton);
    left->addLayout(times);
    left->addStretch(1);

    m_rightPanel = makeNamed<QFrame>("setting_panel", this);
    barrageButton->setParent(m_rightPanel);
    auto* right = makeLayout<QHBoxLayout>(m_rightPanel);
    right->addStretch(1);
    for (QPushButton* button : {evaluateButton, floatingButton, downloadButton, settingButton, fullscreenButton})
        right->addWidget(button);

    // The panels share the spare room equally, which keeps the play button in the middle.
    auto* row = makeLayout<QHBoxLayout>(this);
    row->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    row->addWidget(m_leftPanel, 1);
    for (QPushButton* button : {prevPageButton, backwardButton, playButton, forwardButton, nextPageButton})
        row->addWidget(button);
    row->addWidget(m_rightPanel, 1);
}

QString ControlBar::clockString(qint64 ms)
{
    // Part seconds are dropped: 3,725,900 ms is 3725 s, shown as 01:02:05. Hours don't wrap at 24.
    const qint64 seconds = ms / 1000;
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void ControlBar::setTime(qint64 position, qint64 duration)
{
    // A position past the end shows as the duration.
    currentTimeLabel->setText(clockString(qMin(position, duration)));
    totalTimeLabel->setText(clockString(duration));
}

void ControlBar::setCurrentPage(int index, int count)
{
    // The index counts from 0: index 0 of 12 pages fills in 1 and 12.
    currentTimeLabel->setText(tr("C%1Y").arg(index + 1));
    totalTimeLabel->setText(tr("T%1Y").arg(count));
}

void ControlBar::setPlaying(bool playing)
{
    // Emits toggled if the state changes, but not clicked, so it can't be mistaken for a press by
    // the user.
    playButton->setChecked(playing);
}

void ControlBar::setFullscreen(bool full_screen)
{
    fullscreenButton->setChecked(full_screen);
}

void ControlBar::showFullscreen(bool full)
{
    for (QLayout* box : {layout(), m_leftPanel->layout(), m_rightPanel->layout()})
        box->setSpacing(full ? kFullScreenSpacing : kSpacing);
    // Escape is bound only in full screen; in a window the empty sequence leaves the key to
    // others.
    fullscreenButton->setShortcut(full ? QKeySequence(Qt::Key_Escape) : QKeySequence());
    fullscreenButton->setToolTip(full ? tr("Esc Fullscreen") : tr("Full Screen"));
}

} // namespace ztcp
