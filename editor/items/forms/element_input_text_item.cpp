/*
 * Shows an input box as a nine-patch frame with a line edit embedded over it through a proxy
 * widget. The model's values flow into the line edit on a full update or a single change notice,
 * and typed text flows back when editing finishes, as one undo command. The current mode of the
 * element decides whether the box takes typing, and with it the focus, the frame picture, the
 * cursor and the handling of keys.
 */
#include "editor/items/forms/element_input_text_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/element/in_place_undo.h"
#include "editor/items/forms/nine_patch.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/style/style_resources.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/for_command.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/text/typing_undo.h"
#include "model/elements/element_input_text.h"

#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>

namespace {

constexpr int kFrameCorner = 16;
constexpr double kTextInset = 12;
constexpr QSizeF kLeastSize{0, 36};
constexpr int kUnlimitedLength = 9999;
const QString kNormalFrame = QStringLiteral(":/ztcp/style/images/player/elements/inputbox_normal.svg");
const QString kActiveFrame = QStringLiteral(":/ztcp/style/images/player/elements/inputbox_active.svg");

/// The page's look, not the editor's. The size is the element's: the editor's sheet gives every widget its own, which
/// only a widget's sheet overrides.
QString editStyle(int pixels)
{
    return QStringLiteral("QLineEdit {min-height:0px;max-height:9999px;min-width:0px;max-width:9999px;"
                          "background:transparent;border:none;padding:0;color:#333333;font-size:%1px;}\n"
                          "QLineEdit:hover {border:none;background:transparent;color:#333333;}")
        .arg(pixels);
}

// An optional minus, one to five digits, a point and one or two digits.
const QString kDigitsPattern = QStringLiteral("^-?\\d{1,5}\\.\\d{1,2}$");

// The cast is unchecked and relies on this item being made only for elements whose model is an
// ElementInputText, which the factory's lookup by type name provides for.
ztc::ElementInputText& inputModel(Element& element)
{
    return static_cast<ztc::ElementInputText&>(*element.model());
}

const ztc::ElementInputText& inputModel(const Element& element)
{
    return static_cast<const ztc::ElementInputText&>(*element.model());
}

/// The undo of the box's line while it is typed in: the typing that waits to be committed, the step of the text.
class LineTypingUndo : public InPlaceUndo
{
public:
    LineTypingUndo(LineEdit& line, QObject* parent)
        : InPlaceUndo(parent)
        , m_line(line)
    {
        for (auto change : {&QLineEdit::textChanged, &QLineEdit::textEdited})
            connect(&line, change, this, &InPlaceUndo::changed);
        // The end of typing can change the answers of keepsUndo() and keepsRedo() without any
        // change of the text, so it is reported too.
        connect(&line, &QLineEdit::editingFinished, this, &InPlaceUndo::changed);
    }

    bool keepsUndo() const override { return m_line.typingUndo().keepsUndo(); }
    bool keepsRedo() const override { return m_line.typingUndo().keepsRedo(); }
    bool canUndo() const override { return m_line.isUndoAvailable(); }
    bool canRedo() const override { return m_line.isRedoAvailable(); }
    QString stepName() const override { return undo_cmds::ChangeElementTextCommand::stepName(); }
    void undo() override { m_line.undo(); }
    void redo() override { m_line.redo(); }

private:
    LineEdit& m_line;
};

} // namespace

const QString ElementInputTextItem::kType = QStringLiteral("inputText");

// The undo object binds to *m_edit during initialization, so the class has to declare m_edit
// before m_typing.
ElementInputTextItem::ElementInputTextItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_proxy(new QGraphicsProxyWidget(this))
    , m_edit(new LineEdit)
    , m_typing(new LineTypingUndo(*m_edit, this))
{
    // The proxy takes ownership of the line edit and is itself a child of this item, so both are
    // deleted with it.
    m_proxy->setWidget(m_edit);
    m_proxy->setWindowFrameMargins(0, 0, 0, 0);
    m_proxy->setContentsMargins(0, 0, 0, 0);
    m_proxy->setFlag(ItemClipsToShape);
    m_proxy->setFlag(ItemIsFocusable);
    // Together with the zero minimum sizes in the style sheet, this lets the proxy follow a small
    // element instead of stopping at the widget's own minimum.
    m_proxy->setMinimumSize(0, 0);

    QFont font = m_edit->font();
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    m_edit->setFont(font);
    setFontSize(inputModel(*element).GetFontSize());
    m_edit->setCursor(style_resources::cursors::moveCursor());
    setCursor(style_resources::cursors::moveCursor());
    element->setMinimumSize(kLeastSize);
    element->setMaximumSize(Element::kDefaultMaximumSize);
    QObject::connect(m_edit, &QLineEdit::editingFinished, this, &ElementInputTextItem::onEditingFinished);
    // The pattern demands a decimal point, so "12" is an unfinished entry that can be typed, while
    // "12.5" is acceptable. QLineEdit holds back editingFinished while the validator finds the
    // text unfinished.
    if (inputModel(*element).GetDigitalOnly())
        m_edit->setValidator(new QRegExpValidator(QRegExp(kDigitsPattern, Qt::CaseSensitive), m_edit));
}

bool ElementInputTextItem::isEditing() const
{
    // onCurrentModeChanged() tests for the same number, so the two have to change together.
    return element()->currentMode() == 2;
}

