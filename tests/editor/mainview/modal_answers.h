#pragma once

#include "base/widgets/dialog_with_buttons.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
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
        answerDialog([choose](QDialog& dialog) { return choose(static_cast<ztcb::DialogWithButtons&>(dialog)); },
                     [](QDialog& dialog) { return qobject_cast<ztcb::DialogWithButtons*>(&dialog) != nullptr; });
    }

    /// Presses the button of that name in the next modal dialog of any kind.
    void press(const QString& buttonName)
    {
        const auto button = [buttonName](QDialog& dialog) { return dialog.findChild<QPushButton*>(buttonName); };
        answerDialog(button, [button](QDialog& dialog) { return button(dialog) != nullptr; });
    }

    /// `matches` tells the dialog to answer from others that open first, such as progress dialogs.
    void answerDialog(
        std::function<QPushButton*(QDialog&)> choose,
        std::function<bool(QDialog&)> matches = [](QDialog&) { return true; })
    {
        m_pending.append({std::move(choose), std::move(matches)});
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
        if (!dialog || m_pending.isEmpty() || !dialog->isVisible() || !m_pending.first().matches(*dialog))
            return;
        m_titles << dialog->windowTitle();
        const Pending next = m_pending.takeFirst();
        if (QPushButton* button = next.choose(*dialog))
            button->click();
        if (m_pending.isEmpty())
            m_timer.stop();
    }

    struct Pending
    {
        std::function<QPushButton*(QDialog&)> choose;
        std::function<bool(QDialog&)> matches;
    };
    QList<Pending> m_pending;
    QStringList m_titles;
    QTimer m_timer;
};

/// Chooses `path` in a file dialog as a user does who types it into the name field. selectFile() alone leaves that
/// field as it is while it has the focus, and the field then still holds what the dialog opened with: the name of the
/// last folder chosen, which may be one of an earlier test's removed home, so that accepting warns of a missing folder.
inline void choosePath(QFileDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
}

/// A new courseware in the view, made with the wide template.
template <typename View>
void newWideCourseware(View& view)
{
    ModalAnswers answers;
    answers.press(QStringLiteral("create"));
    view.newCourseware();
}

} // namespace test_support
