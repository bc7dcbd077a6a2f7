/*
 * Stacks a title bar over a client area that takes the remaining height, and leaves the window
 * buttons and the size grip to a MacSystemBar. Title changes reach the bar through changeEvent().
 * The first close drops the MacSystemBar for good.
 */
#include "base/editor/frameless_dialog.h"

#include "base/editor/mac_system_bar.h"
#include "base/editor/title_bar.h"
#include "base/widgets/widget_util.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace ztcb {

namespace {

constexpr int kButtonsLeft = 10;
constexpr int kBarHeight = 40;

} // namespace

FramelessDialog::FramelessDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_titleBar(makeNamed<TitleBar>("dialog", this, this))
    , m_clientFrame(makeNamed<QFrame>("dialog_client", this))
{
    auto* background = makeNamed<QFrame>("dialog_background", this);
    auto* column = makeLayout<QVBoxLayout>(background);
    column->addWidget(m_titleBar);
    column->addWidget(m_clientFrame, 1);
    makeLayout<QVBoxLayout>(this)->addWidget(background);

    const bool resizable = !flags.testFlag(Qt::MSWindowsFixedSizeDialogHint);
    // This changes the window flags, so it is done before the dialog can be shown. The dialog is
    // also the parent, but the unique_ptr goes first and so takes the object off the parent's
    // list.
    m_systemBar = std::make_unique<MacSystemBar>(this, m_titleBar, MacSystemBar::CloseButton, kButtonsLeft, kBarHeight,
                                                 resizable);
    m_systemBar->setObjectName(QStringLiteral("dialog"));
}

FramelessDialog::~FramelessDialog() = default;

void FramelessDialog::raiseSystemBar()
{
    if (m_systemBar)
        m_systemBar->raiseView();
}

void FramelessDialog::closeEvent(QCloseEvent* event)
{
    m_systemBar.reset();
    QDialog::closeEvent(event);
}

void FramelessDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        m_titleBar->setText(windowTitle());
}

} // namespace ztcb
