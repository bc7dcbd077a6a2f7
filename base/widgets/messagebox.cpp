/*
 * Fills a button dialog with one centred, wrapped text and offers static calls that show it and
 * wait for the answer. All three calls end in question(), which creates the box, runs it and
 * deletes it, so a change there affects every kind of message.
 */
#include "base/widgets/messagebox.h"

#include "base/widgets/widget_util.h"

#include <QLabel>
#include <QPointer>

namespace ztcb {

Messagebox::Messagebox(QWidget* parent)
    : DialogWithButtons(parent)
{}

Messagebox::Messagebox(const QString& title, const QString& text, Buttons buttons, Button defaultButton,
                       QWidget* parent, const ButtonTexts& buttonTexts)
    : DialogWithButtons(title, buttons, defaultButton, parent, buttonTexts)
{
    auto* label = makeNamed<QLabel>("text_label", text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWidget(label);
    // Comes after setWidget(), so that the size is worked out with the text in place.
    adjustSize();
}

Messagebox::Button Messagebox::warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                       Button defaultButton, const ButtonTexts& buttonTexts)
{
    return question(parent, title, text, buttons, defaultButton, buttonTexts);
}

Messagebox::Button Messagebox::information(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                           Button defaultButton, const ButtonTexts& buttonTexts)
{
    return question(parent, title, text, buttons, defaultButton, buttonTexts);
}

Messagebox::Button Messagebox::question(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                        Button defaultButton, const ButtonTexts& buttonTexts)
{
    // Not on the stack: the parent may be destroyed while the box is open, and takes the box with it.
    const QPointer<Messagebox> box = new Messagebox(title, text, buttons, defaultButton, parent, buttonTexts);
    // Runs an event loop of its own until the box closes, so other events, and the caller's own
    // slots, may run before this call returns.
    box->exec();
    // The pointer is null when the parent took the box with it; that counts as no answer, and the
    // delete below then does nothing. The answer is read first because it lives in the box.
    const Button answer = box ? box->clickedButton() : QMessageBox::NoButton;
    delete box;
    return answer;
}

} // namespace ztcb
