/*
 * Runs the editor's update check against a local fake service and counts the dialogs that it
 * brings up. The fixture serves a manifest and a package, and a repeating timer plays the user: it
 * looks for the active modal widget, counts it by kind and closes it. Each check returns the
 * counts of that run alone, so a test compares the ways of starting a check by what the user would
 * have seen. A test serves its manifest before it checks.
 */
#include "editor/app/update_flow.h"
#include "editor/services/settings/app_version.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "tests/support/qt/event_loop.h"
#include "tests/webapi/fake_service.h"
#include "webapi/editor/auto_update_dialog.h"
#include "webapi/editor/upgrade_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

/// What the user saw of one check.
struct Seen
{
    int offers = 0;    ///< Upgrade dialogs with Update and Ignore.
    int upToDate = 0;  ///< Upgrade dialogs without them.
    int downloads = 0; ///< Update downloads that started.
};

class UpdateFlowTest : public testing::Test
{
protected:
    UpdateFlowTest()
    {
        GlobalSettings::instance()->updateManifestUrl = service.url("/packs.xml");
        service.on("/pack.deb", {FakeService::text("abc")});
        // The command `true` does nothing and succeeds, so a finished download opens no package on
        // the test machine.
        flow.setOpenCommand(QStringLiteral("true"));
        // Answers each dialog as the test says, and notes what it was.
        connect();
        user.start(5);
    }

    // The timer must run beside the check, since a modal dialog holds up the code that opened it
    // until something closes it.
    void connect()
    {
        QObject::connect(&user, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* offer = qobject_cast<ztcb::UpgradeDialog*>(modal)) {
                const QList<QPushButton*> buttons = offer->findChildren<QPushButton*>();
                // The two forms share one class, so the number of buttons tells them apart: more
                // than one means there is something to accept or ignore.
                const bool hasOffer = buttons.size() > 1;
                ++(hasOffer ? seen.offers : seen.upToDate);
                // Emitted in place of a press on Ignore, and before the dialog is rejected. With
                // `ignore` unset the offer is merely dismissed.
                if (hasOffer && ignore)
                    emit offer->ignoreRequested();
                offer->reject();
            } else if (auto* download = qobject_cast<ztcb::AutoUpdateDialog*>(modal)) {
                ++seen.downloads;
                download->close();
            } else if (modal) {
                // The warning of a download that failed.
                modal->close();
            }
        });
    }

    // The entry for the running version points by `next` to the pack `NEW`. The md5 is that of the
    // body `abc` served by the constructor, so the two change together.
    void serve(const QString& date, bool required)
    {
        const QString manifest =
            QStringLiteral(R"(<packs><pack version="%1" next="NEW"/>)"
                           R"(<pack version="NEW" appVersion="2022.1.0.1" date="%2" mode="%3")"
                           R"( url="%4" md5="900150983CD24FB0D6963F7D28E17F72"/></packs>)")
                .arg(app_version::currentVersion(), date, required ? "1" : "0", service.url("/pack.deb"));
        service.on("/packs.xml", {FakeService::text(manifest.toStdString())});
    }

    Seen check(void (UpdateFlow::*start)())
    {
        seen = {};
        // The spy stands before the start, so that a check that finishes at once is noticed too.
        const QSignalSpy finished(&flow, &UpdateFlow::checkFinished);
        (flow.*start)();
        EXPECT_TRUE(spinUntil(finished));
        EXPECT_TRUE(spinUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        // A closed download dialog goes later, and with it the open command that it may have started.
        EXPECT_TRUE(spinUntil([this] { return !window.findChild<ztcb::AutoUpdateDialog*>(); }));
        return seen;
    }

    FakeService service;
    Transport transport;
    QWidget window;
    UpdateFlow flow{&window};
    QTimer user;
    bool ignore = false;
    Seen seen;
};

TEST_F(UpdateFlowTest, ARequiredUpdateStartsByItselfButIsOfferedWhenTheUserAsks)
{
    serve("2022/01/01 10:00", true);
    const Seen atStart = check(&UpdateFlow::autoCheckUpgrade);
    EXPECT_EQ(atStart.downloads, 1);
    EXPECT_EQ(atStart.offers, 0);

    const Seen asked = check(&UpdateFlow::checkUpgrade);
    EXPECT_EQ(asked.offers, 1);
    EXPECT_EQ(asked.downloads, 0);
}

TEST_F(UpdateFlowTest, AnIgnoredOfferComesBackOnlyWithANewerDate)
{
    serve("2022/01/01 10:00", false);
    ignore = true;
    EXPECT_EQ(check(&UpdateFlow::autoCheckUpgrade).offers, 1);
    EXPECT_EQ(UserSettings::instance()->ignoreMajorVersion, "2022.1.0.1");
    ignore = false;

    EXPECT_EQ(check(&UpdateFlow::autoCheckUpgrade).offers, 0);
    EXPECT_EQ(check(&UpdateFlow::checkLatestVersion).offers, 0);
    const Seen asked = check(&UpdateFlow::checkUpgrade);
    EXPECT_EQ(asked.offers, 0);
    EXPECT_EQ(asked.upToDate, 1);

    // The version is still the ignored 2022.1.0.1; only the date moves, from January to February.
    serve("2022/02/01 10:00", false);
    EXPECT_EQ(check(&UpdateFlow::checkLatestVersion).offers, 1);
}

TEST_F(UpdateFlowTest, WithoutAManifestAddressNothingIsChecked)
{
    GlobalSettings::instance()->updateManifestUrl.clear();
    // `check` would not do here, as it waits for the very signal that must stay away.
    const QSignalSpy finished(&flow, &UpdateFlow::checkFinished);
    flow.autoCheckUpgrade();
    flow.checkUpgrade();
    drainEvents();
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(service.requests().empty());
}

} // namespace
