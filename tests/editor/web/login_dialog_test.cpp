#include "editor/services/account/local_account.h"
#include "editor/services/storage/local_storage.h"
#include "editor/web/framework.h"
#include "editor/web/login_dialog.h"
#include "editor/web/transport.h"
#include "editor/web/web_view.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/web/screen_grab.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/log_capture.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/run_script.h"
#include "tests/support/qt/screenshots.h"

#include <QSignalSpy>

using namespace test_support;

namespace {

/// The editor's services as start-up makes them, against a running platform.
class LoginDialogTest : public testing::Test
{
protected:
    LoginDialogTest()
    {
        resetSettings(platform.url());
        initializeEditorStyle();
        LocalAccount::instance_ = &account;
        EXPECT_TRUE(storage.open(GlobalSettings::tempDir().absoluteFilePath("local_storage.dat")));
    }
    ~LoginDialogTest() override { LocalAccount::instance_ = nullptr; }

    static QVariant evaluate(LoginDialog& dialog, const QString& script)
    {
        return runScript(*dialog.view()->page(), script);
    }

    /// Waits for the page to be ready, then types a name and submits it as a user would.
    void signIn(LoginDialog& dialog, const QString& name, bool remember = false)
    {
        ASSERT_TRUE(spinUntil([&] { return evaluate(dialog, "typeof callbackFromClient").toString() == "function"; }));
        evaluate(dialog, QString("nameField.value = '%1'; nameField.dispatchEvent(new Event('input'));"
                                 "rememberBox.checked = %2; submitButton.click();")
                             .arg(name, remember ? "true" : "false"));
    }

    RunningPlatform platform;
    LocalAccount account;
    Framework framework;
    LocalStorage storage;
    Transport transport;
};

TEST_F(LoginDialogTest, SignsInToThePlatformThroughThePage)
{
    const LogCapture log;
    LoginDialog dialog(false);
    dialog.resize(414, 564);
    ASSERT_TRUE(showAndActivate(dialog));
    const QSignalSpy accepted(&dialog, &QDialog::accepted);
    ASSERT_TRUE(spinUntil([&] { return evaluate(dialog, "typeof callbackFromClient").toString() == "function"; }));
    grabScreen(dialog, "login");
    // The form stands in the middle of the card, with no empty band under its button.
    const int viewTop = dialog.view()->mapTo(&dialog, QPoint()).y();
    const double above =
        viewTop + evaluate(dialog, "document.querySelector('.mark').getBoundingClientRect().top").toDouble();
    const double below =
        dialog.height() - viewTop - evaluate(dialog, "submitButton.getBoundingClientRect().bottom").toDouble();
    EXPECT_NEAR(above, below, 16);
    signIn(dialog, "Teacher", true);
    ASSERT_TRUE(spinUntil(accepted));

    EXPECT_EQ(account.userName, "Teacher");
    EXPECT_EQ(account.orgCode, RunningPlatform::kTenant);
    EXPECT_EQ(account.guildAuth, "Teacher");
    EXPECT_FALSE(account.accessToken.isEmpty());
    EXPECT_FALSE(account.refreshToken.isEmpty());
    EXPECT_FALSE(account.userId.isEmpty());
    EXPECT_FALSE(log.contains(account.accessToken));
    EXPECT_FALSE(log.contains(account.refreshToken));

    // The school platform takes the token that the exchange gave.
    std::optional<ztcb::Response> reply;
    transport.queryCoursewareLibraries({}, {}, ztcb::ResponseHandler([&](auto&, auto& response) { reply = response; }));
    ASSERT_TRUE(spinUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->status, 0) << reply->message.toStdString();

    // The page remembered the name through the bridge, sealed.
    LoginDialog next(false);
    ASSERT_TRUE(spinUntil([&] { return evaluate(next, "nameField.value").toString() == "Teacher"; }));
    EXPECT_FALSE(storage.get("login.name").contains("Teacher"));
}

TEST_F(LoginDialogTest, ARefusedTicketLeavesItOpenForAnotherTry)
{
    LoginDialog dialog(false);
    dialog.resize(414, 564);
    ASSERT_TRUE(showAndActivate(dialog));
    signIn(dialog, QString(100, 'x'));
    ASSERT_TRUE(spinUntil([&] { return !evaluate(dialog, "errorLine.textContent").toString().isEmpty(); }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(account.accessToken.isEmpty());
    // The page shows the refusal in the danger colour.
    EXPECT_TRUE(spinUntil([&] {
        const QImage picture = grabScreen(dialog, "login_refused");
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); ++x) {
                if (isNear(picture.pixelColor(x, y), QColor("#fb4b56"), 40))
                    return true;
            }
        }
        return false;
    }));

