#include "editor/items/content/element_widget_item.h"

#include "base/log_stream.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/items/content/widget_service.h"
#include "editor/items/element/in_place_undo.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/account/local_account.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/elements/widget_key_command.h"
#include "editor/undo/for_command.h"
#include "editor/web/transport.h"
#include "model/elements/element_widget.h"
#include "webapi/widget_view.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

namespace {

constexpr int kEditing = 2;
constexpr int kFrameMs = 50;
constexpr int kLastFrame = 15;
constexpr int kLabelSize = 72;
// The editor shows widgets as a teacher sees them, in the scene of the editing canvas.
constexpr int kEditorSceneType = 2;
// The page marks itself drawn after two frames from the end of its load: the first of them holds what it loaded.
constexpr char kMarkDrawn[] =
    "requestAnimationFrame(function () { requestAnimationFrame(function () { window.__drawnAfterLoad = true; }); });";
constexpr char kAskDrawn[] = "window.__drawnAfterLoad === true";
constexpr int kDrawnAskMs = 50;
// A page that draws no frame in 10 s (one that its view never shows) is taken as drawn.
constexpr int kMostDrawnAsks = 200;

ztc::ElementWidget& widgetModel(Element& element)
{
    return static_cast<ztc::ElementWidget&>(*element.model());
}

const ztc::ElementWidget& widgetModel(const Element& element)
{
    return static_cast<const ztc::ElementWidget&>(*element.model());
}

bool isShownOnScreen(const LayerItem* layerItem)
{
    const auto* pageScene = layerItem ? qobject_cast<const PageGraphicsScene*>(layerItem->scene()) : nullptr;
    return !pageScene || pageScene->isShownOnScreen();
}

/// The proxy of the web view. The view takes the keys as the scene gives the proxy the focus, which the window's focus
/// does not follow: the proxy tells it.
class KeysProxy : public QGraphicsProxyWidget
{
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

    std::function<void()> keysMoved;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QGraphicsProxyWidget::focusInEvent(event);
        if (keysMoved)
            keysMoved();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QGraphicsProxyWidget::focusOutEvent(event);
        if (keysMoved)
            keysMoved();
    }
};

/// The page of a widget being edited keeps an undo of its own, which its keys reach while its view has them: the web
/// engine and the widget's bridge tell the editor nothing of it. Meanwhile Edit and the tool bar offer no step, rather
/// than a step of the lesson that those keys would not take back.
class WidgetPageUndo : public InPlaceUndo
{
public:
    WidgetPageUndo(const Element& element, const QWidget& view, QObject* parent)
        : InPlaceUndo(parent)
        , m_element(element)
        , m_view(view)
    {}

    bool keepsUndo() const override { return hasKeys(); }
    bool keepsRedo() const override { return hasKeys(); }
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    QString stepName() const override { return {}; }
    void undo() override {}
    void redo() override {}

private:
    bool hasKeys() const { return m_element.currentMode() == kEditing && m_view.hasFocus(); }

    const Element& m_element;
    const QWidget& m_view;
};

} // namespace

const QString ElementWidgetItem::kType = QStringLiteral("widget");

