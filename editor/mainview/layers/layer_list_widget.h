#pragma once

#include "editor/document/pages/page.h"

#include <QFrame>
#include <QPointer>

class LayerListView;
class Page;
class QScrollArea;

/// The layers panel of the editor view: a title bar with the add button above a scrolling LayerListView of the
/// current page. Disabled while no page is shown. GUI thread only.
class LayerListWidget : public QFrame
{
    Q_OBJECT

public:
    explicit LayerListWidget(QWidget* parent = nullptr);

    LayerListView* view() const { return m_view; }
    const Page* page() const { return m_page; }
    void setPage(Page* page);
    void renameCurrent();
    /// Fits the view to the scroll area's width and to at least its height.
    void resizeViewToContent();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Page> m_page;
    LayerListView* m_view;
    QScrollArea* m_scrollArea;
};
