/*
 * Lays out a caption and an edit in one row above the Ok and Cancel buttons, all inside the
 * dialog's client frame. Ok closes the dialog only after checking the edit, Cancel closes it at
 * once, and the caller then reads the text from the edit.
 */
#include "editor/widgets/text/input_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

InputDialog::InputDialog(const QString& label, const QString& text, QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_label(new QLabel(label, clientFrame()))
    , m_edit(new QLineEdit(text, clientFrame()))
{
    m_label->setObjectName(QStringLiteral("label"));
    m_edit->setObjectName(QStringLiteral("normal"));

    auto* input = new QHBoxLayout;
    input->setContentsMargins(0, 0, 0, 0);
    input->setSpacing(10);
    input->addWidget(m_label);
    input->addWidget(m_edit);

    auto* ok = new QPushButton(tr("Ok"), clientFrame());
    ok->setObjectName(QStringLiteral("confirm"));
    // Enter in the edit presses this button, so it passes the same check as a click.
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), clientFrame());
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(input);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] {
        // Trimming serves the check alone: "  " keeps the dialog open, while " a " is accepted and
        // handed out with its spaces.
        if (!m_edit->text().trimmed().isEmpty())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &InputDialog::reject);
}

QString InputDialog::inputText() const
{
    return m_edit->text();
}
