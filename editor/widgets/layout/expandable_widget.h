#pragma once

#include <QFrame>
#include <QPointer>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// A titled section that shows or hides one body. Its checkable button collapses it to the title bar; the section
/// owns the body and takes its window title as the title.
class ExpandableWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ExpandableWidget(QWidget* parent = nullptr);

    QWidget* widget() const { return m_body; }
    /// Schedules the deletion of the body that it replaces.
    void setWidget(QWidget* widget);
    /// Between the title and the separator, in the order of adding.
    void addTitleWidget(QWidget* widget, int stretch = 0, Qt::Alignment alignment = {});
    bool isCollapsed() const;

private:
    void onToggled(bool collapsed);

    QPointer<QWidget> m_body;
    QVBoxLayout* m_layout;
    QHBoxLayout* m_titleBar;
    QLabel* m_title;
    QPushButton* m_expand;
};
