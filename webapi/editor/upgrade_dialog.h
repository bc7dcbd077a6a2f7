#pragma once

#include "base/widgets/dialog.h"

#include <QString>

class QBoxLayout;
class QLabel;

namespace ztcb {

/// The result of an update check: the offer of a new version, or the running version and its date.
class UpgradeDialog : public Dialog
{
    Q_OBJECT

public:
    UpgradeDialog(const QString& appName, QString currentVersion, const QString& currentDate, bool hasNewVersion,
                  const QString& newVersion, QWidget* parent = nullptr);

signals:
    void upgradeRequested();
    void ignoreRequested();

protected:
    /// A double click on the version line copies the running version.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QBoxLayout* createMessageRow(const QString& heading, const QString& version, const QString& detail);
    QBoxLayout* createButtonRow();
    QLabel* createLabel(const char* name, const QString& text);

    const QString m_currentVersion;
    QLabel* m_versionLabel = nullptr;
};

} // namespace ztcb
