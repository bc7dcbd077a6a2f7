#include "local_platform/routes/html.h"
#include "local_platform/routes/routes.h"

#include <QDateTime>
#include <QUrl>

namespace platform {
namespace {

constexpr char kLibraryPage[] = "/teacher/courseware/library";
constexpr char kTokenCookie[] = "token";
/// The query of a lesson's page that goes on to the editor.
constexpr char kOpenInEditor[] = "edit";

Html stateBadge(const Lesson& lesson)
{
    return Html::fill(lesson.isPackaged ? R"(<span class="badge ready">Packaged</span>)"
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
    replyPage(exchange, services, "Courseware library",
              Html::fill(services.asset("library.html"),
                         {{"user", visitor(exchange, services).name}, {"sections", sections}}));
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

    Html play = Html::fill(R"(<span class="hint">Package it in the editor to play it.</span>)");
    Html packaged;
    if (lesson.isPackaged) {
        const QString learner =
            "&userName=" + QUrl::toPercentEncoding(user.name) + "&userId=" + QString::number(user.id);
        play = Html::fill(R"(<a class="button" href="{{url}}">Play</a>)",
                          {{"url", QString(startUrl("playerapp", Scope::Play) + learner)}});
        // When learners got what they play now, in the time of this computer, where the platform runs.
        const QDateTime at = QDateTime::fromString(info["publishAt"].toString(), Qt::ISODate).toLocalTime();
        packaged = Html::fill(R"(<div class="row"><span class="name hint">Packaged for learners</span>)"
                              R"(<span>{{at}}</span></div>)",
                              {{"at", at.toString("yyyy-MM-dd hh:mm")}});
    }
    const QString editor = info["editorUserName"].toString();
    const QString editUrl = startUrl("editorapp", Scope::Edit);
    // A browser without the editor stays on the page, which has the link too.
    Html goOn;
    if (exchange.hasParameter(kOpenInEditor))
        goOn = Html::fill(R"(<meta http-equiv="refresh" content="0; url={{url}}">)", {{"url", editUrl}});
    replyPage(exchange, services, lesson.name,
              Html::fill(services.asset("lesson.html"), {{"goOn", goOn},
                                                         {"name", lesson.name},
                                                         {"state", stateBadge(lesson)},
                                                         {"description", info["description"].toString()},
                                                         {"id", lesson.coursewareId},
                                                         {"version", info["version"].toInt()},
                                                         {"editor", editor.isEmpty() ? QString("Nobody") : editor},
                                                         {"packaged", packaged},
                                                         {"editUrl", editUrl},
                                                         {"play", play}}));
}

/// The new lesson's page, which opens it in the editor at once.
void createLesson(Exchange& exchange, Services& services)
{
    const QMap<QString, QString> form = exchange.form();
    const Lesson lesson = services.school.addLesson(form["library"].toInt(), form["name"]);
    exchange.redirect(QString("/teacher/courseware/lesson/%1?%2").arg(lesson.number).arg(kOpenInEditor));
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
    server.addResource(Method::Post, "/teacher/sign-in", page(signIn));
}

} // namespace platform
