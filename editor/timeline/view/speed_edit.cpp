/*
 * Shows the current speed on a checkable button and runs a menu of the offered speeds while the
 * button is checked. Choosing an entry goes through setSpeed() and then emits speedChanged(). The
 * end of the menu object, however it comes about, is what brings the button back to its unchecked
 * state.
 */
#include "editor/timeline/view/speed_edit.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace {

/// The menu stands this far inside the selector's right edge and below its bottom.
constexpr int kMenuInset = 2;

} // namespace

SpeedEdit::SpeedEdit(QWidget* parent)
    : QFrame(parent)
    , m_button(new QPushButton(tr("DSpeed"), this))
{
    setObjectName(QStringLiteral("speed_edit"));
    m_button->setObjectName(QStringLiteral("dspeed"));
    m_button->setCheckable(true);
    m_button->setFlat(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &SpeedEdit::onSpeedClicked);
    showSpeed();
}

void SpeedEdit::setSpeed(double speed)
{
    // An almost equal value keeps the stored one, so rounding noise does not replace it.
    if (!qFuzzyCompare(speed, m_speed))
        m_speed = speed;
    showSpeed();
}

QString SpeedEdit::speedText(double speed)
{
    // The translation adds the sign of a factor, as the language writes it.
    return tr("%1", "a playback speed").arg(speed, 0, 'g', -1);
}

void SpeedEdit::showSpeed()
{
    m_button->setText(tr("DSpeed") + QLatin1Char(' ') + speedText(m_speed));
}

void SpeedEdit::onSpeedClicked(bool checked)
{
    if (!checked) {
        if (m_menu)
            m_menu->hide();
        return;
    }
    if (m_menu) {
        m_menu->show();
        return;
    }
    QPointer<QMenu> menu = new QMenu(this);
    m_menu = menu;
    menu->setObjectName(QStringLiteral("speed_menu"));
    menu->setWindowFlags(menu->windowFlags() | Qt::NoDropShadowWindowHint);
    // The button is the connection's context, so the handler is not called once the button itself
    // is gone.
    connect(menu, &QObject::destroyed, m_button, [this] {
        m_button->setEnabled(true);
        m_button->setChecked(false);
        // The button keeps its hover look only while the pointer is really on it.
        if (!m_button->rect().contains(m_button->mapFromGlobal(QCursor::pos())))
            m_button->setAttribute(Qt::WA_UnderMouse, false);
        m_button->update();
    });
    for (double offered : std::as_const(m_speeds)) {
        QAction* action = menu->addAction(speedText(offered));
        action->setProperty("value", offered);
        if (qFuzzyCompare(offered, m_speed)) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    QPoint at = mapToGlobal(QPoint(width() - kMenuInset, height() + kMenuInset));
    // Aligns the menu's right edge: in a selector 100 wide, a menu 60 wide starts at 98 - 60 = 38.
    at.rx() -= menu->sizeHint().width();
    QAction* chosen = menu->exec(at);
    if (chosen && !m_speeds.isEmpty()) {
        const double value = chosen->property("value").toDouble();
        // The first and last speeds serve as bounds, which holds only for a list in ascending
        // order.
        if (value >= m_speeds.first() && value <= m_speeds.last()) {
            setSpeed(value);
            emit speedChanged(value);
        }
    }
    setEnabled(false);
    setEnabled(true);
    // The guarded pointer is null if the menu has already gone, and deleting null does nothing;
    // otherwise this triggers the reset above.
    delete menu.data();
}
