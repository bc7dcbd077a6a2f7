#pragma once

#include "editor/videomaker/query_courseware_library_task.h"

#include <QFrame>

class EmptyNote;
class LineEdit;
class QButtonGroup;
class QPushButton;
class QTableWidget;

/// Step 1 of the maker: finds a courseware library of the school by id or name, or creates one, and hands the chosen
/// one on by `nextRequested`. At most one search runs at a time: the controls wait while it does.
class SelectCoursewareLibraryWidget : public QFrame
{
    Q_OBJECT

public:
    enum Column { CheckColumn = 0, IdColumn = 1, NameColumn = 2 };

    explicit SelectCoursewareLibraryWidget(QWidget* parent = nullptr);

    /// Back to the state of a new page: no keyword, no rows, nothing chosen.
    void clearContent();
    /// The row of the chosen library; -1 when none.
    int selectedRow() const { return m_selectedRow; }

    LineEdit* keywordEdit() const { return m_keywordEdit; }
    QPushButton* searchButton() const { return m_searchButton; }
    QPushButton* createLink() const { return m_createLink; }
    QPushButton* nextButton() const { return m_nextButton; }
    QTableWidget* table() const { return m_table; }
    /// What the table says while it lists no library.
    QString emptyNote() const;

public slots:
    void search();

signals:
    void nextRequested(int libraryId, const QString& libraryName);

private:
    void setupUi();
    void setupTable();
    void updateUiStatus(bool busy);
    void insertLibrary(int row, const CoursewareLibraryQueryInfo& library, bool checked);
    void onQueryFinished(const QList<CoursewareLibraryQueryInfo>& libraries);
    void onQueryFailed();
    void onSelectionChanged();
    void onNext();
    void createLibrary();

    LineEdit* m_keywordEdit;
    QPushButton* m_searchButton;
    QPushButton* m_createLink;
    QPushButton* m_nextButton;
    QTableWidget* m_table;
    QButtonGroup* m_radioGroup;
    EmptyNote* m_emptyNote;
    int m_selectedRow = -1;
};
