#pragma once

class QJsonObject;

namespace ztcp {

struct CoursewareRecord;

/// Writes a record tree into a JSON object, and reads it from one. The object's other members are left alone.
class RecordStorage
{
public:
    explicit RecordStorage(QJsonObject* object)
        : m_object(object)
    {}

    void write(const CoursewareRecord& record);
    /// Adds to what the record holds. Missing members read as empty, except that a layer is visible.
    void read(CoursewareRecord& record) const;

private:
    QJsonObject* m_object;
};

} // namespace ztcp
