#pragma once

#include "player/export.h"

#include <QString>

namespace ztcp {

/// The player's SQLite store of downloaded contents and learning records. It belongs to the thread that opened it.
///
/// A failure is logged and answered with false or an empty text, and so is a missing row. A closed store fails
/// silently.
class RAVINTA_EXPORT CoursewareStorage
{
public:
    /// The store's name in the player's root folder.
    static constexpr char kFileName[] = "Ravinta.dat";

    CoursewareStorage() = default;
    ~CoursewareStorage();

    /// False also when the store is open already. A damaged file is set aside, and the store starts empty.
    bool open(const QString& filePath);
    void close();

    /// A content is enciphered for its user; another user reads nonsense.
    QString getContent(const QString& id, const QString& userId) const;
    bool insertContent(const QString& id, const QString& content, const QString& userId);
    /// True unless a content is there and stays.
    bool delContent(const QString& id);

    QString getLearningRecords(const QString& id) const;
    bool insertLearningRecords(const QString& id, const QString& content);

private:
    Q_DISABLE_COPY_MOVE(CoursewareStorage)

    bool isOpen() const { return !m_connectionName.isEmpty(); }

    QString m_connectionName;
};

} // namespace ztcp
