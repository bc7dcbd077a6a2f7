/*
 * Centres a message above a refresh button and turns a click on the button into a retry request.
 * The message can be replaced later without building the widget again.
 */
#include "player/view/controls/retry_widget.h"

#include "base/widgets/widget_util.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ztcp {

RetryWidget::RetryWidget(const QString& message, QWidget* parent)
    : QFrame(parent)
    , m_label(ztcb::makeNamed<QLabel>("label", this))
{
    m_label->setTextFormat(Qt::PlainText); // the message may be a server's
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    setMessage(message);

    auto* button = ztcb::makeNamed<QPushButton>("retry_btn", QIcon(":/ztcp/style/images/player/group-2x.png"),
                                                tr(" Refresh"), this);
    button->setIconSize({20, 20});
    // Closing comes first: if a receiver fails again at once and shows this widget anew, no later
    // close() hides it.
    connect(button, &QPushButton::clicked, this, [this] {
        close();
        emit retryRequested();
    });

    auto* column = ztcb::makeLayout<QVBoxLayout>(this, 10);
    // The equal stretches above and below keep the message and button in the middle at any height.
    column->addStretch(1);
    column->addWidget(m_label);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void RetryWidget::setMessage(const QString& message)
{
    m_label->setText(message);
}

} // namespace ztcp