ElementWidgetItem::ElementWidgetItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    setFlag(ItemClipsToShape, false);
    setFlag(ItemClipsChildrenToShape, false);
    // Off the screen the widget is never ready: the canvas loads its page once it shows it.
    if (!isShownOnScreen(layerItem))
        return;
    m_view = new ztcb::WidgetView(element->courseware() ? element->courseware()->id() : QString());
    m_pageUndo = new WidgetPageUndo(*element, *m_view, this);
    auto* proxy = new KeysProxy(this);
    // Told once the proxy has handed the focus on to the view.
    proxy->keysMoved = [undo = m_pageUndo] {
        QMetaObject::invokeMethod(undo, &InPlaceUndo::changed, Qt::QueuedConnection);
    };
    m_proxy = proxy;
    m_proxy->setMinimumSize(0, 0);
    m_proxy->setContentsMargins(0, 0, 0, 0);
    m_proxy->setWidget(m_view);
    m_view->setMinimumSize(0, 0);
    m_view->sceneType = kEditorSceneType;
    if (UserSettings* settings = UserSettings::instance())
        m_view->businessType = settings->widgetBusinessType();
    if (LocalAccount::instance_)
        m_view->userId = LocalAccount::instance_->userId;
    m_view->teacher = true;
    connect(m_view, &ztcb::WidgetView::webReady, this, &ElementWidgetItem::onWidgetReady);
    connect(m_view, &QWebEngineView::loadFinished, this, &ElementWidgetItem::onLoadFinished);
    // The web view makes the child that shows its page only once it shows, above the overlays made before.
    m_view->installEventFilter(this);
    showLoading(true);

    if (widgetModel(*element).GetKey().empty())
        requestWidgetKey();
    else
        requestEntryPage();
}

ElementWidgetItem::~ElementWidgetItem()
{
    if (!m_view)
        return;
    m_view->removeEventFilter(this);
    m_view->disconnect(this);
}

bool ElementWidgetItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, &ElementWidgetItem::raiseOverlays, Qt::QueuedConnection);
    return ElementItem::eventFilter(watched, event);
}

void ElementWidgetItem::raiseOverlays()
{
    for (QFrame* overlay : {m_loading, m_error}) {
        if (overlay && !overlay->isHidden())
            overlay->raise();
    }
}

void ElementWidgetItem::requestWidgetKey()
{
    if (!Transport::singleton)
        return failLoading();
    const widget_service::KeyQuery query =
        widget_service::keyQuery(QString::fromStdString(widgetModel(*element()).GetUserData()));
    Transport::singleton->widgetKey(query.packageName, query.version, query.extraQuery,
                                    {this, &ElementWidgetItem::onWidgetKeyResponse});
}

void ElementWidgetItem::requestEntryPage()
{
    if (!Transport::singleton)
        return failLoading();
    Transport::singleton->widgetEntryPage(QString::fromStdString(widgetModel(*element()).GetKey()),
                                          {this, &ElementWidgetItem::onEntryPageResponse});
}

void ElementWidgetItem::handOver(QUndoCommand* command)
{
    // Outside a page scene, as in a snapshot, no one edits: the answer is only shown.
    std::unique_ptr<QUndoCommand> owned(command);
    if (auto* pageScene = qobject_cast<PageGraphicsScene*>(scene()))
        pageScene->pushUndoCommand(owned.release());
}

void ElementWidgetItem::onWidgetKeyResponse(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "get widget key err:" << response.status;
        return failLoading();
    }
    const QString key = widget_service::widgetKeyOf(response);
    if (key.isEmpty()) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "the widget key answer holds no key";
        return failLoading();
    }
    handOver(undo_cmds::WidgetServiceCommand::key(undo_cmds::forCommand(*element()), key.toStdString()));
    requestEntryPage();
}

void ElementWidgetItem::onEntryPageResponse(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "get entry page err:" << response.status;
        return failLoading();
    }
    const widget_service::EntryPage page = widget_service::entryPageOf(response);
    if (page.minimumSize)
        elementToEdit()->setMinimumSize(QSizeF(*page.minimumSize));
    if (page.url.isEmpty()) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "the entry page answer holds no page";
        return failLoading();
    }
    m_view->load(QUrl(page.url));
}

void ElementWidgetItem::failLoading()
{
    showLoading(false);
    showErrorWidget(true);
}

void ElementWidgetItem::onLoadFinished(bool ok)
{
    showLoading(false);
    if (!ok) {
        m_drawing = false;
        showErrorWidget(true);
        emit urlLoadFinished();
        return;
    }
    // The load ends before the page has drawn what it loaded: a picture of the page taken meanwhile, as a thumbnail,
    // showed the widget blank where the canvas then showed it whole.
    m_drawing = true;
    m_drawnAsked = 0;
    m_view->page()->runJavaScript(QString::fromLatin1(kMarkDrawn));
    askWhetherDrawn();
}

