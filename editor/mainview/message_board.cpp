/*
 * Builds the body of a packaging question: a wrapped message above a centred row with an icon and
 * the page labels.
 */
#include "editor/mainview/message_board.h"

#include <QBoxLayout>
#include <QLabel>

MessageBoard::MessageBoard(const QString& message, const QString& details, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MessageBoard"));
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("msg1"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* icon = new QFrame(this);
    icon->setObjectName(QStringLiteral("icon"));
    auto* pages = new QLabel(this);
    pages->setObjectName(QStringLiteral("msg2"));
    pages->setAlignment(Qt::AlignCenter);
    // A long list of pages is cut with an ellipsis at kDetailsWidth pixels, which keeps it on one
    // line in the fixed-size dialog; the tooltip carries the whole list.
    pages->setText(pages->fontMetrics().elidedText(details, Qt::ElideRight, kDetailsWidth, Qt::TextSingleLine));
    pages->setToolTip(details);

    // The stretches at both ends keep the icon and the labels together in the middle.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(pages);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addStretch();
}
