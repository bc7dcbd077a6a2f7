/*
 * Keeps libraries, lessons and the list of published lessons in three tables, and joins each
 * lesson with its row in the coursewares table for its name and package state. That table must
 * exist before the constructor runs, which may query it. addLesson() makes a lesson and its
 * courseware in one transaction, and publish() marks a lesson by adding a row of its own, which
 * isPublished() looks for by courseware id.
 */
#include "local_platform/store/school.h"

#include "local_platform/refusal.h"
#include "local_platform/store/coursewares.h"
#include "local_platform/store/database.h"

namespace platform {
namespace {

QString checkedName(const QString& name)
{
    constexpr int kMaxLength = 200;
    // The limit counts the spaces at both ends, although they are cut off afterwards: 199 letters
    // between two spaces are 201 characters and are refused.
    if (name.trimmed().isEmpty() || name.size() > kMaxLength)
        throw Refusal(Status::BadRequest, QString("A name has 1 to %1 characters.").arg(kMaxLength));
    return name.trimmed();
}

Library toLibrary(const Database::Row& row)
{
    return {row["id"].toInt(), row["name"].toString()};
}

Lesson toLesson(const Database::Row& row)
{
    // The order is that of the members of Lesson. `published` is null when the LEFT JOIN found no
    // row for the lesson in publishedLessons.
    return {row["number"].toInt(),
            row["library"].toInt(),
            row["coursewareId"].toString(),
            row["coursewareName"].toString(),
            row["publishState"] == Coursewares::kPackaged,
            !row["published"].isNull()};
}

// Every lesson with its courseware, and whether it is published.
constexpr char kLessonRows[] = "SELECT *, publishedLessons.number AS published FROM lessons "
                               "JOIN coursewares USING (coursewareId) LEFT JOIN publishedLessons USING (number) ";

} // namespace

School::School(Database& database, Coursewares& coursewares)
    : m_database(database)
    , m_coursewares(coursewares)
{
    m_database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS libraries (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS lessons (number INTEGER PRIMARY KEY, library INTEGER NOT NULL REFERENCES libraries,
            coursewareId TEXT NOT NULL REFERENCES coursewares);
    )");
    // This runs at each start; OR IGNORE leaves a default library that exists as it is, with its
    // name.
    m_database.query("INSERT OR IGNORE INTO libraries VALUES (?, 'My lessons')", {kDefaultLibraryId});
    m_database.transaction([&] {
        // The table's existence is the mark that it was filled, so the filling happens once, and a
        // lesson packaged later is not published by a restart. Creating and filling share a
        // transaction: if the filling fails, the table goes too and the next start tries again.
        if (m_database.queryOne("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'publishedLessons'"))
            return;
        m_database.executeScript("CREATE TABLE publishedLessons (number INTEGER PRIMARY KEY REFERENCES lessons);");
        // Platforms that kept no such list gave learners every packaged lesson.
        m_database.query("INSERT INTO publishedLessons SELECT number FROM lessons JOIN coursewares "
                         "USING (coursewareId) WHERE publishState = ?",
                         {Coursewares::kPackaged});
    });
}

std::vector<Library> School::libraries() const
{
    std::vector<Library> list;
    for (const Database::Row& row : m_database.query("SELECT * FROM libraries ORDER BY id"))
        list.push_back(toLibrary(row));
    return list;
}

Library School::addLibrary(const QString& name)
{
    // An INSERT with RETURNING either yields its row or throws, so value() finds one.
    return toLibrary(
        m_database.queryOne("INSERT INTO libraries (name) VALUES (?) RETURNING *", {checkedName(name)}).value());
}

std::vector<Lesson> School::lessons() const
{
    std::vector<Lesson> list;
    for (const Database::Row& row : m_database.query((QByteArray(kLessonRows) + "ORDER BY number").constData()))
        list.push_back(toLesson(row));
    return list;
}

Lesson School::lesson(int number) const
{
    if (const auto row = m_database.queryOne((QByteArray(kLessonRows) + "WHERE number = ?").constData(), {number}))
        return toLesson(*row);
    throw Refusal(Status::NotFound, "There is no such lesson.");
}

Lesson School::addLesson(int libraryId, const QString& name)
{
    int number = 0;
    m_database.transaction([&] {
        if (!m_database.queryOne("SELECT 1 FROM libraries WHERE id = ?", {libraryId}))
            throw Refusal(Status::NotFound, "There is no such library.");
        // In an empty table max() is null, which toInt() reads as 0, so the first lesson gets
        // number 1 and courseware id "100001". The transaction keeps two callers from taking the
        // same number.
        number = m_database.queryOne("SELECT max(number) AS last FROM lessons")->value("last").toInt() + 1;
        const QString coursewareId = QString::number(kCoursewareIdOffset + number);
        // Comes before the lesson's row, which refers to the courseware. A name that is refused
        // here throws and undoes the transaction.
        m_coursewares.create(coursewareId, checkedName(name));
        m_database.query("INSERT INTO lessons VALUES (?, ?, ?)", {number, libraryId, coursewareId});
    });
    // Read back through the join, so the answer shows what the tables hold.
    return lesson(number);
}

bool School::publish(int number)
{
    // lesson() throws for an unknown number, so no row is added for a lesson that does not exist.
    if (!lesson(number).isPackaged)
        return false;
    // Publishing a lesson twice changes nothing and still answers true.
    m_database.query("INSERT OR IGNORE INTO publishedLessons VALUES (?)", {number});
    return true;
}

bool School::isPublished(const QString& coursewareId) const
{
    return m_database
        .queryOne("SELECT 1 FROM lessons JOIN publishedLessons USING (number) WHERE coursewareId = ?", {coursewareId})
        .has_value();
}

} // namespace platform