// Sets the size in both the font and the sheet, because the sheet wins over the font. Copying the
// current font keeps the smoothing and hinting chosen in the constructor. Sizes below 1 become 1,
// since Qt does not accept a pixel size of 0 or less.
void ElementInputTextItem::setFontSize(int pixels)
{
    QFont font = m_edit->font();
    font.setPixelSize(qMax(1, pixels));
    m_edit->setFont(font);
    m_edit->setStyleSheet(editStyle(font.pixelSize()));
}

void ElementInputTextItem::setMaxLength(int length)
{
    // A negative length stands for no limit of its own: -1 becomes 9999, while 20 stays 20 and 0
    // admits no text.
    m_edit->setMaxLength(length < 0 ? kUnlimitedLength : length);
}

void ElementInputTextItem::updateFromElement()
{
    ElementItem::updateFromElement();
    const ztc::ElementInputText& model = inputModel(*element());
    m_edit->setPlaceholderText(QString::fromStdString(model.GetPlaceholderText()));
    // The limit goes in before the text. If it had grown from 5 to 20, setting the text first
    // would cut it to the old 5 characters.
    setMaxLength(model.GetMaxLength());
    m_edit->setText(QString::fromStdString(model.GetText()));
    setFontSize(model.GetFontSize());
    m_edit->setEnabled(!element()->isLocked());
}

// Copies just the changed value into the line edit, so a new font size, for example, leaves
// unfinished typing alone. Kinds not listed here go to the base class.
void ElementInputTextItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    const ztc::ElementInputText& model = inputModel(*element());
    switch (kind) {
    case element_change::TextContent:
        // setText() also clears the line's own undo history and does not raise editingFinished, so
        // showing the model's text creates no new step.
        m_edit->setText(QString::fromStdString(model.GetText()));
        break;
    case element_change::Locked:
        m_edit->setEnabled(!element()->isLocked());
        break;
    case element_change::InputFontSize:
        setFontSize(model.GetFontSize());
        break;
    case element_change::InputMaxLength:
        setMaxLength(model.GetMaxLength());
        break;
    case element_change::InputPlaceholder:
        m_edit->setPlaceholderText(QString::fromStdString(model.GetPlaceholderText()));
        break;
    default:
        ElementItem::onElementChanged(kind, property, value);
    }
}

// Stores the typed text in the model and pushes the matching undo step. It runs on the line edit's
// signal and also directly when the mode changes, so it has to tolerate repeated calls. Outside a
// page scene there is no stack to push to, and the model stays as it is.
void ElementInputTextItem::onEditingFinished()
{
    auto* pageScene = qobject_cast<PageGraphicsScene*>(scene());
    if (!pageScene)
        return;
    ztc::ElementInputText& model = inputModel(*elementToEdit());
    const QString oldText = QString::fromStdString(model.GetText());
    const QString newText = m_edit->text();
    // The line edit reports every focus loss; only a change makes a step.
    if (oldText == newText)
        return;
    // The step records the text that the line edit already shows; its first redo writes nothing.
    auto* command = new undo_cmds::ChangeElementTextCommand(undo_cmds::forCommand(*element()), oldText, newText, 0, 0);
    model.SetText(newText.toStdString());
    pageScene->pushUndoCommand(command);
}

void ElementInputTextItem::onCurrentModeChanged(int, int current)
{
    if (current == 2) {
        m_edit->setReadOnly(false);
        m_edit->setFocus(Qt::OtherFocusReason);
        // Both focus calls are needed: the scene sends keys to its focus item, the proxy, which
        // passes them on to the focused widget inside.
        m_proxy->setFocus(Qt::OtherFocusReason);
        update();
        return;
    }
    // Called directly because the signal may not come, for instance when a digits-only box holds
    // "12". It also runs before the focus is cleared: a signal raised by clearFocus() then finds
    // equal texts and adds no second step.
    onEditingFinished();
    m_edit->clearFocus();
    m_edit->setReadOnly(true);
    m_proxy->clearFocus();
    // Has to follow setReadOnly(), which gives the line edit a cursor of its own whenever the
    // state changes.
    m_edit->setCursor(style_resources::cursors::moveCursor());
    update();
}

void ElementInputTextItem::onGeometryChanged(const QRectF& now, const QRectF&)
{
    // The inset keeps the text off the frame's sides: a box 200 wide leaves 176 for the line,
    // starting 12 from the left.
    m_proxy->setGeometry(now.adjusted(kTextInset, 0, -kTextInset, 0));
}

const QImage& ElementInputTextItem::frame(bool active)
{
    // Each picture is loaded at its first use and then kept by the item. One that fails to load
    // stays null and is tried again at the next call.
    QImage& picture = active ? m_activeFrame : m_normalFrame;
    if (picture.isNull())
        picture = QImage(active ? kActiveFrame : kNormalFrame);
    return picture;
}

void ElementInputTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Child items are painted after their parent, so the transparent line edit appears on top of
    // this frame.
    drawNinePatch(*painter, rect(), frame(isEditing()), kFrameCorner);
}

bool ElementInputTextItem::isInteractiveArea(const QPointF& point)
{
    // While typing, the whole box counts, including the insets beside the line edit.
    return isEditing() && rect().contains(point);
}

QCursor ElementInputTextItem::interactiveCursor(const QPointF&)
{
    return isEditing() ? QCursor(Qt::IBeamCursor) : cursor();
}

bool ElementInputTextItem::isAcceptable(const QKeyEvent&) const
{
    // The key itself is not looked at: during typing every key is accepted, and otherwise none.
    return isEditing();
}

InPlaceUndo* ElementInputTextItem::inPlaceUndo() const
{
    // Returned in every mode and still owned by the item; callers ask keepsUndo() and keepsRedo()
    // whether it applies at the moment.
    return m_typing;
}
