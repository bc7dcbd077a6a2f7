#include "editor/web/courseware_list_view.h"

#include "editor/web/courseware_web_page.h"
#include "webapi/widget_error_widget.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebEngineSettings>

CoursewareWebView::CoursewareWebView(CoursewareListView* listView, QWidget* parent)
    : QWebEngineView(parent)
    , m_listView(listView)
{
    auto* page = new CoursewareWebPage(this);
    setPage(page);
    // The engine's own page of a failed load speaks of sites and proxies, in another look: the panel says it instead.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(page, &CoursewareWebPage::openCoursewareRequested, this, &CoursewareWebView::openCoursewareRequested);
    connect(this, &QWebEngineView::loadFinished, this, &CoursewareWebView::onLoadFinished);
}

QWebEngineView* CoursewareWebView::createWindow(QWebEnginePage::WebWindowType type)
{
    return m_listView->createWebWindow(type);
}

QUrl CoursewareWebView::address() const
{
    return m_failure && !m_failure->isHidden() ? m_failedUrl : url();
}

void CoursewareWebView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    if (m_failure)
        m_failure->setGeometry(rect());
}

void CoursewareWebView::onLoadFinished(bool ok)
{
    // Without its error page the engine follows a failed load with a blank one, which is no answer; a navigation that
    // ends without a page, as one to the editor's own address, leaves the page before it shown.
    const bool showsPage = !url().isEmpty() && url() != QUrl(QStringLiteral("about:blank"));
    if (ok && showsPage && m_failure) {
        m_failure->hide();
    } else if (!ok && !showsPage) {
        // A load that fails after a failed one leaves the page's requested address empty.
        if (const QUrl requested = page()->requestedUrl(); !requested.isEmpty())
            m_failedUrl = requested;
        showFailure();
    }
}

// As the player covers a web widget that did not load. The panel stays until a page has loaded.
void CoursewareWebView::showFailure()
{
    if (!m_failure) {
        m_failure = new ztcb::WidgetErrorWidget(this);
        m_failure->setSkipVisible(false);
        m_failure->setPixmap(QStringLiteral(":/ztcp/style/images/player/widget_offline_error.png"));
        m_failure->setText(tr("Can't reach the platform."));
        connect(m_failure, &ztcb::WidgetErrorWidget::reloadRequested, this, [this] { load(m_failedUrl); });
    }
    m_failure->setGeometry(rect());
    m_failure->show();
    m_failure->raise();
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
            url_histories_.append(view->address());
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
