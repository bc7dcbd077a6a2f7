#pragma once

#include "base/widgets/dialog_with_buttons.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace test_support {

/// Answers the next modal box of the suite that opens, from the event loop that the box runs, and remembers the
/// texts that it showed.
class ModalAnswers : public QObject
{
public:
    /// `choose` picks the button to press; it may also press something itself and answer null.
    using Chooser = std::function<QPushButton*(ztcb::DialogWithButtons&)>;

    void answer(QMessageBox::StandardButton button)
    {
        answerWith([button](ztcb::DialogWithButtons& box) { return box.getButton(button); });
    }

    void answerWith(Chooser choose)
    {
        answerDialog([choose](QDialog& dialog) {
            auto* box = qobject_cast<ztcb::DialogWithButtons*>(&dialog);
            return box ? choose(*box) : nullptr;
        });
    }

    /// Presses the button of that name in the next modal dialog of any kind.
    void press(const QString& buttonName)
    {
        answerDialog([buttonName](QDialog& dialog) { return dialog.findChild<QPushButton*>(buttonName); });
    }

    void answerDialog(std::function<QPushButton*(QDialog&)> choose)
    {
        m_pending.append(std::move(choose));
        if (!m_timer.isActive()) {
            connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::poll, Qt::UniqueConnection);
            m_timer.start(10);
        }
    }

    /// The titles of the boxes answered so far.
    const QStringList& titles() const { return m_titles; }
    bool allAnswered() const { return m_pending.isEmpty(); }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || m_pending.isEmpty() || !dialog->isVisible())
            return;
        m_titles << dialog->windowTitle();
        const auto choose = m_pending.takeFirst();
        if (QPushButton* button = choose(*dialog))
            button->click();
        if (m_pending.isEmpty())
            m_timer.stop();
    }

    QList<std::function<QPushButton*(QDialog&)>> m_pending;
    QStringList m_titles;
    QTimer m_timer;
};

/// A new courseware in the view, made with the wide template.
template <typename View>
void newWideCourseware(View& view)
{
    ModalAnswers answers;
    answers.press(QStringLiteral("create"));
    view.newCourseware();
}

} // namespace test_support
