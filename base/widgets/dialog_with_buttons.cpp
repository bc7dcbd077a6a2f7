/*
 * Builds a dialog with a row of standard buttons under its content and remembers which one was
 * clicked. A constant table gives each kind its place, text and optional key; the constructor
 * creates the requested kinds and records each in a map between button and kind, which later
 * lookups use. A click, or a plain key that is turned into a click, stores the kind and closes the
 * dialog. The texts must be set before the buttons are created, since each is read only then.
 */
#include "base/widgets/dialog_with_buttons.h"

#include "base/widgets/widget_util.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace ztcb {

namespace {

constexpr int kButtonSpacing = 10;

struct ButtonKind
{
    QMessageBox::StandardButton button;
    // Only marked for translation here; standardButtonText() translates it at run time, as this
    // table is built before any translator is installed.
    const char* text;
    /// The key that presses the button without Alt.
    int key = 0;
};

// In ascending order of value, which is the order on screen.
constexpr ButtonKind kButtonKinds[] = {
    {QMessageBox::Ok, QT_TRANSLATE_NOOP("DialogWithButtons", "OK")},
    {QMessageBox::Save, QT_TRANSLATE_NOOP("DialogWithButtons", "Save")},
    {QMessageBox::SaveAll, QT_TRANSLATE_NOOP("DialogWithButtons", "Save All")},
    {QMessageBox::Open, QT_TRANSLATE_NOOP("DialogWithButtons", "Open")},
    {QMessageBox::Yes, QT_TRANSLATE_NOOP("DialogWithButtons", "&Yes"), Qt::Key_Y},
    {QMessageBox::YesToAll, QT_TRANSLATE_NOOP("DialogWithButtons", "Yes to &All")},
    {QMessageBox::No, QT_TRANSLATE_NOOP("DialogWithButtons", "&No"), Qt::Key_N},
    {QMessageBox::NoToAll, QT_TRANSLATE_NOOP("DialogWithButtons", "N&o to All"), Qt::Key_O},
    {QMessageBox::Abort, QT_TRANSLATE_NOOP("DialogWithButtons", "Abort")},
    {QMessageBox::Retry, QT_TRANSLATE_NOOP("DialogWithButtons", "Retry")},
    {QMessageBox::Ignore, QT_TRANSLATE_NOOP("DialogWithButtons", "Ignore")},
    {QMessageBox::Close, QT_TRANSLATE_NOOP("DialogWithButtons", "Close")},
    {QMessageBox::Cancel, QT_TRANSLATE_NOOP("DialogWithButtons", "Cancel")},
    {QMessageBox::Discard, QT_TRANSLATE_NOOP("DialogWithButtons", "Discard")},
    {QMessageBox::Help, QT_TRANSLATE_NOOP("DialogWithButtons", "Help")},
    {QMessageBox::Apply, QT_TRANSLATE_NOOP("DialogWithButtons", "Apply")},
    {QMessageBox::Reset, QT_TRANSLATE_NOOP("DialogWithButtons", "Reset")},
    {QMessageBox::RestoreDefaults, QT_TRANSLATE_NOOP("DialogWithButtons", "Restore Defaults")},
};

QMessageBox::StandardButton buttonForKey(const QKeyEvent& event)
{
    // Combinations with Alt are left to the "&" mnemonics of the button texts.
    if (event.modifiers() != Qt::NoModifier)
        return QMessageBox::NoButton;
    for (const ButtonKind& kind : kButtonKinds) {
        // An event without a known key may report 0, which must not match the rows that name no
        // key.
        if (kind.key != 0 && kind.key == event.key())
            return kind.button;
    }
    return QMessageBox::NoButton;
}

} // namespace

// Makes no button row, which is why insertButton() and insertButtonStretch() check for one.
DialogWithButtons::DialogWithButtons(QWidget* parent)
    : Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{}

