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
        return button;
    };
    buttons->addStretch(1);
    m_skip = addButton(tr("skip"), "skip", &WidgetErrorWidget::skipRequested);
    addButton(tr("retry"), "retry", &WidgetErrorWidget::reloadRequested);
    buttons->addStretch(1);
    // The text takes the width it may have, which a style sheet can narrow, and wraps within it. A wrapping label
    // that a layout aligns itself is given the height of its widest lines.
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* text = makeLayout<QHBoxLayout>(nullptr);
    text->addStretch();
    text->addWidget(m_text, 1);
    text->addStretch();

    auto* layout = makeLayout<QVBoxLayout>(this, 3);
    layout->addStretch(1);
    layout->addWidget(m_image, 0, Qt::AlignHCenter);
    layout->addLayout(text);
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

void WidgetErrorWidget::setSkipVisible(bool visible)
{
    m_skip->setVisible(visible);
}

} // namespace ztcb
