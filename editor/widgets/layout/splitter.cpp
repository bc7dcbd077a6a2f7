/*
 * Wraps a QSplitter and stands in a button for each pane that is dragged shut. Pane and button
 * share one index, in the splitter and in m_proxies, and the slots rely on that. A handle moved to
 * 0 shows the button in the strip, and a click on it gives the pane its minimum size back. The
 * strip is shown only while it has a button to offer.
 */
#include "editor/widgets/layout/splitter.h"

#include <QBoxLayout>
#include <QSplitter>

SplitterProxyWidget::SplitterProxyWidget(QWidget* widget, QWidget* parent)
    : QPushButton(parent)
    , m_widget(widget)
{}

Splitter::Splitter(QWidget* parent)
    : Splitter(Qt::Horizontal, parent)
{}

Splitter::Splitter(Qt::Orientation orientation, QWidget* parent)
    : QFrame(parent)
    , m_strip(new QFrame(this))
    , m_splitter(new QSplitter(orientation, this))
{
    m_strip->setObjectName(QStringLiteral("button_box"));
    m_strip->hide();
    m_splitter->setChildrenCollapsible(true);

    QBoxLayout* stripLayout;
    QBoxLayout* layout;
    // The strip runs across the splitting direction: a row above stacked panes, a column left of
    // panes side by side.
    if (orientation == Qt::Vertical) {
        stripLayout = new QHBoxLayout(m_strip);
        m_strip->setFixedHeight(kStripExtent);
        layout = new QVBoxLayout(this);
    } else {
        stripLayout = new QVBoxLayout(m_strip);
        m_strip->setFixedWidth(kStripExtent);
        layout = new QHBoxLayout(this);
    }
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    // The trailing stretch packs the buttons at the start; addWidget() inserts each new one before
    // it.
    stripLayout->addStretch(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addWidget(m_splitter);
    connect(m_splitter, &QSplitter::splitterMoved, this, &Splitter::onSplitterMoved);
}

Splitter::~Splitter()
{
    // The panes are deleted by the base class destructor, after m_proxies is gone. Still
    // connected, their destroyed signal would reach onWidgetDestroyed() with no list to search.
    for (SplitterProxyWidget* proxy : qAsConst(m_proxies))
        disconnect(proxy->widget(), nullptr, this, nullptr);
    m_proxies.clear();
}

void Splitter::addWidget(QWidget* widget)
{
    // Null and panes already added are ignored, which keeps it at one button per pane.
    if (!widget || proxyWidget(widget))
        return;
    connect(widget, &QObject::destroyed, this, &Splitter::onWidgetDestroyed);
    auto* proxy = new SplitterProxyWidget(widget, this);
    proxy->hide();
    if (m_splitter->orientation() == Qt::Vertical)
        proxy->setFixedWidth(kProxyExtent);
    else
        proxy->setFixedHeight(kProxyExtent);
    static_cast<QBoxLayout*>(m_strip->layout())->insertWidget(m_proxies.size(), proxy);
    m_proxies.append(proxy);
    m_splitter->addWidget(widget);
    connect(proxy, &SplitterProxyWidget::clicked, this, &Splitter::onProxyWidgetClicked);
}

SplitterProxyWidget* Splitter::proxyWidget(QWidget* widget) const
{
    for (SplitterProxyWidget* proxy : m_proxies)
        if (proxy->widget() == widget)
            return proxy;
    return nullptr;
}

void Splitter::setStretchFactor(int index, int stretch)
{
    m_splitter->setStretchFactor(index, stretch);
}

void Splitter::onSplitterMoved(int pos, int index)
{
    // Handle 1 follows pane 0, so index - 1 is the pane before the handle. An index equal to the
    // number of panes is let through because onProxyWidgetClicked() passes it for the last pane.
    if (index < 1 || index > m_proxies.size())
        return;
    SplitterProxyWidget* proxy = m_proxies.at(index - 1);
    if (pos > 0) {
        proxy->hide();
        // Asked relative to this widget, so the answer does not depend on whether the window is on
        // screen.
        const bool anyShown = std::any_of(m_proxies.cbegin(), m_proxies.cend(),
                                          [this](const SplitterProxyWidget* p) { return p->isVisibleTo(this); });
        if (!anyShown)
            m_strip->hide();
    } else if (isVisible()) {
        m_strip->show();
        proxy->show();
    }
}

void Splitter::onWidgetDestroyed(QObject* object)
{
    for (int i = m_proxies.size() - 1; i >= 0; --i) {
        // Only the address is compared: when destroyed is emitted, the widget part of the object
        // is already gone.
        if (m_proxies.at(i)->widget() == object) {
            m_proxies.takeAt(i)->deleteLater();
            return;
        }
    }
}

void Splitter::onProxyWidgetClicked()
{
    const int e = m_proxies.indexOf(static_cast<SplitterProxyWidget*>(sender()));
    if (e < 0)
        return;
    const QSize minimum = m_proxies.at(e)->widget()->minimumSize();
    const int extent = m_splitter->orientation() == Qt::Horizontal ? minimum.width() : minimum.height();
    QList<int> sizes = m_splitter->sizes();
    if (e >= sizes.size())
        return;
    sizes[e] = extent;
    // The room comes from the pane before, or else the one after, if it is larger than the
    // minimum. Sizes 0 and 500 with a minimum of 120 become 120 and 380.
    if (e > 0 && sizes[e - 1] > extent)
        sizes[e - 1] -= extent;
    else if (e + 1 < sizes.size() && sizes[e + 1] > extent)
        sizes[e + 1] -= extent;
    m_splitter->setSizes(sizes);
    // setSizes() does not emit splitterMoved, so the slot is called by hand to hide the button
    // and, when it was the last one, the strip.
    onSplitterMoved(sizes[e], e + 1);
}
