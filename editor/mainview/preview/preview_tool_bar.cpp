/*
 * Builds three buttons that drive the view and mirrors the view's state back onto them. A click
 * calls the view's play, pause or skip method. The bar keeps no play state of its own, so
 * updateStatus() has to be called when the page, the story or the playing changes. In a story
 * without primary media all three buttons are disabled.
 */
#include "editor/mainview/preview/preview_tool_bar.h"

#include "editor/mainview/preview/preview_view.h"

#include <QBoxLayout>
#include <QPushButton>

PreviewToolBar::PreviewToolBar(PreviewView* view, QWidget* parent)
    : QFrame(parent)
    , m_view(view)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(25);
    row->addStretch(1);
    m_back = addButton("back5s", tr("Back5s"), Qt::Key_Left);
    m_play = addButton("play", tr("Play"), Qt::Key_Space);
    m_play->setCheckable(true);
    m_forward = addButton("forward5s", tr("Forward5s"), Qt::Key_Right);
    row->addWidget(m_back);
    row->addWidget(m_play);
    row->addWidget(m_forward);
    row->addStretch(1);

    connect(m_play, &QPushButton::clicked, this, [this] {
        if (m_view->isPlaying())
            m_view->pause();
        else
            m_view->play();
        // The click has already toggled the checkable button, whatever the player did; this sets
        // the mark by the player's real state.
        m_play->setChecked(m_view->isPlaying());
    });
    connect(m_back, &QPushButton::clicked, view, &PreviewView::back5Seconds);
    connect(m_forward, &QPushButton::clicked, view, &PreviewView::forward5Seconds);
}

QPushButton* PreviewToolBar::addButton(const char* name, const QString& toolTip, const QKeySequence& shortcut)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setShortcut(shortcut);
    button->setAutoDefault(false);
    // A button with the focus would take Space as a click on itself, whichever button it is.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void PreviewToolBar::updateStatus()
{
    if (m_view->isHidePlayControls() || !m_view->hasPrimaryMedia()) {
        m_back->setEnabled(false);
        m_play->setEnabled(false);
        m_forward->setEnabled(false);
        return;
    }
    const bool playable = m_view->isPlayEnabled();
    m_play->setEnabled(playable);
    m_play->setChecked(playable && m_view->isPlaying());
    m_back->setEnabled(m_view->isSeekEnabled());
    m_forward->setEnabled(m_view->isSeekEnabled());
}