    const QSignalSpy accepted(&dialog, &QDialog::accepted);
    signIn(dialog, "Second try");
    ASSERT_TRUE(spinUntil(accepted));
    EXPECT_EQ(account.userName, "Second try");
}

TEST_F(LoginDialogTest, ServesStoredValuesOnlyToPagesOfItsOwnOrigin)
{
    LoginDialog dialog(false);
    ASSERT_TRUE(spinUntil([&] { return evaluate(dialog, "typeof callbackFromClient").toString() == "function"; }));
    const QSignalSpy loaded(dialog.view(), &QWebEngineView::loadFinished);
    dialog.view()->load(QUrl(platform.url("/teacher/courseware/library")));
    ASSERT_TRUE(spinUntil(loaded));

    evaluate(dialog, "window.answers = [];"
                     "window.callbackFromClient = function (callback) { answers.push(callback); };"
                     "ZEZuz.invoke('getEnvironment', '', 'environment');"
                     "ZEZuz.invoke('account_accountLoginSuccess', '{\"guild_auth\":\"Intruder\"}', 'login');"
                     "ZEZuz.invoke('getAppInfo', '', 'appInfo');");
    ASSERT_TRUE(spinUntil([&] { return evaluate(dialog, "answers.length").toInt() > 0; }));
    EXPECT_EQ(evaluate(dialog, "answers.join()").toString(), "appInfo");
    EXPECT_TRUE(account.accessToken.isEmpty());
}

TEST_F(LoginDialogTest, AnswersThePagesOwnMethods)
{
    LoginDialog dialog(false);
    dialog.resize(414, 564);
    ASSERT_TRUE(spinUntil([&] { return evaluate(dialog, "typeof callbackFromClient").toString() == "function"; }));
    evaluate(dialog, "window.answers = {};"
                     "window.callbackFromClient = function (callback, payload) { answers[callback] = payload; };"
                     "ZEZuz.invoke('account_resizeWindow', JSON.stringify({width: 412, height: 600}), 'small');"
                     "ZEZuz.invoke('x_resizeWindow', JSON.stringify({width: 500, height: 575}), 'big');"
                     "ZEZuz.invoke('ACCOUNT_GETDEVICEINFO', '', 'device');"
                     "ZEZuz.invoke('getHisUserList', '', 'users');");
    ASSERT_TRUE(spinUntil([&] { return evaluate(dialog, "Object.keys(answers).length").toInt() == 4; }));
    EXPECT_EQ(dialog.size(), QSize(500, 575));
    EXPECT_TRUE(evaluate(dialog, "JSON.parse(answers.device).data.appVersion").toString() == "2021.6.1.10");
    EXPECT_EQ(evaluate(dialog, "JSON.parse(answers.users).data.preferredUserID").toInt(), 0);
}

TEST_F(LoginDialogTest, AReplyWithoutTokensFails)
{
    // A ticket of the right kind but no refresh token: the platform always sends one, so a stand-in answers here.
    LoginDialog dialog(false);
    const QSignalSpy accepted(&dialog, &QDialog::accepted);
    GlobalSettings::instance()->currentUrls().accessTokenUrl = platform.url("/teacher/courseware/library");
    signIn(dialog, "Teacher");
    ASSERT_TRUE(spinUntil([&] { return !evaluate(dialog, "errorLine.textContent").toString().isEmpty(); }));
    EXPECT_TRUE(accepted.isEmpty());
    EXPECT_TRUE(account.accessToken.isEmpty());
}

TEST_F(LoginDialogTest, FindsTheLoginPageByAnyKindOfLocation)
{
    QString& location = GlobalSettings::instance()->currentUrls().loginPageUrl;
    location = GlobalSettings::installedPath(location);
    {
        LoginDialog dialog(false);
        const QSignalSpy accepted(&dialog, &QDialog::accepted);
        signIn(dialog, "Teacher");
        ASSERT_TRUE(spinUntil(accepted));
    }
    const LogCapture log;
    location = ":/no/login.html";
    const LoginDialog missing(false);
    EXPECT_TRUE(log.contains("invalid login url"));
}

TEST_F(LoginDialogTest, TheEnvironmentKeyCyclesAndMarksTheTitle)
{
    LoginDialog dialog(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Greater, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(&dialog, &press);
    EXPECT_EQ(GlobalSettings::instance()->environment, ztcb::Environment::Staging);
    EXPECT_EQ(dialog.windowTitle(), ".");
    QCoreApplication::sendEvent(&dialog, &press);
    QCoreApplication::sendEvent(&dialog, &press);
    EXPECT_EQ(GlobalSettings::instance()->environment, ztcb::Environment::Production);
    EXPECT_EQ(dialog.windowTitle(), "");
}

} // namespace
