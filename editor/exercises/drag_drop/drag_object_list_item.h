#pragma once

#include <QFrame>

class QLabel;
class QMenu;
class QPushButton;

namespace ztc {
struct DragDropExercise;
}

/// One drag object of an answer row: its place in the answer (shown while the order counts), its name, and the
/// buttons that move it up or down, which show while the pointer is over it. Id 0 is the "none" entry.
class DragObjectListItem : public QFrame
{
    Q_OBJECT

public:
    DragObjectListItem(ztc::DragDropExercise* exercise, int index, const QString& name, int id,
                       QWidget* parent = nullptr);

    /// Shows the number when `show`; up is enabled unless first, down unless last of `count`.
    void showOrderStyle(bool show, int count);
    void updateVisibleBtn(bool visible);
    void setItemHover(bool hover);
    /// Sets the index and shows index + 1.
    void updateDragObjectIndex(int index);
    /// Shows another object here.
    void updateDragObjectInfo(int id, const QString& name);

    int dragObjectIndex() const { return m_index; }
    void setDragObjectIndex(int index) { m_index = index; }
    int dragObjectId() const { return m_id; }
    void setDragObjectId(int id) { m_id = id; }
    QString dragObjectName() const { return m_name; }
    void setDragObjectName(const QString& name);

signals:
    void orderUp(int id);
    void orderDown(int id);
    void delDragObject(int index);
    void delAnswers();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ztc::DragDropExercise* m_exercise;
    int m_index;
    QString m_name;
    int m_id;
    QLabel* m_orderNumber = nullptr;
    QLabel* m_objectName = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QMenu* m_menu = nullptr;
};
