#pragma once

#include "base/widgets/dialog_with_buttons.h"

namespace ztcb {

/// The suite's modal message box.
///
/// The three static calls look and behave alike; the name tells the reader what kind of message it is. They return
/// the clicked button, or NoButton when the box was closed without one.
class Messagebox : public DialogWithButtons
{
    Q_OBJECT

public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    explicit Messagebox(QWidget* parent = nullptr);
    Messagebox(const QString& title, const QString& text, Buttons buttons, Button defaultButton,
               QWidget* parent = nullptr, const ButtonTexts& buttonTexts = {});

    static Button warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
                          Button defaultButton = QMessageBox::Ok, const ButtonTexts& buttonTexts = {});
    static Button information(QWidget* parent, const QString& title, const QString& text,
                              Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::Ok,
                              const ButtonTexts& buttonTexts = {});
    static Button question(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                           Button defaultButton, const ButtonTexts& buttonTexts = {});
};

} // namespace ztcb
