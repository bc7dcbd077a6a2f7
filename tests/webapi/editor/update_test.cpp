/*
 * Takes an update through its stages: a manifest is fetched and judged, its packs are downloaded
 * and verified, and an open command is run on the result. The fake service supplies manifest and
 * pack, and shell scripts stand in for the open command, leaving files that show what they were
 * given. Dialogs and message boxes run for real, so a timer plays the user and closes each
 * warning, keeping its text for the test. The offer dialog is tested on its own at the end.
 */
#include "base/widgets/messagebox.h"
#include "tests/base/styled_test.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"
#include "tests/webapi/fake_service.h"
#include "webapi/editor/auto_update_dialog.h"
#include "webapi/editor/check_upgrade_version.h"
#include "webapi/editor/upgrade_dialog.h"
#include "webapi/transport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>

using namespace ztcb;
using namespace test_support;
namespace fs = std::filesystem;

namespace {

constexpr char kPackBytes[] = "abc";
// The MD5 sum of the bytes above, so the two must be changed together.
constexpr char kPackMd5[] = "900150983CD24FB0D6963F7D28E17F72";

class UpdateTest : public StyledTest
{
protected:
    UpdateTest()
    {
        // Registered first, as the style sheet read on the next line comes from the resources.
        EXPECT_TRUE(QResource::registerResource(toQString(buildPath("resources/style/update.brc"))));
        qApp->setStyleSheet(qApp->styleSheet() + util::getStyleSheet(":/qss"));
        EXPECT_TRUE(wording.load(toQString(buildPath("resources/translators/velbor_en.qm"))));
        QApplication::installTranslator(&wording);

        service.on("/velbor.deb", {FakeService::text(kPackBytes)});
        // A modal box holds up the code that opened it, but its event loop still serves this
        // timer. The cast leaves other modal windows alone.
        QObject::connect(&user, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<Messagebox*>(QApplication::activeModalWidget())) {
                warnings.append(box->findChild<QLabel*>("text_label")->text());
                box->close();
            }
        });
        user.start(5);
    }
    ~UpdateTest() override { QResource::unregisterResource(toQString(buildPath("resources/style/update.brc"))); }

    // The program's version is fixed at 5 and its date at noon on 1 June 2021; the manifest and
    // the pack's version vary. The result holds whether an update was found, whether its mode is
    // set, and its appVersion, version and date.
    QVariantList check(const std::string& manifest, const QString& version,
                       const QString& path = scratchPath("packs.xml"))
    {
        service.on("/packs.xml", {FakeService::text(manifest)});
        CheckUpgradeVersion check(&transport, service.url("/packs.xml"), "5", version, {{2021, 6, 1}, {12, 0}}, path,
                                  45000);
        const QSignalSpy finished(&check, &CheckUpgradeVersion::finished);
        EXPECT_TRUE(spinUntil(finished));
        // Lets a second, wrong signal arrive before they are counted.
        drainEvents();
        EXPECT_EQ(finished.size(), 1);
        return finished.value(0);
    }

    Pack pack(const QString& md5 = kPackMd5, const std::string& path = "/velbor.deb") const
    {
        Pack pack;
        pack.url = service.url(path);
        pack.md5 = md5;
        return pack;
    }

    /// An open command that notes the path it was given.
    static QString opener(int exitCode = 0)
    {
        // Writes its argument to a file beside the script, open.log, which is there only if the
        // command ran.
        const fs::path script = writeFile(scratchDir() / "open",
                                          "#!/bin/sh\nprintf %s \"$1\" > \"$0.log\"\nexit " + std::to_string(exitCode));
        fs::permissions(script, fs::perms::owner_all);
        return toQString(script);
    }

    /// Whether the installation began.
    bool install(const QList<Pack>& packs, const QString& command, AutoUpdateDialog* dialog = new AutoUpdateDialog)
    {
        // The dialog deletes itself when it is done, so its end is awaited through a guarded
        // pointer, and no caller may use the dialog after this returns.
        const QPointer<QObject> alive(dialog);
        const QSignalSpy began(dialog, &AutoUpdateDialog::beginToInstall);
        dialog->setOpenCommand(command);
        dialog->start(&transport, packs);
        EXPECT_TRUE(spinUntil([&] { return !alive; }));
        return !began.isEmpty();
    }

    FakeService service;
    Transport transport{2};
    QTranslator wording;
    /// Dismisses each warning.
    QTimer user;
    QStringList warnings;
};

