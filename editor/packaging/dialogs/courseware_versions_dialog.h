#pragma once

#include "base/widgets/dialog.h"

#include <QPointer>

class Courseware;
class QTableWidget;
class QTableWidgetItem;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// The versions of the open courseware that the platform keeps: each can be named by a tag, viewed in a second
/// editor, or restored, which the dialog asks of its owner by `restoreCoursewareFromVersion`.
class CoursewareVersionsDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    /// What a cell's text begins with.
    static constexpr char kVersionNameIndent[] = "    ";
    static constexpr int kMaxTagLength = 30;
    /// The item data of the name cell.
    enum Role { TagRole = Qt::UserRole + 1, HistoryRole = Qt::UserRole + 5, VersionRole = Qt::UserRole + 6 };

    /// Asks the platform for the list at once. The courseware must outlive the dialog.
    CoursewareVersionsDialog(const Courseware* courseware, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }

signals:
    /// After the user confirmed, with the dialog closed.
    void restoreCoursewareFromVersion(int version);

private:
    void onGetVersionsCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void onDoubleClicked(QTableWidgetItem* item);
    void onTagEdited(QTableWidgetItem* item, const QString& previous, const QString& tag);
    void setVersionTag(QTableWidgetItem* item, const QString& previous, const QString& tag);
    void showTag(QTableWidgetItem* item, const QString& tag);
    void viewCourseware();
    void restoreCourseware();
    QTableWidgetItem* currentNameItem() const;
    void showNoVersions();

    QPointer<const Courseware> m_courseware;
    QTableWidget* m_table;
};
