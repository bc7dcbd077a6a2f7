/*
 * Runs update checks and leads their results either to a dialog or straight to the download. The
 * entry points differ in their guards, timeout and handler, and meet in startCheck(). The check is
 * given the same manifest path that startAutoUpdate() later reads its packs from, so the two must
 * keep agreeing on it. A live update dialog and the installing flag together keep a second update
 * from starting. Both handlers emit checkFinished() last, after any modal dialog has closed.
 */
#include "editor/app/update_flow.h"

#include "base/util.h"
#include "editor/services/settings/app_version.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "webapi/editor/auto_update_dialog.h"
#include "webapi/editor/check_upgrade_version.h"
#include "webapi/editor/packs_xml.h"
#include "webapi/editor/upgrade_dialog.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr int kUpgradeDialogWidth = 504;
constexpr int kUpgradeDialogHeight = 226;
constexpr int kUpdateDialogWidth = 400;
constexpr int kUpdateDialogHeight = 176;

QString manifestPath()
{
    return GlobalSettings::tempDir().absoluteFilePath(QStringLiteral("packs.xml"));
}

QString applicationName()
{
    return QApplication::translate("MainWindow", "Velbor");
}

} // namespace

UpdateFlow::UpdateFlow(QWidget* window)
    : QObject(window)
    , m_window(window)
{}

// With no manifest address nothing is started, so checkFinished() is not emitted either.
void UpdateFlow::autoCheckUpgrade()
{
    if (GlobalSettings::instance()->updateManifestUrl.isEmpty())
        return;
    startCheck(kStartUpTimeout, &UpdateFlow::onAutoCheckUpgradeFinished);
}

// Shares the start-up check's handler but allows 10 seconds instead of 5.
void UpdateFlow::checkLatestVersion()
{
    if (isUpdating())
        return;
    startCheck(kCheckTimeout, &UpdateFlow::onAutoCheckUpgradeFinished);
}

void UpdateFlow::checkUpgrade()
{
    if (GlobalSettings::instance()->updateManifestUrl.isEmpty() || isUpdating() || m_installing)
        return;
    // Override cursors stack, so each one set here needs the one restore in
    // onManualCheckUpgradeFinished(). That is why the early return stands before it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    startCheck(kCheckTimeout, &UpdateFlow::onManualCheckUpgradeFinished);
}

void UpdateFlow::startCheck(int timeoutMs, Handler handler)
{
    auto* check = new ztcb::CheckUpgradeVersion(Transport::singleton, GlobalSettings::instance()->updateManifestUrl,
                                                app_version::currentMajorVersion(), app_version::currentVersion(),
                                                ztcb::util::macroStringToDateTime(app_version::buildDateTime()),
                                                manifestPath(), timeoutMs, this);
    connect(check, &ztcb::CheckUpgradeVersion::finished, this, handler);
    // The handler is connected first and so runs first, possibly holding a modal dialog open. The
    // check is scheduled for deletion after that, and deleteLater() lets it finish emitting its
    // signal.
    connect(check, &ztcb::CheckUpgradeVersion::finished, check, &QObject::deleteLater);
}

void UpdateFlow::onAutoCheckUpgradeFinished(bool found, bool necessary, const QString& majorVersion,
                                            const QString& fullVersion, const QString& date)
{
    if (found) {
        // An ignored offer holds back optional updates only; a required one starts without
        // consulting isIgnored().
        if (necessary)
            startAutoUpdate(fullVersion);
        else if (!isIgnored(majorVersion, date))
            showUpgradeDialog(true, app_version::currentVersion(), majorVersion, fullVersion, date);
    }
    emit checkFinished();
}

void UpdateFlow::onManualCheckUpgradeFinished(bool found, bool necessary, const QString& majorVersion,
                                              const QString& fullVersion, const QString& date)
{
    // Restored before the dialog opens, so that the user does not answer it under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (found && !necessary && isIgnored(majorVersion, date))
        found = false;
    // The user asked, so a required update is offered here rather than started.
    showUpgradeDialog(found, app_version::currentMajorVersion(), majorVersion, fullVersion, date);
    emit checkFinished();
}

void UpdateFlow::showUpgradeDialog(bool found, const QString& shownVersion, const QString& majorVersion,
                                   const QString& fullVersion, const QString& date)
{
    ztcb::UpgradeDialog dialog(applicationName(), shownVersion, app_version::buildDateTime(), found, majorVersion,
                               m_window);
    dialog.resize(kUpgradeDialogWidth, kUpgradeDialogHeight);
    connect(&dialog, &ztcb::UpgradeDialog::upgradeRequested, this,
            [this, fullVersion] { startAutoUpdate(fullVersion); });
    connect(&dialog, &ztcb::UpgradeDialog::ignoreRequested, this, [majorVersion, date] {
        UserSettings::instance()->ignoreMajorVersion = majorVersion;
        UserSettings::instance()->ignoreUpdateDate = date;
    });
    // Blocks until the dialog closes, which keeps the stack object alive for its connections.
    dialog.exec();
}

bool UpdateFlow::isIgnored(const QString& majorVersion, const QString& date) const
{
    const UserSettings& settings = *UserSettings::instance();
    // Both parts must match, so the same major version with another date is offered again.
    return majorVersion == settings.ignoreMajorVersion && date == settings.ignoreUpdateDate;
}

void UpdateFlow::startAutoUpdate(const QString& fullVersion)
{
    if (isUpdating() || m_installing)
        return;
    const ztcb::PacksXml manifest(manifestPath());
    QList<ztcb::Pack> packs;
    if (fullVersion.isEmpty()) {
        packs = manifest.nextPacks(app_version::currentVersion());
    } else {
        const auto pack = manifest.packs().constFind(fullVersion);
        // An unknown version, or a pack without a version of its own, leaves the list empty, and
        // the update ends without a dialog.
        if (pack != manifest.packs().cend() && !pack->version.isEmpty())
            packs.append(*pack);
    }
    if (packs.isEmpty())
        return;

    // Parented to the main window rather than to the upgrade dialog, which is a local object that
    // this one may outlive.
    auto* dialog = new ztcb::AutoUpdateDialog(m_window);
    // The QPointer clears itself when the dialog is deleted on close, and isUpdating() turns false
    // with it.
    m_autoUpdate = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(kUpdateDialogWidth, kUpdateDialogHeight);
    if (!m_openCommand.isEmpty())
        dialog->setOpenCommand(m_openCommand);
    // Connected before start() so that no signal is missed. Once set, the flag makes
    // startAutoUpdate() and checkUpgrade() return early even after the dialog has gone.
    connect(dialog, &ztcb::AutoUpdateDialog::beginToInstall, this, [this] { m_installing = true; });
    dialog->start(Transport::singleton, packs);
}
