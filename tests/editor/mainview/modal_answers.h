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
        auto* box = qobject_cast<ztcb::DialogWithButtons*>(QApplication::activeModalWidget());
        if (!box || m_pending.isEmpty() || !box->isVisible())
            return;
        m_titles << box->windowTitle();
        const Chooser choose = m_pending.takeFirst();
        if (QPushButton* button = choose(*box))
            button->click();
        if (m_pending.isEmpty())
            m_timer.stop();
    }

    QList<Chooser> m_pending;
    QStringList m_titles;
    QTimer m_timer;
};

} // namespace test_support
