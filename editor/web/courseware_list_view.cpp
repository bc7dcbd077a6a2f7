#include "editor/web/courseware_list_view.h"

#include "editor/web/courseware_web_page.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

CoursewareWebView::CoursewareWebView(CoursewareListView* listView, QWidget* parent)
    : QWebEngineView(parent)
    , m_listView(listView)
{
    auto* page = new CoursewareWebPage(this);
    setPage(page);
    connect(page, &CoursewareWebPage::openCoursewareRequested, this, &CoursewareWebView::openCoursewareRequested);
}

QWebEngineView* CoursewareWebView::createWindow(QWebEnginePage::WebWindowType type)
{
    return m_listView->createWebWindow(type);
}

CoursewareListView::CoursewareListView(const QUrl& url, bool keepTabs, QWidget* parent)
    : QFrame(parent)
    , m_keepTabs(keepTabs)
    , m_tabs(new QTabWidget(this))
    , m_firstView(new CoursewareWebView(this, m_tabs))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    m_tabs->setTabsClosable(true);
    m_tabs->setDocumentMode(true);
    // The base would be a light line across the top of the dark tabs.
    m_tabs->tabBar()->setDrawBase(false);

    m_tabs->addTab(m_firstView, tr("CoursewareList"));
    m_tabs->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);
    m_tabs->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    m_firstView->load(url);

    if (m_keepTabs) {
        for (const QUrl& address : qAsConst(url_histories_))
            addTab()->load(address);
    }
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, &CoursewareListView::onTabCloseRequested);
}

CoursewareListView::~CoursewareListView()
{
    if (!m_keepTabs)
        return;
    url_histories_.clear();
    for (int index = 1; index < m_tabs->count(); ++index) {
        if (const auto* view = qobject_cast<CoursewareWebView*>(m_tabs->widget(index)))
            url_histories_.append(view->url());
    }
}

void CoursewareListView::load(const QUrl& url)
{
    m_firstView->load(url);
}

void CoursewareListView::showLessonPage(const QUrl& url)
{
    addTitledTab()->load(url);
}

CoursewareWebView* CoursewareListView::addTab()
{
    auto* view = new CoursewareWebView(this, m_tabs);
    m_tabs->setCurrentIndex(m_tabs->addTab(view, tr("New Tab")));
    connect(view, &CoursewareWebView::openCoursewareRequested, this, &CoursewareListView::openCoursewareRequested);
    return view;
}

CoursewareWebView* CoursewareListView::createWebWindow(QWebEnginePage::WebWindowType type)
{
    if (type != QWebEnginePage::WebBrowserTab)
        return nullptr;
    return addTitledTab();
}

CoursewareWebView* CoursewareListView::addTitledTab()
{
    CoursewareWebView* view = addTab();
    connect(view, &QWebEngineView::titleChanged, this, &CoursewareListView::onTitleChanged);
    return view;
}

void CoursewareListView::onTitleChanged(const QString& title)
{
    if (const int index = m_tabs->indexOf(qobject_cast<QWidget*>(sender())); index >= 0)
        m_tabs->setTabText(index, title);
}

void CoursewareListView::onTabCloseRequested(int index)
{
    if (index <= 0)
        return;
    QWidget* view = m_tabs->widget(index);
    m_tabs->removeTab(index);
    view->deleteLater();
}
