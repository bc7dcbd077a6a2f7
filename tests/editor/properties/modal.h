#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace properties_test {

/// Runs `answer` on the next modal window as soon as it shows, from inside the window's own event loop.
inline void answerNextModal(const std::function<void(QWidget&)>& answer)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*modal);
    });
    poll->start();
}

/// Closes the next message box, and keeps its text in `text`.
inline void dismissNextMessage(QString& text)
{
    answerNextModal([&text](QWidget& window) {
        if (auto* box = qobject_cast<QMessageBox*>(&window)) {
            text = box->text();
            box->buttons().first()->click();
            return;
        }
        if (auto* label = window.findChild<QLabel*>(QStringLiteral("text_label")))
            text = label->text();
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            dialog->done(QMessageBox::Ok);
    });
}

} // namespace properties_test
