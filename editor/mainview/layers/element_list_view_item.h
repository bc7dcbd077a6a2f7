#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class Element;
class LineEdit;
class QLabel;
class QPushButton;

/// One row of an element list: the element's icon, name and its hide and lock buttons, and for a group the rows of
/// its members, indented, below. The row borrows its element; the list clears it before the element goes, after which
/// the row ignores everything. GUI thread only.
class ElementListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    ElementListViewItem(Element* element, QWidget* parent);
    ~ElementListViewItem() override;

    const Element* element() const { return m_element; }
    /// Lets go of the element, and of those of all rows below.
    void clearElement();
    bool isGroup() const { return m_childPanel != nullptr; }

    // The rows of a group's members, front-most first
    const QList<ElementListViewItem*>& childItems() const { return m_children; }
    void addChildItem(Element* element);
    /// Whether a row of the element was removed anywhere below.
    bool removeChildItem(Element* element);
    void sortChildItems();
    ElementListViewItem* childItemById(int id) const;
    /// The deepest row below this one under a point of this row, or null.
    ElementListViewItem* childItemAt(const QPoint& point) const;
    /// In display order: a row, then its selected descendants.
    QList<ElementListViewItem*> selectedChildItems() const;
    /// The top-left corner, in this row's coordinates, of the deepest row under the point.
    QPoint calculateInsertionPoint(const QPoint& point) const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void updateName();
    /// The icon of the element's kind, and the rules on `selected`.
    void updateStyle();
    /// Shows both buttons while hovered; otherwise only those whose state differs from the usual one.
    void updateUiState(bool hovered);
    void rename();
    void resizeToContent();

    /// Whether this row or one below it handled a change of its element.
    bool onElementChanged(Element* element, int change, int propertyType, const QVariant& value);

    /// The style sheet of an icon label, from the element's kind.
    static QString iconStyleSheet(const Element& element, bool selected);
    /// Orders rows front-most first, and lays them out in that order.
    static void sortRows(QList<ElementListViewItem*>& rows, class QBoxLayout& layout);
    /// Takes a row out of its layout, lets go of its element and deletes it later. The row being dragged, or one
    /// holding it, goes only once its drag has ended, since the drag runs inside that row's mouse event.
    static void discard(ElementListViewItem* row);
    /// The row whose drag runs now, or null once it has ended.
    static void setDragged(ElementListViewItem* row);

signals:
    void resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    QPushButton* addButton(const char* name, bool checkable);
    void updateLockButton();
    void updateVisibleButton();
    bool isHovered() const;
    /// Whether the rows of the members stand open below.
    bool showsChildren() const;
    void finishRename(const QString& name);

    static inline QPointer<ElementListViewItem> s_dragged;
    static inline QList<QPointer<ElementListViewItem>> s_discardedWhileDragged;

    Element* m_element;
    bool m_selected;
    QList<ElementListViewItem*> m_children;
    QFrame* m_titleFrame = nullptr;
    QPushButton* m_expandButton = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_name = nullptr;
    QPushButton* m_visibleButton = nullptr;
    QPushButton* m_lockButton = nullptr;
    QPushButton* m_noneButton = nullptr;
    QWidget* m_childPanel = nullptr;
    QPointer<LineEdit> m_nameEdit;
};
