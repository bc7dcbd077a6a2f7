/*
 * Serves the school's catalogue: its categories, libraries and lessons, and the publishing of a
 * lesson. The calls registered through the local `add` pass two checks before their own code runs,
 * and the School in the services holds the data that they list or change.
 */
#include "local_platform/routes/routes.h"

namespace platform {
namespace {

QJsonObject toJson(const Library& library)
{
    return {{"libraryId", library.id}, {"libraryName", library.name}};
}

// A lesson has two ids: its number in the school goes out as "coursewareId", while the id of the
// courseware behind it goes out as "tyvId".
QJsonObject toJson(const Lesson& lesson)
{
    return {{"coursewareId", lesson.number},
            {"coursewareName", lesson.name},
            {"tyvId", lesson.coursewareId.toLongLong()},
            {"packState", lesson.isPackaged ? Coursewares::kPackaged : 0}};
}

QJsonArray categories()
{
    QJsonArray list;
    // The ids follow from the order of the names: "Languages" is appended when the list holds two,
    // and so gets "3". Moving a name changes its id.
    for (const char* name : {"Science", "Mathematics", "Languages", "Humanities", "Arts"})
        list.append(QJsonObject{{"courseCategoryId", QString::number(list.size() + 1)}, {"courseCategoryName", name}});
    return list;
}

QJsonObject findLibraries(const School& school, const QJsonValue& filter)
{
    const QString id = filter["libraryId"].toString();
    QJsonArray found;
    for (const Library& library : school.libraries()) {
        // Both conditions must hold. A filter field that is missing or not a string reads as empty
        // and filters nothing, so an empty filter finds every library.
        if ((id.isEmpty() || id.toInt() == library.id)
            && library.name.contains(filter["libraryName"].toString(), Qt::CaseInsensitive))
            found.append(toJson(library));
    }
    return {{"resultData", found}};
}

} // namespace

void addSchoolRoutes(Server& server, Services& services)
{
    School& school = services.school;
    const auto add = [&](const std::string& pattern, const Server::Call& call) {
        // The call is captured by copy, because the argument of `add` is gone by the time a
        // request comes. The application key is checked before the token.
        server.addCall(Method::Post, pattern, [&services, call](Exchange& exchange) {
            requireAppKey(exchange);
            if (!services.accounts.userOfToken(exchange.header("access_token")))
                throw Refusal(Status::Forbidden, "Please sign in.");
            return call(exchange);
        });
    };

    add("/api/educonfig/course_category/queryAllCourseCategory", [](Exchange&) { return categories(); });

    add("/api/courseware/coursewarelibrary/v1/list",
        [&](Exchange& exchange) { return findLibraries(school, exchange.jsonObject().value("paramData")); });

    add("/api/courseware/coursewarelibrary/v1/add", [&](Exchange& exchange) {
        return toJson(school.addLibrary(requiredText(exchange.jsonObject(), "libraryName")));
    });

    add("/api/courseware/courseware/v1/add", [&](Exchange& exchange) {
        const QJsonObject request = exchange.jsonObject();
        return toJson(
            school.addLesson(request["coursewareLibraryId"].toInt(), requiredText(request, "coursewareName")));
    });

    add(R"(/api/courseware/courseware/v1/publish/(\d+)/1)", [&](Exchange& exchange) {
        return QJsonObject{{"state", school.publish(exchange.capture(1).toInt())}};
    });

    server.addCall(Method::Post, "/api/courseware/courseware/v1/list/query", [&](Exchange& exchange) {
        const QJsonArray numbers = exchange.jsonObject().value("coursewareIds").toArray();
        QJsonArray found;
        for (const Lesson& lesson : school.lessons()) {
            // Numbers are compared as JSON values, so "7" as a string does not find lesson 7. The
            // answer follows the school's order, not the request's, and leaves out unknown
            // numbers.
            if (numbers.contains(lesson.number))
                found.append(toJson(lesson));
        }
        return found;
    });
}

} // namespace platform
