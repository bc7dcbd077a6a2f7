#pragma once

#include <QFrame>
#include <QList>

class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;

/// Tab pages under a row of checkable buttons ("tab") with separators ("line") between them. A separator hides next
/// to the current tab and next to hidden tabs.
class TabWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget* parent = nullptr);

    /// No tab is current until the owner calls setCurrentIndex().
    void addTab(const QString& title, QWidget* page);
    /// Keeps the current page, also when it is the tab hidden.
    void setTabVisible(int index, bool visible);
    /// Whether separator `index`, between tab `index` and the next, shows.
    bool isLineVisible(int index) const;
    int currentIndex() const;
    /// Clicks that tab; nothing for an index without one.
    void setCurrentIndex(int index);

signals:
    void currentChanged(int index);

private:
    void onTabClicked(int index);
    void updateLines();

    QButtonGroup* m_group;
    QHBoxLayout* m_bar;
    QStackedWidget* m_stack;
    QList<QFrame*> m_lines;
};
