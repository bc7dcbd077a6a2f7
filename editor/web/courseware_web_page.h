#pragma once

#include <QUrl>
#include <QWebEnginePage>

/// A page of the platform's courseware library, which notices links of the editor's own scheme.
class CoursewareWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit CoursewareWebPage(QObject* parent = nullptr);

signals:
    /// The lesson page that was shown, and the "editorapp" address that it asked for.
    void openCoursewareRequested(const QUrl& lesson_url, const QUrl& courseware_url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
