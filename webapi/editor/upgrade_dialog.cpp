#include "webapi/editor/upgrade_dialog.h"

#include "base/widgets/widget_util.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <utility>

namespace ztcb {

UpgradeDialog::UpgradeDialog(const QString& appName, QString currentVersion, const QString& currentDate,
                             bool hasNewVersion, const QString& newVersion, QWidget* parent)
    : Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_currentVersion(std::move(currentVersion))
{
    setWindowTitle(tr("Check Upgrade"));

    auto* layout = makeLayout<QVBoxLayout>(clientFrame());
    if (hasNewVersion) {
        layout->addLayout(createMessageRow(tr("New version"), tr("%1 %2 Published").arg(appName, newVersion),
                                           tr("Do you upgrade latest %1 version?").arg(newVersion)));
        layout->addStretch(1);
        layout->addLayout(createButtonRow());
    } else {
        layout->addLayout(
            createMessageRow(tr("Latest"), tr("Version: ") + m_currentVersion, tr("Date: ") + currentDate));
        layout->addStretch(1);
    }
}

void UpgradeDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (childAt(event->pos()) != m_versionLabel) {
        Dialog::mouseDoubleClickEvent(event);
        return;
    }

    QGuiApplication::clipboard()->setText(m_currentVersion);
    qDebug() << m_currentVersion;
}

QBoxLayout* UpgradeDialog::createMessageRow(const QString& heading, const QString& version, const QString& detail)
{
    auto* icon = makeNamed<QFrame>("icon", clientFrame());
    m_versionLabel = createLabel("label2", version);

    auto* texts = makeLayout<QVBoxLayout>(nullptr, 5);
    texts->addWidget(createLabel("label1", heading));
    texts->addSpacing(10);
    texts->addWidget(m_versionLabel);
    texts->addWidget(createLabel("label3", detail));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 20, 0, 0);
    row->setSpacing(20);
    row->addStretch();
    row->addWidget(icon);
    row->addLayout(texts);
    row->addStretch();
    return row;
}

QBoxLayout* UpgradeDialog::createButtonRow()
{
    auto* row = makeLayout<QHBoxLayout>(nullptr, 10);
    row->addStretch();

    const auto addButton = [this, row](const QString& text, void (UpgradeDialog::*signal)()) {
        auto* button = makeNamed<QPushButton>("normal", text, clientFrame());
        connect(button, &QPushButton::clicked, this, signal);
        connect(button, &QPushButton::clicked, this, &QWidget::close);
        row->addWidget(button);
        return button;
    };
    addButton(tr("Update"), &UpgradeDialog::upgradeRequested)->setDefault(true);
    addButton(tr("Ignore"), &UpgradeDialog::ignoreRequested);
    return row;
}

QLabel* UpgradeDialog::createLabel(const char* name, const QString& text)
{
    auto* label = makeNamed<QLabel>(name, clientFrame());
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace ztcb
