/*
 * Shows one state item as a picture above its display name and turns pointer events into signals.
 * doUpdate() binds an item; from then on each resize grabs it again, and setGrab() scales and
 * centres the result. Without an item, a picture given to setGrab() is refitted instead.
 */
#include "editor/variables/states/state_widget.h"

#include "editor/document/states/state.h"
#include "editor/document/states/state_util.h"
#include "editor/items/states/state_item.h"
#include "editor/widgets/repolish.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

StateWidget::StateWidget(QWidget* parent)
    : QFrame(parent)
    , m_pictureFrame(new QFrame(this))
    , m_nameLabel(new QLabel(state_util::displayNameByStateName(state_util::kNormalState), this))
{
    m_pictureFrame->setObjectName(QStringLiteral("pixmap"));
    m_pictureFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_nameLabel->setObjectName(QStringLiteral("name"));
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(m_pictureFrame);
    column->addWidget(m_nameLabel);
}

const State* StateWidget::state() const
{
    return m_stateItem ? m_stateItem->state() : nullptr;
}

void StateWidget::doUpdate(StateItem* stateItem)
{
    // Null lets go of the item but leaves the name and the last picture on show.
    m_stateItem = stateItem;
    if (!stateItem)
        return;
    m_nameLabel->setText(state_util::displayNameByStateName(stateItem->name()));
    updateGrab();
}

void StateWidget::updateGrab()
{
    setGrab(m_stateItem ? m_stateItem->grab() : QPixmap());
}

void StateWidget::setGrab(const QPixmap& picture)
{
    m_pixmap = picture;
    // pictureLabel() returns null until setGrab() has run once.
    if (!m_pictureLabel) {
        m_pictureLabel = new QLabel(m_pictureFrame);
        m_pictureLabel->setObjectName(QStringLiteral("picture"));
    }
    const int fw = m_pictureFrame->width();
    const int fh = m_pictureFrame->height();
    const int pw = picture.width();
    const int ph = picture.height();
    QSize size(fw, fh);
    // The picture is shrunk to fit and never enlarged. In a 100x50 frame, a 200x200 picture has
    // ratio 1 against 2, so the height rules: 50 * 200 / 200 gives 50x50, moved to (25, 0).
    if (!picture.isNull() && pw > 0 && ph > 0 && fw > 0 && fh > 0) {
        if (double(pw) / ph >= double(fw) / fh)
            size = fw < pw ? QSize(fw, fw * ph / pw) : QSize(pw, ph);
        else
            size = fh < ph ? QSize(fh * pw / ph, fh) : QSize(pw, ph);
    }
    // Whole-number division can reach 0: a 1000x2 picture in a frame 100 wide gives 100 * 2 / 1000
    // = 0, raised here to 1.
    size = size.expandedTo(QSize(1, 1));
    // Smoothly: a thumbnail is a fraction of its element's size, and picked pixels leave its text and lines unreadable.
    if (!picture.isNull())
        m_pixmap = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_pictureLabel->resize(size);
    m_pictureLabel->setPixmap(m_pixmap);
    m_pictureLabel->move((fw - size.width()) / 2, (fh - size.height()) / 2);
    m_pictureLabel->show();
}

void StateWidget::setSelected(bool selected)
{
    m_selected = selected;
    // Style sheet rules that test a property are not applied again when it changes, so the look
    // needs a repolish.
    repolish(this);
}

void StateWidget::setEntered(bool entered)
{
    m_entered = entered;
    repolish(this);
}

void StateWidget::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    emit press();
}

void StateWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // QWidget's handler calls mousePressEvent(), so press() goes out once more before
    // doubleClick().
    QFrame::mouseDoubleClickEvent(event);
    emit doubleClick();
}

void StateWidget::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    emit enter();
}

void StateWidget::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    emit leave();
}

void StateWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_stateItem)
        updateGrab();
    else if (!m_pixmap.isNull())
        setGrab(m_pixmap);
}
