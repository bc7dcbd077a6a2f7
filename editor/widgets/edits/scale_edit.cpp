/*
 * Turns typed text and menu picks into scaleChanged(), which carries a percentage or one of the
 * negative codes. A typed number is only reported, and m_scale waits for setScale(); a percentage
 * from the menu is stored first and then reported. The menu is built from the current presets and
 * flags when the button opens it, runs inside onMoreClicked() and is deleted there.
 */
#include "editor/widgets/edits/scale_edit.h"

#include "editor/services/settings/user_settings.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

const char kValueProperty[] = "value";

QString percentText(int percent)
{
    return QStringLiteral("%1%").arg(percent);
}

/// The number up to the last digit, with its sign; 0 for none.
int typedPercent(const QString& typed)
{
    const QString text = typed.trimmed();
    // What follows the last digit is cut off, so "150 %" gives 150, while "1a5" fails in toInt()
    // and gives 0.
    int last = -1;
    for (int i = text.size() - 1; i >= 0; --i) {
        if (text.at(i).isDigit() || text.at(i).isNumber()) {
            last = i;
            break;
        }
    }
    if (last < 0)
        return 0;
    bool ok = false;
    const int value = text.left(last + 1).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

ScaleEdit::ScaleEdit(QWidget* parent)
    : QFrame(parent)
    , m_autoChecked(UserSettings::instance()->adaptiveScale)
    , m_edit(new QLineEdit(percentText(100), this))
    , m_more(new QPushButton(this))
{
    setObjectName(QStringLiteral("scale_edit"));
    m_edit->setObjectName(QStringLiteral("scale"));
    m_more->setObjectName(QStringLiteral("more_scale"));
    m_more->setFlat(true);
    m_more->setCheckable(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addStretch(0);

    m_more->show();
    // The button is in no layout: it lies over the field, and resizeEvent() keeps it at the right
    // edge.
    m_more->raise();
    connectEdit();
    connect(m_more, &QPushButton::clicked, this, &ScaleEdit::onMoreClicked);
    adjustSize();
}

ScaleEdit::~ScaleEdit()
{
    // A window that closes around the field takes its focus, which must not reach a scale edit that is going.
    disconnect(m_edit, nullptr, this, nullptr);
}

void ScaleEdit::setScale(int percent)
{
    if (percent == m_scale)
        return;
    m_scale = percent;
    // setText() emits neither signal that connectEdit() listens to, so nothing is reported back to
    // the owner.
    m_edit->setText(percentText(percent));
}

void ScaleEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    // Disconnected in both cases, or a second setReadOnly(false) would connect the slots twice.
    disconnect(m_edit, nullptr, this, nullptr);
    if (!readOnly)
        connectEdit();
}

void ScaleEdit::connectEdit()
{
    // Return emits both signals. The second call reports nothing once the owner has answered the
    // first with setScale(), as text and m_scale then agree.
    connect(m_edit, &QLineEdit::returnPressed, this, &ScaleEdit::onEditingFinished);
    connect(m_edit, &QLineEdit::editingFinished, this, &ScaleEdit::onEditingFinished);
}

void ScaleEdit::onEditingFinished()
{
    if (m_edit->isReadOnly())
        return;
    // No range is checked here, and text without a number is reported as 0.
    const int value = typedPercent(m_edit->text());
    if (value != m_scale)
        emit scaleChanged(value);
}

void ScaleEdit::onMoreClicked(bool checked)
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
    QMenu* menu = buildMenu();
    // The menu's right edge lies 2 pixels inside the field's: for a field 80 wide and a menu 120
    // wide, it starts 42 pixels left of the field.
    const QPoint corner = mapToGlobal(QPoint(width() - 2, height() + 2));
    // exec() returns when the menu closes, with null if nothing was chosen.
    const QAction* chosen = menu->exec(corner - QPoint(menu->sizeHint().width(), 0));
    if (chosen)
        choose(chosen->property(kValueProperty).toInt());
    // A modal menu leaves the field with a stale hover look.
    setEnabled(false);
    setEnabled(true);
    delete menu;
}

QMenu* ScaleEdit::buildMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("more_scale"));
    menu->setWindowFlags(menu->windowFlags() | Qt::NoDropShadowWindowHint);
    m_menu = menu;
    // Unchecks the button when the menu is deleted, so that the next click opens it again. With
    // the button as context, a menu that outlives it calls nothing.
    connect(menu, &QObject::destroyed, m_more, [more = m_more] {
        more->setEnabled(false);
        more->setEnabled(true);
        more->setChecked(false);
    });

    auto addChoice = [menu](const QString& text, int value, bool checkable, bool checked) {
        QAction* action = menu->addAction(text);
        action->setProperty(kValueProperty, value);
        action->setCheckable(checkable);
        action->setChecked(checked);
    };
    // Only the preset equal to the current scale is checkable, and so carries the mark.
    for (int percent : qAsConst(m_scales))
        addChoice(percentText(percent), percent, percent == m_scale, percent == m_scale);
    if (m_autoShown) {
        menu->addSeparator();
        addChoice(tr("Auto"), kAuto, true, m_autoChecked);
    }
    if (m_autoCenterShown) {
        menu->addSeparator();
        addChoice(tr("Auto Center"), kAutoCenter, true, m_autoCenterChecked);
    }
    return menu;
}

void ScaleEdit::choose(int value)
{
    // Auto keeps the last percentage, a percentage switches Auto off, and Auto Center leaves both
    // as they are. Each choice ticks Auto Center: after 150, Auto has lost its tick and Auto
    // Center has one.
    if (value == kAuto) {
        m_autoChecked = true;
    } else if (value != kAutoCenter) {
        setScale(value);
        m_autoChecked = false;
    }
    m_autoCenterChecked = true;
    emit scaleChanged(value);
}

void ScaleEdit::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_more->move(width() - m_more->width(), 0);
    m_more->raise();
}
