/*
 * Watches the navigations of a library page and reports those to an "editorapp" address by signal,
 * together with the page being left, while letting the navigation itself proceed.
 */
#include "editor/web/courseware_web_page.h"

#include "webapi/web_engine_setup.h"

#include <QDebug>

CoursewareWebPage::CoursewareWebPage(QObject* parent)
    : QWebEnginePage(ztcb::web_engine_setup::defaultProfile(), parent)
{}

bool CoursewareWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    if (url.scheme().compare("editorapp", Qt::CaseInsensitive) == 0) {
        // The query holds the user's sign.
        qDebug() << "open courseware" << url.adjusted(QUrl::RemoveQuery);
        emit openCoursewareRequested(this->url(), url);
    }
    return true;
}
