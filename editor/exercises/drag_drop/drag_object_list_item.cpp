/*
 * Shows one drag object as a row with a number, a name and two order buttons, and turns clicks and
 * menu choices into signals. It changes neither the exercise nor its own position: whoever
 * receives a signal reorders or deletes, then sets the new index or object on the entries. The
 * exercise is read on each hover to see whether order counts, so it must outlive the entry.
 */
#include "editor/exercises/drag_drop/drag_object_list_item.h"

#include "editor/widgets/repolish.h"
#include "model/elements/drag_drop_exercise.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// The order buttons' look, which the entry takes while they show.
const char kOrderButtonStyle[] =
    "QPushButton#up_btn{min-width:16px;max-width:16px;min-height:16px;max-height:16px;"
    "border-image:url(:/images/ppt/exercise/up_normal.png);}"
    "QPushButton#up_btn:hover{border-image:url(:/images/ppt/exercise/up_hover.png);}"
    "QPushButton#up_btn:disabled{border-image:url(:/images/ppt/exercise/up_disable.png);}"
    "QPushButton#down_btn{min-width:16px;max-width:16px;min-height:16px;max-height:16px;"
    "border-image:url(:/images/ppt/exercise/down_normal.png);}"
    "QPushButton#down_btn:hover{border-image:url(:/images/ppt/exercise/down_hover.png);}"
    "QPushButton#down_btn:disabled{border-image:url(:/images/ppt/exercise/down_disable.png);}";

// Starts hidden and takes no focus. Without autoDefault a dialog cannot pick the button as the one
// that Enter presses.
QPushButton* newOrderButton(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setDefault(false);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

} // namespace

DragObjectListItem::DragObjectListItem(ztc::DragDropExercise* exercise, int index, const QString& name, int id,
                                       QWidget* parent)
    : QFrame(parent)
    , m_exercise(exercise)
    , m_index(index)
    , m_name(name)
    , m_id(id)
{
    setObjectName(QStringLiteral("drag_obj"));
    setFocusPolicy(Qt::ClickFocus);
    m_orderNumber = new QLabel(QString::number(index + 1), this);
    m_orderNumber->setObjectName(QStringLiteral("order_num"));
    m_orderNumber->hide();
    m_objectName = new QLabel(name, this);
    m_objectName->setObjectName(QStringLiteral("object_name"));
    m_up = newOrderButton("up_btn", this);
    m_down = newOrderButton("down_btn", this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(8);
    row->addWidget(m_orderNumber);
    row->addSpacing(8);
    row->addWidget(m_objectName);
    row->addStretch();
    row->addWidget(m_up);
    row->addWidget(m_down);
    row->addSpacing(8);

    // The id is read at the click, not at the connection, so the signal names the object shown
    // now, even after updateDragObjectInfo.
    connect(m_up, &QPushButton::clicked, this, [this] { emit orderUp(m_id); });
    connect(m_down, &QPushButton::clicked, this, [this] { emit orderDown(m_id); });
}

// Relies on the current index, so after a move set the index first. With count 3, index 0 can only
// go down and index 2 only up; with count 1 both buttons are disabled. Whether the buttons show is
// left to the hover handling.
void DragObjectListItem::showOrderStyle(bool show, int count)
{
    m_orderNumber->setVisible(show);
    m_up->setEnabled(m_index != 0);
    m_down->setEnabled(m_index != count - 1);
}

void DragObjectListItem::updateVisibleBtn(bool visible)
{
    setStyleSheet(QLatin1String(kOrderButtonStyle));
    m_up->setVisible(visible);
    m_down->setVisible(visible);
}

// While the order does not count, hovering changes nothing. The "none" entry gets no buttons, but
// leaving it still hides them, which matters if the entry turned into "none" under the pointer.
void DragObjectListItem::setItemHover(bool hover)
{
    if (!m_exercise->inputSorted)
        return;
    if (hover && m_id == 0)
        return;
    updateVisibleBtn(hover);
    repolish(this);
}

// Changes the index and the number together, whereas setDragObjectIndex leaves the label as it
// was.
void DragObjectListItem::updateDragObjectIndex(int index)
{
    m_index = index;
    m_orderNumber->setText(QString::number(index + 1));
}

void DragObjectListItem::updateDragObjectInfo(int id, const QString& name)
{
    m_id = id;
    setDragObjectName(name);
}

void DragObjectListItem::setDragObjectName(const QString& name)
{
    m_name = name;
    m_objectName->setText(name);
}

void DragObjectListItem::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    setItemHover(true);
}

void DragObjectListItem::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    setItemHover(false);
}

void DragObjectListItem::contextMenuEvent(QContextMenuEvent* event)
{
    // Built at the first request and then reused; as a child of the entry it is deleted with it.
    // The index is read when the action fires, so a reordered entry reports its present position.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("drag_object_menu"));
        QAction* delObject = m_menu->addAction(tr("Del Drag Object"));
        QAction* delAnswer = m_menu->addAction(tr("Del Answer"));
        delObject->setShortcut(QKeySequence());
        delAnswer->setShortcut(QKeySequence());
        connect(delObject, &QAction::triggered, this, [this] { emit delDragObject(m_index); });
        connect(delAnswer, &QAction::triggered, this, &DragObjectListItem::delAnswers);
    }
    m_menu->move(event->globalPos());
    // Returns at once instead of waiting for a choice; the result arrives through the two
    // connections above.
    m_menu->show();
}