TEST_F(UpdateTest, TheManifestDecides)
{
    // From A the chain goes on to B, past the entry that leads nowhere, and ends at C. The mode is
    // that of the last pack, so B's does not count. L1 leads to L2 and L3, where it stops, as L3
    // points back. X is no pack and falls to the full package, which is one minute newer than the
    // program.
    const std::string manifest = R"(<packs><pack next="C"/><other version="X" next="C"/>
        <pack version="A" next="nowhere"/><pack version="A" next="B"/><pack version="B" next="C" mode="1"/>
        <pack version="C" appVersion="6" date="today"/>
        <pack version="L1" next="L2"/><pack version="L2" next="L3"/><pack version="L3" next="L2" mode="01"/>
        <pack version="self" next="self"/>
        <pack version="5_full_package" appVersion="5.1" date="2021/06/01 12:01" mode="1"/></packs>)";
    const QVariantList none{false, false, "", "", ""};
    EXPECT_EQ(check(manifest, "A"), (QVariantList{true, false, "6", "C", "today"}));
    EXPECT_EQ(check(manifest, "L1"), (QVariantList{true, true, "", "L3", ""}));
    EXPECT_EQ(check(manifest, "X"), (QVariantList{true, true, "5.1", "5_full_package", "2021/06/01 12:01"}));
    EXPECT_EQ(check(manifest, "C"), none);
    EXPECT_EQ(check(manifest, "self"), none);
    // The folder does not exist, so the manifest cannot be stored, and no update is offered.
    EXPECT_EQ(check(manifest, "A", scratchPath("missing/packs.xml")), none);

    // Nested so deep that a reader which called itself for each level would run out of stack.
    std::string deep;
    for (int level = 0; level < 300000; ++level)
        deep += "<a>";
    // After the deep one: a manifest without its closing tag, a character cut off after its first
    // byte, a full package as old as the program and so not newer, and one whose date cannot be
    // read.
    for (const std::string& useless :
         {deep, manifest.substr(0, manifest.size() - 8), std::string("<a b=\"\xF0"),
          std::string(R"(<a><pack version="5_full_package" date="2021/06/01 12:00"/></a>)"),
          std::string(R"(<a><pack version="5_full_package" date="soon"/></a>)")})
        EXPECT_EQ(check(useless, "A"), none) << useless.substr(0, 80);
}

