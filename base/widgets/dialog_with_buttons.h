#pragma once

#include "base/widgets/dialog.h"

#include <QHash>
#include <QMessageBox>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

namespace ztcb {

/// A fixed-size dialog with one content widget above a right-aligned row of standard buttons.
/// Every button closes it; the answer is clickedButton(), not the result of exec().
class DialogWithButtons : public Dialog
{
    Q_OBJECT

public:
    /// Texts to show in place of the usual ones, by QMessageBox::StandardButton.
    using ButtonTexts = QHash<int, QString>;

    /// A dialog without a button row.
    explicit DialogWithButtons(QWidget* parent = nullptr);
    DialogWithButtons(const QString& title, QMessageBox::StandardButtons buttons,
                      QMessageBox::StandardButton defaultButton, QWidget* parent = nullptr,
                      const ButtonTexts& buttonTexts = {});

    void setWidget(QWidget* widget);
    /// Index 0 of the button row is the stretch that pushes the buttons to the right.
    void insertButton(int index, QWidget* widget);
    void insertButtonStretch(int index, int stretch);

    /// NoButton when the dialog was closed by Escape or by its window.
    QMessageBox::StandardButton clickedButton() const { return m_clickedButton; }
    QPushButton* getButton(QMessageBox::StandardButton button) const;
    QMessageBox::StandardButton standardButton(QPushButton* button) const;
    QString standardButtonText(QMessageBox::StandardButton button) const;

    /// Turns the OK button into the acknowledgement of a notice.
    static ButtonTexts knownButtonText();
    /// Turns the OK button into a return to editing.
    static ButtonTexts editTextWithEffectState();

protected:
    /// Appends the buttons in the order of their values, whatever the platform's order.
    void createStandardButtons(QHBoxLayout* layout, QMessageBox::StandardButtons buttons);
    QPushButton* createButton(QMessageBox::StandardButton button);

    void keyPressEvent(QKeyEvent* event) override;

private:
    QBoxLayout* clientLayout();
    void buttonClicked(QPushButton* button);

    QHash<QPushButton*, QMessageBox::StandardButton> m_buttons;
    ButtonTexts m_buttonTexts;
    QMessageBox::StandardButton m_clickedButton = QMessageBox::NoButton;
    QHBoxLayout* m_buttonLayout = nullptr;
};

} // namespace ztcb
