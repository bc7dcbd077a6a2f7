/*
 * Puts a wrapped label above two flat buttons and turns a click on either one into a single signal
 * that carries a bool. Each button gets its answer when it is created, so both clicks come
 * together in answer(), which emits clicked() first and closes the panel afterwards.
 */
#include "base/widgets/float_message_box.h"

#include "base/widgets/widget_util.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace ztcb {

namespace {

constexpr QMargins kPanelMargins(0, 50, 0, 30);
constexpr int kPanelSpacing = 40;
constexpr int kButtonSpacing = 18;

} // namespace

FloatMessageBox::FloatMessageBox(QWidget* parent)
    : QFrame(parent)
    , m_label(makeNamed<QLabel>("label", this))
    , m_yesButton(createButton("yes", tr("Yes"), true))
    , m_noButton(createButton("no", tr("No"), false))
{
    setAttribute(Qt::WA_AlwaysStackOnTop);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);

    auto* buttons = makeLayout<QHBoxLayout>(nullptr, kButtonSpacing);
    buttons->addStretch();
    buttons->addWidget(m_yesButton);
    buttons->addWidget(m_noButton);
    buttons->addStretch();

    auto* background = makeNamed<QFrame>("background", this);
    auto* panel = makeLayout<QVBoxLayout>(background, kPanelSpacing);
    panel->setContentsMargins(kPanelMargins);
    panel->addWidget(m_label);
    panel->addLayout(buttons);

    // The alignment keeps the background at its own size in the middle; without it the frame would
    // stretch over the whole panel.
    makeLayout<QVBoxLayout>(this)->addWidget(background, 0, Qt::AlignCenter);
    setDefault(false);
}

void FloatMessageBox::setText(const QString& text)
{
    m_label->setText(text);
}

void FloatMessageBox::setButtonTexts(const QString& yes, const QString& no)
{
    m_yesButton->setText(yes);
    m_noButton->setText(no);
}

// Sets both buttons in one call, so that exactly one of them is marked as the default.
void FloatMessageBox::setDefault(bool yes)
{
    m_yesButton->setDefault(yes);
    m_noButton->setDefault(!yes);
}

QPushButton* FloatMessageBox::createButton(const char* objectName, const QString& text, bool accepts)
{
    auto* button = makeNamed<QPushButton>(objectName, text, this);
    button->setFlat(true);
    connect(button, &QPushButton::clicked, this, [this, accepts] { answer(accepts); });
    return button;
}

void FloatMessageBox::answer(bool accepted)
{
    // The answer may close the view that owns this panel.
    const QPointer<FloatMessageBox> self(this);
    emit clicked(accepted);
    // The pointer turns null when a slot has deleted the panel, and close() would then run on a
    // destroyed object.
    if (self)
        close();
}

} // namespace ztcb
