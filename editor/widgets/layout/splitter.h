#pragma once

#include <QFrame>
#include <QList>
#include <QPushButton>

class QSplitter;

/// The button that stands for a collapsed pane of a Splitter.
class SplitterProxyWidget : public QPushButton
{
    Q_OBJECT

public:
    SplitterProxyWidget(QWidget* widget, QWidget* parent);

    QWidget* widget() const { return m_widget; }

private:
    QWidget* m_widget; ///< The pane; the proxy is removed when it is destroyed.
};

/// Panes side by side, as in a standard splitter. A pane dragged shut against the start shows its proxy button in a
/// strip ("button_box") beside the panes; a click brings the pane back at its minimum size.
class Splitter : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kStripExtent = 42;
    static constexpr int kProxyExtent = 120;

    explicit Splitter(QWidget* parent = nullptr);
    explicit Splitter(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~Splitter() override;

    /// Ignores null and panes that it has already.
    void addWidget(QWidget* widget);
    SplitterProxyWidget* proxyWidget(QWidget* widget) const;
    void setStretchFactor(int index, int stretch);
    QSplitter* splitter() const { return m_splitter; }

private:
    void onSplitterMoved(int pos, int index);
    void onWidgetDestroyed(QObject* object);
    void onProxyWidgetClicked();

    QFrame* m_strip;
    QSplitter* m_splitter;
    QList<SplitterProxyWidget*> m_proxies; ///< In pane order.
};
