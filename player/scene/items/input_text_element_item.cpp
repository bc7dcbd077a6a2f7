/*
 * Lets the learner type an answer into a real edit widget set in a painted frame. Construction
 * picks a line edit for digits only, or else a text edit, and the other pointer stays null, which
 * is how later code tells them apart. Text flows from the element to the edit through showText(),
 * and back through storeText() on Return in a line edit or on loss of focus, not with each key.
 */
#include "player/scene/items/input_text_element_item.h"

#include "base/text_util.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/scene/graphics_proxy_widget.h"
#include "player/scene/items/item_style.h"
#include "player/scene/items/line_edit.h"
#include "player/scene/text_edit.h"
#include "resources/tokens.h"

#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <qdrawutil.h>

namespace ztcp {

namespace {

constexpr int kDefaultMaxLength = 999;
constexpr int kLongestLineEditText = 32767;
constexpr int kFrameCorner = 16;
constexpr QMarginsF kLineEditMargins(12, 0, 12, 0);
constexpr QMarginsF kTextEditMargins(12, 7, 12, 4);

/// The frame is put together off screen, since its pieces would show seams on a scaled page.
QPixmap framePicture(bool active, const QSize& size)
{
    const QString path = active ? QStringLiteral(":/ztcp/style/images/player/elements/inputbox_active.svg")
                                : QStringLiteral(":/ztcp/style/images/player/elements/inputbox_normal.svg");
    // State and size are both in the key, so a resized box or a change of focus gets its own
    // picture.
    const QString key = QStringLiteral("%1#%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap frame;
    // An empty size returns a null pixmap; a cache hit has already filled `frame`.
    if (size.isEmpty() || QPixmapCache::find(key, &frame))
        return frame;

    frame = QPixmap(size);
    frame.fill(Qt::transparent);
    // Corners shrink for small boxes so that opposite ones do not overlap: 100 x 24 gives min(16,
    // 50, 12) = 12.
    const int corner = std::min({kFrameCorner, size.width() / 2, size.height() / 2});
    QPainter painter(&frame);
    qDrawBorderPixmap(&painter, frame.rect(), QMargins(corner, corner, corner, corner), QPixmap(path));
    // Painting has to be finished before the cache takes its copy of the pixmap.
    painter.end();
    QPixmapCache::insert(key, frame);
    return frame;
}

} // namespace

InputTextElementItem::InputTextElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_proxy(new GraphicsProxyWidget(this))
{
    // The edit must exist before embed(), and editWidget() relies on one of the two having been
    // made.
    if (isDigitOnly())
        createLineEdit();
    else
        createTextEdit();
    m_proxy->embed(editWidget());
    m_proxy->setFlag(ItemClipsChildrenToShape);
    m_proxy->setFlag(ItemIsFocusable);
}

InputTextElementItem::~InputTextElementItem()
{
    // The edit goes after this part of the item, and may still lose the focus then.
    editWidget()->disconnect(this);
}

bool InputTextElementItem::isDigitOnly() const
{
    return input()->value()->GetDigitalOnly();
}

void InputTextElementItem::onElementChanged(ElementChange change)
{
    if (change == ElementChange::TextChange)
        showText();
}

void InputTextElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRect box = rect().toRect();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The focus picks the frame, which is why the focus handlers in setUpEdit() call update().
    painter->drawPixmap(box, framePicture(editWidget()->hasFocus(), box.size()));
}

bool InputTextElementItem::eventFilter(QObject* watched, QEvent* event)
{
    // Each style sheet gives the placeholder the colour of the text, which makes it look like an answer.
    if (event->type() == QEvent::PaletteChange) {
        // The filter is installed on the edit alone, so the watched object is a widget.
        auto* edit = static_cast<QWidget*>(watched);
        const QColor faint(tokens::kSecondaryText);
        // setPalette() itself sends a PaletteChange; without this comparison the filter would keep
        // calling itself.
        if (QPalette palette = edit->palette(); palette.color(QPalette::PlaceholderText) != faint) {
            palette.setColor(QPalette::PlaceholderText, faint);
            edit->setPalette(palette);
        }
    }
    return false;
}

void InputTextElementItem::onUpdateFromElement()
{
    showText();
    // A 200 x 40 box leaves 176 x 40 for a line edit and 176 x 29 for a text edit.
    m_proxy->setGeometry(rect().marginsRemoved(m_lineEdit ? kLineEditMargins : kTextEditMargins));
}

InputTextElement* InputTextElementItem::input() const
{
    return static_cast<InputTextElement*>(element());
}

QWidget* InputTextElementItem::editWidget() const
{
    return m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_textEdit;
}

void InputTextElementItem::createLineEdit()
{
    m_lineEdit = new LineEdit;
    setUpEdit(m_lineEdit, QStringLiteral("QLineEdit"));

    // A limit of 10 is kept, 40000 is cut to 32767, and 0 or less means 999. The result bounds
    // both the whole text and the digits before the point.
    const int maxLength =
        input()->maxLength() > 0 ? qMin(input()->maxLength(), kLongestLineEditText) : kDefaultMaxLength;
    const QRegularExpression number(QStringLiteral(R"(^-?\d{1,%1}\.\d{1,2}$)").arg(maxLength));
    m_lineEdit->setMaxLength(maxLength);
    m_lineEdit->setValidator(new QRegularExpressionValidator(number, m_lineEdit));
    m_lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_lineEdit, &LineEdit::returnPressed, this, &InputTextElementItem::storeText);
}

