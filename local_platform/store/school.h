#pragma once

#include <QString>

#include <vector>

namespace platform {

class Coursewares;
class Database;

struct Library
{
    int id = 0;
    QString name;
};

/// A courseware's place in a library. The school's calls know it by its number, all others by the courseware's id.
struct Lesson
{
    int number = 0;
    int libraryId = 0;
    QString coursewareId;
    QString name;
    bool isPackaged = false;
    /// Learners may play it, the newest package as soon as it is made.
    bool isPublished = false;
};

/// The libraries in which teachers keep their lessons. Unknown ids and empty names are refused. Any thread.
class School
{
public:
    /// The library that is there from the first start.
    static constexpr int kDefaultLibraryId = 1;
    /// A courseware's id is its lesson's number plus this.
    static constexpr int kCoursewareIdOffset = 100000;

    School(Database& database, Coursewares& coursewares);

    std::vector<Library> libraries() const;
    Library addLibrary(const QString& name);

    std::vector<Lesson> lessons() const;
    Lesson lesson(int number) const;
    Lesson addLesson(int libraryId, const QString& name);
    /// Opens a lesson to learners, once it has a package; answers whether it is open now.
    bool publish(int number);
    /// A courseware that is in no lesson is never published.
    bool isPublished(const QString& coursewareId) const;

private:
    Database& m_database;
    Coursewares& m_coursewares;
};

} // namespace platform