DialogWithButtons::DialogWithButtons(const QString& title, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton, QWidget* parent,
                                     const ButtonTexts& buttonTexts)
    : DialogWithButtons(parent)
{
    m_buttonTexts = buttonTexts;
    setWindowTitle(title);

    m_buttonLayout = makeLayout<QHBoxLayout>(nullptr, kButtonSpacing);
    m_buttonLayout->setObjectName(QStringLiteral("button_layout"));
    // The stretch pushes the buttons to the row's end and holds index 0, so insertButton(1, ...)
    // puts a widget right before the first of them.
    m_buttonLayout->addStretch();
    clientLayout()->addLayout(m_buttonLayout);
    createStandardButtons(m_buttonLayout, buttons);

    // Null where the default isn't among the requested buttons.
    if (QPushButton* button = getButton(defaultButton))
        button->setDefault(true);
}

void DialogWithButtons::setWidget(QWidget* widget)
{
    // Index 0 keeps the content above the button row, and stretch 1 gives it the spare height. A
    // second widget would land above the first.
    if (widget)
        clientLayout()->insertWidget(0, widget, 1);
}

void DialogWithButtons::insertButton(int index, QWidget* widget)
{
    if (widget && m_buttonLayout)
        m_buttonLayout->insertWidget(index, widget);
}

void DialogWithButtons::insertButtonStretch(int index, int stretch)
{
    if (m_buttonLayout)
        m_buttonLayout->insertStretch(index, stretch);
}

QPushButton* DialogWithButtons::getButton(QMessageBox::StandardButton button) const
{
    // A search by value through the map, giving null for a kind that this dialog doesn't have.
    return m_buttons.key(button);
}

QMessageBox::StandardButton DialogWithButtons::standardButton(QPushButton* button) const
{
    return m_buttons.value(button, QMessageBox::NoButton);
}

QString DialogWithButtons::standardButtonText(QMessageBox::StandardButton button) const
{
    // A caller's own text wins over the table's; an empty one counts as not given.
    if (QString text = m_buttonTexts.value(button); !text.isEmpty())
        return text;
    for (const ButtonKind& kind : kButtonKinds) {
        if (kind.button == button)
            return QCoreApplication::translate("DialogWithButtons", kind.text);
    }
    return {};
}

// Meant for the constructor's buttonTexts: only OK is reworded, the others keep the table's texts.
DialogWithButtons::ButtonTexts DialogWithButtons::knownButtonText()
{
    return {{QMessageBox::Ok, QObject::tr("Known", "DialogWithButtons")}};
}

DialogWithButtons::ButtonTexts DialogWithButtons::editTextWithEffectState()
{
    return {{QMessageBox::Ok, QObject::tr("Continue edit", "DialogWithButtons")}};
}

void DialogWithButtons::createStandardButtons(QHBoxLayout* layout, QMessageBox::StandardButtons buttons)
{
    // Walking the table and not the flags sets the order on screen, and a flag without a row gets
    // no button.
    for (const ButtonKind& kind : kButtonKinds) {
        if (!buttons.testFlag(kind.button))
            continue;
        QPushButton* button = createButton(kind.button);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, button] { buttonClicked(button); });
    }
}

QPushButton* DialogWithButtons::createButton(QMessageBox::StandardButton button)
{
    auto* pushButton = makeNamed<QPushButton>("normal", standardButtonText(button), clientFrame());
    pushButton->setFlat(true);
    // Without this entry the button's click would be recorded as NoButton. The client frame owns
    // the button.
    m_buttons.insert(pushButton, button);
    return pushButton;
}

void DialogWithButtons::keyPressEvent(QKeyEvent* event)
{
    // click() does nothing on a disabled button. The event then still goes to the base class,
    // which handles Enter and Escape.
    if (QPushButton* button = getButton(buttonForKey(*event)))
        button->click();
    Dialog::keyPressEvent(event);
}

// Creates the vertical layout on first use, so the content and the button row share one whichever
// comes first.
QBoxLayout* DialogWithButtons::clientLayout()
{
    auto* layout = qobject_cast<QBoxLayout*>(clientFrame()->layout());
    return layout ? layout : makeLayout<QVBoxLayout>(clientFrame());
}

void DialogWithButtons::buttonClicked(QPushButton* button)
{
    // Stored before closing, so that code running on the close can read it. QDialog treats close()
    // as a rejection whichever button was clicked, so the choice lies here and not in the result
    // code.
    m_clickedButton = standardButton(button);
    close();
}

} // namespace ztcb