void InputTextElementItem::createTextEdit()
{
    m_textEdit = new TextEdit;
    setUpEdit(m_textEdit, QStringLiteral("QTextEdit"));

    m_textEdit->setReadOnly(false);
    m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Breaking inside a word when needed keeps long input within the width, as there is no
    // horizontal bar to reach it.
    m_textEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

template <class Edit>
void InputTextElementItem::setUpEdit(Edit* edit, const QString& styleClass)
{
    QFont font = ztcb::text_util::pageFont(edit->font());
    // A size of 0 or less keeps the size that pageFont() gave, as a pixel size has to be positive.
    if (input()->GetFontSize() > 0)
        font.setPixelSize(input()->GetFontSize());
    edit->setFont(font);
    // The filter goes in before the style sheet, so that it sees the palette change which the
    // sheet causes.
    edit->installEventFilter(this);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setPlaceholderText(input()->placeholderText());
    edit->setStyleSheet(QStringLiteral("%1 {min-height:0px;max-height:9999px;min-width:0px;max-width:9999px;"
                                       "background:transparent;border:none;padding:0;color:#333333;}\n"
                                       "%1:hover,%1::focus {min-height:0px;max-height:9999px;min-width:0px;"
                                       "max-width:9999px;border:none;background:transparent;color:#333333;}")
                            .arg(styleClass));

    connect(edit, &Edit::clicked, this, [this] { raiseEvent(EventType::Click); });
    connect(edit, &Edit::focusIn, this, [this] {
        update();
        raiseEvent(EventType::FocusIn);
    });
    connect(edit, &Edit::focusOut, this, [this] {
        update();
        // Storing the text can lead to this item's deletion, so the guard is checked before the
        // event is raised on it.
        const QPointer<QObject> alive(this);
        storeText();
        if (alive)
            raiseEvent(EventType::FocusOut);
    });
}

void InputTextElementItem::showText()
{
    // Filling the edit from the element must not look like typing, so the edit's own signals are
    // held back until the function returns.
    const QSignalBlocker blocker(editWidget());
    if (m_lineEdit)
        m_lineEdit->setText(input()->currentText());
    else
        m_textEdit->setPlainText(input()->currentText());
}

void InputTextElementItem::storeText()
{
    // A retired box loses the focus when its element may already have started afresh.
    if (!isRetired())
        input()->setCurrentText(m_lineEdit ? m_lineEdit->text() : m_textEdit->toPlainText(),
                                static_cast<ElementItem*>(this));
}

} // namespace ztcp
