#pragma once

#include <QFrame>
#include <QList>
#include <QUrl>
#include <QWebEngineView>

class CoursewareListView;
class QTabWidget;

namespace ztcb {
class WidgetErrorWidget;
}

/// One tab of the courseware library. The windows that its page opens become tabs of the same list view. A page that
/// does not load, as when the platform cannot be reached, is covered by a panel that says so and offers to try again.
class CoursewareWebView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit CoursewareWebView(CoursewareListView* listView, QWidget* parent = nullptr);

    /// The address of the page shown, or of the one that did not load.
    QUrl address() const;

signals:
    void openCoursewareRequested(const QUrl& lesson_url, const QUrl& courseware_url);

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onLoadFinished(bool ok);
    void showFailure();

    CoursewareListView* m_listView;
    /// A child of the view, made at the first failure.
    ztcb::WidgetErrorWidget* m_failure = nullptr;
    QUrl m_failedUrl;
};

/// The platform's courseware library in tabs. The first tab shows the library and cannot be closed; the lesson pages
/// that it opens come in tabs of their own, and only those may open a courseware.
class CoursewareListView : public QFrame
{
    Q_OBJECT

public:
    /// With `keepTabs` the extra tabs are remembered when the view goes, and reopened by the next such view.
    CoursewareListView(const QUrl& url, bool keepTabs, QWidget* parent = nullptr);
    ~CoursewareListView() override;

    void load(const QUrl& url);
    /// Opens a lesson's page in a tab of its own, named after the page, and makes it the current tab.
    void showLessonPage(const QUrl& url);
    /// A new tab for a browser tab; nothing for other window types.
    CoursewareWebView* createWebWindow(QWebEnginePage::WebWindowType type);

    QTabWidget* tabs() const { return m_tabs; }

signals:
    void openCoursewareRequested(const QUrl& lesson_url, const QUrl& courseware_url);

private:
    CoursewareWebView* addTab();
    /// A tab whose text follows its page's title.
    CoursewareWebView* addTitledTab();
    void onTitleChanged(const QString& title);
    void onTabCloseRequested(int index);

    static inline QList<QUrl> url_histories_;

    const bool m_keepTabs;
    QTabWidget* m_tabs;
    CoursewareWebView* m_firstView;
};
