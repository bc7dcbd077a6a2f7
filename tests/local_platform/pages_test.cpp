#include "local_platform/refusal.h"
#include "tests/local_platform/platform_client.h"
#include "tests/support/qt/run_script.h"

#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebEngineView>

using namespace test_support;

namespace {

/// A browser on the platform's pages.
class Pages : public PlatformTest
{
protected:
    QVariant run(const QString& script) { return runScript(*browser.page(), script); }

    /// Runs a script that leads to another page, and waits until that page is there. False when the page came with an
    /// HTTP error.
    bool follow(const QString& script)
    {
        const QSignalSpy loaded(&browser, &QWebEngineView::loadFinished);
        run(script);
        EXPECT_TRUE(spinUntil(loaded)) << script.toStdString();
        return !loaded.isEmpty() && loaded[0][0].toBool();
    }

    bool open(const QString& path) { return follow(QString("location.href = '%1'").arg(platform.url(path))); }

    QString text() { return run("document.body.innerText").toString(); }

    QWebEngineView browser;
};

} // namespace

TEST_F(Pages, ATeacherSignsInCreatesALessonAndOpensItInTheEditor)
{
    EXPECT_TRUE(open("/"));
    EXPECT_EQ(browser.url(), platform.url("/teacher/courseware/library"));
    EXPECT_THAT(text().toStdString(), testing::HasSubstr("Tides & <currents>"));

    EXPECT_TRUE(follow("document.getElementById('user').value = 'Ada'; document.querySelector('form button').click()"));
    EXPECT_EQ(run("document.getElementById('user').value"), "Ada");

    // Create shows the new lesson in a tab of its own, where the editor follows links of its scheme, and the page goes
    // on to the editor at once.
    EXPECT_EQ(run("document.querySelector('section form').target"), "_blank");
    EXPECT_TRUE(follow("const form = document.querySelector('section form'); form.target = '';"
                       "form.querySelector('input').value = 'Rivers & <seas>'; form.querySelector('button').click()"));
    EXPECT_EQ(run("document.querySelector('h1').innerText"), "Rivers & <seas>");
    const QString goingOn = run("document.querySelector('meta[http-equiv=refresh]').content").toString();
    EXPECT_EQ(goingOn, "0; url=" + run("document.querySelector('a.primary').getAttribute('href')").toString());
    EXPECT_TRUE(goingOn.contains("url=editorapp://activate?")) << goingOn.toStdString();
    // The tab is at the lesson's own address, which the editor keeps as the page to publish it on: shown again there,
    // or reloaded, it starts the editor no more.
    EXPECT_TRUE(browser.url().path().startsWith("/teacher/courseware/lesson/")) << browser.url().path().toStdString();
    EXPECT_FALSE(browser.url().hasQuery()) << browser.url().toString().toStdString();
    EXPECT_TRUE(follow("location.reload()"));
    EXPECT_EQ(run("document.querySelectorAll('meta[http-equiv=refresh]').length"), 0) << "only once after Create";
    EXPECT_TRUE(open("/teacher/courseware/library"));
    EXPECT_THAT(text().toStdString(), testing::HasSubstr("Rivers & <seas>"));
    EXPECT_EQ(run("document.querySelectorAll('script, b').length"), 0);

    // Lessons open in a tab of their own, where the editor follows links of its scheme.
    const QString lesson = "[...document.querySelectorAll('a.row')].find(link => link.innerText.includes('Rivers'))";
    EXPECT_EQ(run(lesson + ".target"), "_blank");
    EXPECT_TRUE(open(QUrl(run(lesson + ".href").toString()).path()));
    EXPECT_EQ(run("document.querySelectorAll('meta[http-equiv=refresh]').length"), 0) << "only after Create";
    const QUrl editorLink(run("document.querySelector('a.primary').href").toString());
    EXPECT_EQ(editorLink.scheme(), "editorapp");
    const QUrlQuery start(editorLink);
    const QString coursewareId = start.queryItemValue("coursewareID");
    EXPECT_THAT(text().toStdString(), testing::HasSubstr(coursewareId.toStdString()));

    // The link's sign is Ada's, for editing this lesson.
    const Platform::Headers asAda = Platform::signedWith(start.queryItemValue("userSign"));
    const QString path = "/v5/editor_contents/" + coursewareId;
    EXPECT_EQ(platform.send("PUT", path, asAda, json({{"content", "<tyv/>"}, {"saveMode", "manual"}})).status(), 0);
    EXPECT_EQ(platform.send("GET", "/v5/editor_contents/editor/" + coursewareId, asAda).data()["editorUserName"],
              "Ada");
    EXPECT_TRUE(follow("location.reload()"));
    EXPECT_THAT(text().toStdString(), testing::HasSubstr("Being edited by\nAda"));

    // The heading says what happened, and the page what to do.
    EXPECT_FALSE(open("/teacher/courseware/lesson/999"));
    EXPECT_EQ(run("document.querySelector('h1').innerText"), "There is no such lesson");
    EXPECT_THAT(text().toStdString(), testing::HasSubstr("Choose from the library instead."));
    EXPECT_TRUE(follow("document.querySelector('main a').click()"));
    EXPECT_EQ(browser.url(), platform.url("/teacher/courseware/library"));
}

