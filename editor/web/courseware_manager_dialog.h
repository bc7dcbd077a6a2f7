#pragma once

#include "base/widgets/dialog.h"

class CoursewareListView;

/// The platform's courseware library in a dialog. When a lesson page asks to open a courseware in the editor, its
/// address becomes the publish address of the global settings and the dialog is accepted; the "editorapp" handler
/// opens the courseware.
class CoursewareManagerDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    CoursewareManagerDialog(bool keepTabs, QWidget* parent = nullptr);

    /// Shows the library of the next environment; the editor's own environment stays.
    void switchEnvironment();

    CoursewareListView* listView() const { return m_listView; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CoursewareListView* m_listView;
};
