#pragma once

#include "base/widgets/dialog.h"

class QComboBox;
class QLineEdit;

namespace ztcb {
class PushButton;
struct Request;
struct Response;
} // namespace ztcb

/// Creates a courseware library on the school platform from a name, a textbook and one of the platform's course
/// categories. It ends accepted only once the platform has created the library, whose id and name it then holds.
/// Replies that arrive after the dialog is gone are dropped.
class CreateCoursewareLibraryDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 200;
    static constexpr int kMaxTextbookLength = 30;

    explicit CreateCoursewareLibraryDialog(QWidget* parent = nullptr);

    int libraryId() const { return m_libraryId; }
    QString libraryName() const { return m_libraryName; }

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLineEdit* textbookEdit() const { return m_textbookEdit; }
    QComboBox* categoryBox() const { return m_categoryBox; }
    ztcb::PushButton* createButton() const { return m_createButton; }

private:
    void validate();
    /// Puts the text of the current category back, so that free text naming no category never stays.
    void repairCategoryText();
    void create();
    void onQueryCategories(const ztcb::Request& request, const ztcb::Response& response);
    void onCreateLibrary(const ztcb::Request& request, const ztcb::Response& response);

    QLineEdit* m_nameEdit;
    QLineEdit* m_textbookEdit;
    QComboBox* m_categoryBox;
    ztcb::PushButton* m_createButton;
    int m_lastCategoryIndex = -1;
    int m_libraryId = 0;
    QString m_libraryName;
};
