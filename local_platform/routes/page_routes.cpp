#include "local_platform/routes/html.h"
#include "local_platform/routes/routes.h"

#include <QDateTime>
#include <QUrl>

namespace platform {
namespace {

constexpr char kLibraryPage[] = "/teacher/courseware/library";
constexpr char kTokenCookie[] = "token";
/// The cookie with which a lesson's page goes on to the editor once after Create; it holds the lesson's number. The
/// page keeps the lesson's own address, which the editor keeps as the page to publish it on and shows again.
constexpr char kOpenInEditorCookie[] = "open_in_editor";
/// Seconds within which the page that Create leads to is shown.
constexpr int kOpenInEditorSeconds = 60;
/// The query of a lesson's page that follows its publishing.
constexpr char kPublished[] = "published";

QString lessonPage(int number)
{
    return QString("/teacher/courseware/lesson/%1").arg(number);
}

/// Set for the lesson's page alone; a life of 0 seconds takes it away.
QString openInEditorCookie(int number, int seconds)
{
    return QString("%1=%2; Path=%3; Max-Age=%4; HttpOnly; SameSite=Strict")
        .arg(QLatin1String(kOpenInEditorCookie), QString::number(number), lessonPage(number), QString::number(seconds));
}

Html stateBadge(const Lesson& lesson)
{
    if (lesson.isPublished)
        return Html::fill(R"(<span class="badge ready">Published</span>)");
    return Html::fill(lesson.isPackaged ? R"(<span class="badge">Packaged</span>)"
                                        : R"(<span class="badge">Draft</span>)");
}

Html librarySection(const Services& services, const Library& library, const std::vector<Lesson>& lessons)
{
    // The editor follows a link of its own scheme only on a page that was opened in a new tab.
    const QString row = R"(<a class="row" href="/teacher/courseware/lesson/{{number}}" target="_blank">)"
                        R"(<span class="name">{{name}}</span>{{state}}</a>)";
    Html rows;
    for (const Lesson& lesson : lessons) {
        if (lesson.libraryId == library.id)
            rows += Html::fill(row, {{"number", lesson.number}, {"name", lesson.name}, {"state", stateBadge(lesson)}});
    }
    return Html::fill(services.asset("library_section.html"),
                      {{"id", library.id}, {"name", library.name}, {"rows", rows}});
}

void showLibraries(Exchange& exchange, Services& services)
{
    const std::vector<Lesson> lessons = services.school.lessons();
    Html sections;
    for (const Library& library : services.school.libraries())
        sections += librarySection(services, library, lessons);
    replyPage(exchange, services, "Lesson library",
              Html::fill(services.asset("library.html"),
                         {{"user", visitor(exchange, services).name}, {"sections", sections}}));
}

/// What a lesson's page offers to do next, and what it says of the lesson's package.
struct NextSteps
{
    Html actions;
    Html rows;
    /// Publishing is then the page's main step.
    bool offersPublishing = false;
};

NextSteps nextSteps(const Lesson& lesson, const QJsonObject& info, const QString& playUrl)
{
    if (!lesson.isPackaged)
        return {Html::fill(R"(<span class="hint">To publish it, package it in the editor first: File &gt; Package )"
                           R"((Ctrl+P).</span>)"),
                {},
                false};
    // When the newest package was made, in the time of this computer, where the platform runs.
    const QDateTime at = QDateTime::fromString(info["publishAt"].toString(), Qt::ISODate).toLocalTime();
    const QString row =
        R"(<div class="row"><span class="fact hint">{{label}}</span><span class="value">{{value}}</span></div>)";
    Html rows = Html::fill(row, {{"label", QString("Newest package")}, {"value", at.toString("yyyy-MM-dd hh:mm")}});
    rows += Html::fill(row, {{"label", QString("Learners")},
                             {"value", lesson.isPublished ? QString("Get each new package as soon as it is made")
                                                          : QString("Cannot play it until it is published")}});
    if (lesson.isPublished)
        return {Html::fill(R"(<a class="button" href="{{url}}">Play</a>)", {{"url", playUrl}}), rows, false};
    return {Html::fill(R"(<form method="post" action="/teacher/courseware/lesson/{{number}}/publish">)"
                       R"(<button class="primary">Publish</button></form>)",
                       {{"number", lesson.number}}),
            rows, true};
}

void showLesson(Exchange& exchange, Services& services)
{
    const Lesson lesson = services.school.lesson(exchange.capture(1).toInt());
    const QJsonObject info = services.coursewares.info(lesson.coursewareId);
    const User user = visitor(exchange, services);
    const auto startUrl = [&](const char* scheme, Scope scope) {
        return QString("%1://activate?coursewareID=%2&tenantId=%3&userSign=%4&env=0")
            .arg(scheme, lesson.coursewareId, kTenant,
                 services.accounts.issueSign(user, kTenant, lesson.coursewareId, scope));
    };

    QString playUrl;
    if (lesson.isPublished) {
        playUrl = startUrl("playerapp", Scope::Play) + "&userName=" + QUrl::toPercentEncoding(user.name)
                  + "&userId=" + QString::number(user.id);
    }
    const NextSteps next = nextSteps(lesson, info, playUrl);
    Html notice;
    if (exchange.hasParameter(kPublished) && lesson.isPublished)
        notice = Html::fill(R"(<p class="notice">Published: learners can play it now.</p>)");
    const QString editor = info["editorUserName"].toString();
    const QString editUrl = startUrl("editorapp", Scope::Edit);
    // A browser without the editor stays on the page, which has the link too.
    Html goOn;
    if (exchange.cookie(kOpenInEditorCookie) == QString::number(lesson.number)) {
        goOn = Html::fill(R"(<meta http-equiv="refresh" content="0; url={{url}}">)", {{"url", editUrl}});
        exchange.setHeader("Set-Cookie", openInEditorCookie(lesson.number, 0));
    }
    const QString editClass = next.offersPublishing ? "button" : "button primary";
    replyPage(exchange, services, lesson.name,
              Html::fill(services.asset("lesson.html"), {{"goOn", goOn},
                                                         {"name", lesson.name},
                                                         {"state", stateBadge(lesson)},
                                                         {"notice", notice},
                                                         {"description", info["description"].toString()},
                                                         {"id", lesson.coursewareId},
                                                         {"version", info["version"].toInt()},
                                                         {"editor", editor.isEmpty() ? QString("Nobody") : editor},
                                                         {"package", next.rows},
                                                         {"editClass", editClass},
                                                         {"editUrl", editUrl},
                                                         {"actions", next.actions}}));
}

/// Opens the lesson's newest package to learners, and shows its page, which says so.
void publishLesson(Exchange& exchange, Services& services)
{
    const int number = exchange.capture(1).toInt();
    if (!services.school.publish(number))
        throw Refusal(Status::BadRequest, "This lesson has no package to publish yet.");
    exchange.redirect(lessonPage(number) + "?" + kPublished);
}

/// The new lesson's page, which opens it in the editor at once.
void createLesson(Exchange& exchange, Services& services)
{
    const QMap<QString, QString> form = exchange.form();
    const Lesson lesson = services.school.addLesson(form["library"].toInt(), form["name"]);
    exchange.setHeader("Set-Cookie", openInEditorCookie(lesson.number, kOpenInEditorSeconds));
    exchange.redirect(lessonPage(lesson.number));
}

void signIn(Exchange& exchange, Services& services)
{
    const QString token = services.accounts.issueToken(services.accounts.signIn(exchange.form().value("name")));
    exchange.setHeader("Set-Cookie", QString("%1=%2; Path=/; HttpOnly; SameSite=Strict").arg(kTokenCookie, token));
    exchange.redirect(kLibraryPage);
}

/// What a person can do about a refusal of this kind.
QString remedyFor(Status status)
{
    switch (status) {
    case Status::NotFound:
        return "The address may be mistyped, or what it named is gone. Choose from the library instead.";
    case Status::BadRequest:
        return "Go back, correct what you entered, and try again.";
    case Status::Forbidden:
    case Status::BadSign:
    case Status::LockedByAnother:
        return "Sign in, at the top of the library, as someone who may do this.";
    case Status::NoSpace:
        return "Make room on the disk that holds the platform's folder, then try again.";
    default:
        return "Try again in a moment. If it happens again, restart the platform.";
    }
}

/// A page headed with what happened, which says what to do and leads back to the library.
void replyTrouble(Exchange& exchange, const Services& services, const QString& happened, const QString& remedy)
{
    const QString page = R"(<h1>{{happened}}</h1><p class="hint">{{remedy}}</p>)"
                         R"(<div class="bar"><a class="button" href="{{library}}">Back to the library</a></div>)";
    replyPage(exchange, services, happened,
              Html::fill(page, {{"happened", happened}, {"remedy", remedy}, {"library", QString(kLibraryPage)}}));
}

/// A person in a browser sees a refusal as a page, in place of the envelope that programs read.
Server::Resource asPage(const Services& services, const Server::Resource& page)
{
    return [&services, page](Exchange& exchange) {
        try {
            page(exchange);
        } catch (const Refusal& refusal) {
            exchange.setHttpStatus(httpStatus(refusal.status()));
            QString happened = refusal.what();
            if (happened.endsWith('.'))
                happened.chop(1);
            replyTrouble(exchange, services, happened, remedyFor(refusal.status()));
        }
    };
}

void showMissing(Exchange& exchange, const Services& services)
{
    exchange.setHttpStatus(httpStatus(Status::NotFound));
    replyTrouble(exchange, services, "There is no page at this address", remedyFor(Status::NotFound));
}

} // namespace

User visitor(const Exchange& exchange, const Services& services)
{
    return services.accounts.userOfToken(exchange.cookie(kTokenCookie)).value_or(services.accounts.defaultUser());
}

void addPageRoutes(Server& server, Services& services)
{
    const auto page = [&](void (*show)(Exchange&, Services&)) {
        return asPage(services, [&services, show](Exchange& exchange) { show(exchange, services); });
    };
    server.addResource(Method::Get, "/", [](Exchange& exchange) { exchange.redirect(kLibraryPage); });
    server.setMissingPage([&services](Exchange& exchange) { showMissing(exchange, services); });
    server.addResource(Method::Get, kLibraryPage, page(showLibraries));
    server.addResource(Method::Get, R"(/teacher/courseware/lesson/(\d+))", page(showLesson));
    server.addResource(Method::Post, "/teacher/courseware/lesson", page(createLesson));
    server.addResource(Method::Post, R"(/teacher/courseware/lesson/(\d+)/publish)", page(publishLesson));
    server.addResource(Method::Post, "/teacher/sign-in", page(signIn));
}

} // namespace platform
