#pragma once

#include "editor/items/element/element_item.h"

class InPlaceUndo;
class QUndoCommand;
class QFrame;
class QGraphicsProxyWidget;
class QLabel;

namespace ztcb {
class WidgetView;
struct Request;
struct Response;
} // namespace ztcb

/// A live web exercise widget: its entry page, asked of the widget service, in an embedded web view, under a loading
/// animation until the page has loaded and an error overlay when it or the service failed. The view takes the mouse
/// only in editing mode. It emits urlLoadFinished() after every load of the view, successful or not. In a scene built
/// off the screen it makes no web view and asks the service nothing, and counts as loading.
class ElementWidgetItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementWidgetItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~ElementWidgetItem() override;

    void showLoading(bool show);
    void showErrorWidget(bool show);
    bool isLoading() const override;
    bool isShowingError() const;
    /// Null off the screen.
    ztcb::WidgetView* webView() const { return m_view; }

    bool isInteractiveArea(const QPointF& point) override;
    /// While the view has the keys in editing mode, its page's own undo; null off the screen.
    InPlaceUndo* inPlaceUndo() const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
    void onCurrentModeChanged(int previous, int current) override;
    void timerEvent(QTimerEvent* event) override;

private:
    /// Hands what the widget service answered to the scene as a step.
    void handOver(QUndoCommand* command);
    void requestWidgetKey();
    void requestEntryPage();
    void onWidgetReady();
    void onLoadFinished(bool ok);
    /// Asks the page whether it has drawn what it loaded, until it has.
    void askWhetherDrawn();
    void onWidgetKeyResponse(const ztcb::Request& request, const ztcb::Response& response);
    void onEntryPageResponse(const ztcb::Request& request, const ztcb::Response& response);
    /// A reply that gives nothing to load ends the wait as a failure.
    void failLoading();
    /// Puts the overlays that show above the web view's own children again.
    void raiseOverlays();

    ztcb::WidgetView* m_view = nullptr;
    InPlaceUndo* m_pageUndo = nullptr; // A child of the item.
    QGraphicsProxyWidget* m_proxy = nullptr;
    QFrame* m_loading = nullptr;
    QFrame* m_error = nullptr;
    QLabel* m_loadingLabel = nullptr;
    int m_loadingTimer = 0;
    int m_loadingFrame = 0;
    /// Between the end of a load and the page's first frames after it, and how often the page was asked meanwhile.
    bool m_drawing = false;
    int m_drawnAsked = 0;
};
