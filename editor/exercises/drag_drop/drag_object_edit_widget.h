#pragma once

#include <QFrame>
#include <QList>
#include <QSet>

class Layer;
class QCheckBox;
class QVBoxLayout;

/// One element of the drag-object chooser: a check box with its name. A click anywhere on the entry toggles it.
class DragObjectItem : public QFrame
{
    Q_OBJECT

public:
    DragObjectItem(const QString& name, int id, QWidget* parent = nullptr);

    void onClicked(bool checked);
    /// Emits nothing.
    void setChecked(bool checked);
    bool isChecked() const;
    int itemId() const { return m_id; }
    void setItemId(int id) { m_id = id; }

signals:
    void itemChecked(const QString& name, int id, bool checked);
    void enter(int id);
    void leave(int id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_id;
    QCheckBox* m_box;
};

/// The chooser that drops down under an answer row's add button: "none" and every element of the layer that can be
/// dragged, the row's objects checked and the drop targets in use disabled. Each click is announced at once.
class DragObjectEditWidget : public QFrame
{
    Q_OBJECT

public:
    DragObjectEditWidget(const Layer* layer, QList<int> checkedIds, QSet<int> disabledIds, QWidget* parent = nullptr);

    void insertDragObjectItem(const QString& name, int id);
    /// Checked "none" unchecks and disables every element; unchecked, it enables those not in use as targets.
    void selectNone(bool selected);
    void onItemChecked(const QString& name, int id, bool checked);
    void onEnter(int id);
    void onLeave(int id);

    QList<DragObjectItem*> items() const { return m_items; }

signals:
    void objectSelected(const QString& name, int id, bool checked);
    void enter(int id);
    void leave(int id);

private:
    void initDragObjectInfo();

    const Layer* m_layer;
    QList<int> m_checkedIds;
    QSet<int> m_disabledIds;
    QVBoxLayout* m_list = nullptr;
    QList<DragObjectItem*> m_items;
};