TEST_F(Pages, ReadWellInANarrowWindowAndLeadBackFromAnAddressThatHasNothing)
{
    const auto top = [&](const char* selector) {
        return run(QString("document.querySelector('%1').getBoundingClientRect().top").arg(selector)).toDouble();
    };
    for (const int width : {360, 390}) {
        browser.resize(width, 640);
        browser.show();
        EXPECT_TRUE(open("/teacher/courseware/library"));
        // The heading keeps a line of its own instead of a letter to each line, and the sign-in below it stays one.
        EXPECT_GT(run("document.querySelector('h1').getBoundingClientRect().width").toDouble(), 200) << width;
        EXPECT_LE(run("document.documentElement.scrollWidth").toInt(), width) << width;
        EXPECT_GE(top("label"), run("document.querySelector('h1').getBoundingClientRect().bottom").toDouble()) << width;
        EXPECT_NEAR(top("label[for=user]"), top("#user"), 16) << width;
        EXPECT_NEAR(top("#user"), top("form.bar button"), 16) << width;

        // A lesson's facts keep their labels whole beside a value as long as the one of its learners.
        EXPECT_TRUE(open(QUrl(run("document.querySelector('a.row').href").toString()).path()));
        run("document.querySelector('.value').innerText = 'Get each new package as soon as it is made'");
        const QVariantList labels =
            run("[...document.querySelectorAll('.fact')].map(label => label.getBoundingClientRect().height)").toList();
        ASSERT_FALSE(labels.isEmpty());
        const double line = run("parseFloat(getComputedStyle(document.body).lineHeight)").toDouble();
        for (const QVariant& height : labels)
            EXPECT_LT(height.toDouble(), 1.5 * line) << width;
        EXPECT_LE(run("document.documentElement.scrollWidth").toInt(), width) << width;
    }

    EXPECT_FALSE(open("/teacher/no/such/page"));
    EXPECT_EQ(run("document.querySelector('h1').innerText"), "There is no page at this address");
    EXPECT_TRUE(follow("document.querySelector('main a').click()"));
    EXPECT_EQ(browser.url(), platform.url("/teacher/courseware/library"));

    // A program still gets the platform's refusal.
    const RunningPlatform::Reply reply = platform.send("GET", "/teacher/no/such/page");
    EXPECT_EQ(reply.httpStatus, 404);
    EXPECT_EQ(reply.status(), static_cast<int>(platform::Status::NotFound));
}

TEST_F(Pages, ScrollWithABarInTheEditorsLook)
{
    browser.resize(800, 200);
    browser.show();
    EXPECT_TRUE(open("/teacher/courseware/library"));
    ASSERT_GT(run("document.documentElement.scrollHeight").toInt(), run("innerHeight").toInt());
    // The engine's own bar is wider, light and has arrows at its ends.
    EXPECT_EQ(run("innerWidth - document.documentElement.clientWidth").toInt(), 10);

    const auto barColours = [&] {
        const QImage shown = browser.grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); ++y)
            colours.insert(shown.pixel(shown.width() - 5, y) & RGB_MASK);
        return colours;
    };
    QTRY_VERIFY_WITH_TIMEOUT(barColours().contains(QColor("#5c5c5c").rgb() & RGB_MASK), int(kPatience.count()));
    for (const QRgb colour : barColours())
        EXPECT_LT(qGray(colour), 0x80) << QColor(colour).name().toStdString();
}
