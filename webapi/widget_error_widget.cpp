#include "webapi/widget_error_widget.h"

#include "base/widgets/widget_util.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ztcb {

WidgetErrorWidget::WidgetErrorWidget(QWidget* parent)
    : QFrame(parent)
    , m_image(makeNamed<QLabel>("image", this))
    , m_text(makeNamed<QLabel>("text", this))
{
    auto* buttons = makeLayout<QHBoxLayout>(nullptr, 26);
    const auto addButton = [this, buttons](const QString& text, const char* name, void (WidgetErrorWidget::*signal)()) {
        auto* button = makeNamed<QPushButton>(name, text, this);
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, signal);
        buttons->addWidget(button);
    };
    buttons->addStretch(1);
    addButton(tr("skip"), "skip", &WidgetErrorWidget::skipRequested);
    addButton(tr("retry"), "retry", &WidgetErrorWidget::reloadRequested);
    buttons->addStretch(1);

    auto* layout = makeLayout<QVBoxLayout>(this, 3);
    layout->addStretch(1);
    layout->addWidget(m_image, 0, Qt::AlignHCenter);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addSpacing(19);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void WidgetErrorWidget::setPixmap(const QString& path)
{
    m_image->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(path));
}

void WidgetErrorWidget::setText(const QString& text)
{
    m_text->setText(text);
}

} // namespace ztcb