void ElementWidgetItem::askWhetherDrawn()
{
    m_view->page()->runJavaScript(QString::fromLatin1(kAskDrawn),
                                  [item = QPointer<ElementWidgetItem>(this)](const QVariant& drawn) {
                                      if (!item || !item->m_drawing)
                                          return;
                                      if (drawn.toBool() || ++item->m_drawnAsked >= kMostDrawnAsks) {
                                          item->m_drawing = false;
                                          emit item->urlLoadFinished();
                                          return;
                                      }
                                      QTimer::singleShot(kDrawnAskMs, item, &ElementWidgetItem::askWhetherDrawn);
                                  });
}

void ElementWidgetItem::onWidgetReady()
{
    if (!widgetModel(*element()).GetWidgetReady())
        handOver(undo_cmds::WidgetServiceCommand::ready(undo_cmds::forCommand(*element())));
}

void ElementWidgetItem::showLoading(bool show)
{
    if (!m_view)
        return;
    if (!show) {
        if (m_loading)
            m_loading->hide();
        if (m_loadingTimer)
            killTimer(m_loadingTimer);
        m_loadingTimer = 0;
        m_loadingFrame = 0;
        return;
    }
    if (!m_loading) {
        m_loading = new QFrame(m_view);
        m_loading->setObjectName("loading_widget");
        auto* layout = new QHBoxLayout(m_loading);
        layout->setContentsMargins(0, 0, 0, 0);
        m_loadingLabel = new QLabel(m_loading);
        m_loadingLabel->setObjectName("loading_label_item");
        m_loadingLabel->setFixedSize(kLabelSize, kLabelSize);
        m_loadingLabel->setAlignment(Qt::AlignCenter);
        m_loadingLabel->setScaledContents(true);
        layout->addWidget(m_loadingLabel, 0, Qt::AlignCenter);
        m_loading->setStyleSheet("background-color:#FFFFFF;");
    }
    if (!m_loadingTimer)
        m_loadingTimer = startTimer(kFrameMs);
    m_loading->setGeometry(rect().toRect());
    m_loading->show();
    m_loading->raise();
}

void ElementWidgetItem::showErrorWidget(bool show)
{
    if (!m_view)
        return;
    if (!show) {
        if (m_error)
            m_error->hide();
        return;
    }
    if (!m_error) {
        m_error = new QFrame(m_view);
        m_error->setObjectName("error");
    }
    m_error->setGeometry(rect().toRect());
    m_error->show();
    m_error->raise();
}

bool ElementWidgetItem::isLoading() const
{
    return !m_view || (m_loading && m_loadingTimer != 0) || m_drawing;
}

bool ElementWidgetItem::isShowingError() const
{
    return m_error && !m_error->isHidden();
}

void ElementWidgetItem::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_loadingTimer) {
        QObject::timerEvent(event);
        return;
    }
    if (m_loadingFrame > kLastFrame)
        m_loadingFrame = 0;
    m_loadingLabel->setStyleSheet(widget_service::loadingFrameStyle(m_loadingFrame));
    ++m_loadingFrame;
}

InPlaceUndo* ElementWidgetItem::inPlaceUndo() const
{
    return m_pageUndo;
}

void ElementWidgetItem::onCurrentModeChanged(int previous, int current)
{
    ElementItem::onCurrentModeChanged(previous, current);
    if (m_pageUndo)
        emit m_pageUndo->changed();
}

bool ElementWidgetItem::isInteractiveArea(const QPointF&)
{
    return element()->currentMode() == kEditing;
}

void ElementWidgetItem::onGeometryChanged(const QRectF&, const QRectF&)
{
    if (!m_proxy)
        return;
    m_proxy->setGeometry(rect());
    if (m_loading)
        m_loading->setGeometry(rect().toRect());
    if (m_error)
        m_error->setGeometry(rect().toRect());
}