TEST_F(UpdateTest, AFoundUpdateIsDownloadedIntoAPrivateFolderAndHandedOver)
{
    const QString manifest = QString(R"(<a><pack version="A" next="B"/><pack version="B" url="%1" md5="%2"/></a>)")
                                 .arg(pack().url, kPackMd5);
    ASSERT_EQ(check(manifest.toStdString(), "A").value(3), "B");
    // check() has left the manifest in packs.xml, from which the packs are now read again.
    ASSERT_TRUE(install(PacksXml(scratchPath("packs.xml")).nextPacks("A"), opener()));

    const fs::path opened = readFile(scratchDir() / "open.log");
    EXPECT_EQ(opened.filename(), "velbor.deb");
    EXPECT_EQ(readFile(opened), kPackBytes);
    // Open to the owner alone, so that no other user can exchange the pack before it is opened.
    EXPECT_EQ(fs::status(opened.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(UpdateTest, ADoubtfulPackIsNeverOpened)
{
    // A wrong sum, no sum at all, a file the service does not have, and an address that ends in no
    // usable file name.
    for (const Pack& doubtful : {pack("00"), pack(""), pack(kPackMd5, "/missing.deb"), pack(kPackMd5, "/..")}) {
        EXPECT_FALSE(install({doubtful}, opener()));
        // The exchange empties the list, so that each round sees its own warning and just one.
        EXPECT_EQ(std::exchange(warnings, {}), QStringList{AutoUpdateDialog::tr("Failed to download file.")});
    }
    EXPECT_FALSE(fs::exists(scratchDir() / "open.log"));
}

TEST_F(UpdateTest, AFailingOpenCommandIsReported)
{
    // A command that runs and fails and one that cannot be run give the same warning, and neither
    // counts as an installation begun.
    for (const QString& command : {opener(3), scratchPath("no-such-program")}) {
        EXPECT_FALSE(install({pack()}, command));
        EXPECT_EQ(std::exchange(warnings, {}), QStringList{AutoUpdateDialog::tr("Failed to run pack.")});
    }
}

TEST_F(UpdateTest, CancellingShowsNoWarning)
{
    service.on("/velbor.deb", {service.stall()});
    auto* dialog = new AutoUpdateDialog;
    dialog->resize(400, 176);
    // Runs once install() handles events, when the download has started and stalls. The dialog as
    // context drops the call if the dialog goes first.
    QTimer::singleShot(0, dialog, [dialog] {
        grab(*dialog, "auto_update");
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_FALSE(install({pack()}, opener(), dialog));
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(UpdateTest, CancellingWhileThePackOpensEndsTheOpenCommand)
{
    // An open command that waits, as one that waits for the installer that it starts.
    const fs::path script = writeFile(scratchDir() / "open", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 600\n");
    fs::permissions(script, fs::perms::owner_all);
    const fs::path pidFile = scratchDir() / "open.pid";
    auto* dialog = new AutoUpdateDialog;
    pid_t opener = 0;
    QObject::connect(&user, &QTimer::timeout, dialog, [&] {
        // The file appears before its content does. The newline comes last, so with it the number
        // is whole.
        if (opener == 0 && fs::exists(pidFile) && readFile(pidFile).find('\n') != std::string::npos) {
            // The script's exec keeps the process id, so this is the id of the sleep itself, and
            // no child is left out of the check.
            opener = std::stoi(readFile(pidFile));
            dialog->findChild<QPushButton*>()->click();
        }
    });
    EXPECT_FALSE(install({pack()}, toQString(script), dialog));
    ASSERT_GT(opener, 0);
    // Signal 0 sends nothing and just asks whether the process exists. ESRCH also means that it
    // has been waited for, since a zombie would still be found.
    const bool ended = kill(opener, 0) != 0 && errno == ESRCH;
    if (!ended)
        kill(opener, SIGKILL);
    EXPECT_TRUE(ended) << "the open command " << opener << " runs on";
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(UpdateTest, ReturnAcceptsTheOffer)
{
    UpgradeDialog dialog("Velbor", "5.0", "2021/06/01", true, "5.1");
    const QSignalSpy upgrades(&dialog, &UpgradeDialog::upgradeRequested);
    dialog.resize(504, 226);
    ASSERT_TRUE(showAndActivate(dialog));
    grab(dialog, "upgrade_offer");
    // Sent to the dialog and not to a button, so it is the dialog that must turn the key into the
    // acceptance.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(upgrades.size(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(UpdateTest, WithoutAnOfferTheDialogHasNoButtonsAndCopiesItsVersion)
{
    UpgradeDialog dialog("Velbor", "5.0", "2021/06/01", false, {});
    dialog.resize(504, 226);
    ASSERT_TRUE(showAndActivate(dialog));
    grab(dialog, "upgrade_latest");
    EXPECT_FALSE(dialog.findChild<QPushButton*>());
    // With no button to press, a double click on the label copies the bare version.
    QTest::mouseDClick(dialog.findChild<QLabel*>("label2"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "5.0");
}

} // namespace
