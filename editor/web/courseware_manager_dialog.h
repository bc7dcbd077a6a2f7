#pragma once

#include "base/widgets/dialog.h"

#include <QUrl>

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

    /// The lesson page from which a manager last asked the editor to open `editorUrl`, or an empty address: the
    /// lesson opened from its page keeps that page as its publish address.
    static QUrl lessonPageOf(const QUrl& editorUrl);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// What a lesson page asked for last.
    struct OpenRequest
    {
        QUrl editorUrl;
        QUrl lessonPage;
    };
    static inline OpenRequest s_lastRequest;

    CoursewareListView* m_listView;
};
