/*
 * Shows the place, size, opacity, rotation, flip and clipping of the selected elements and writes
 * the user's changes back to them. The constructor decides which rows the selection allows, builds
 * and connects them, then fills them through onValueChanged(). An edit runs from a control's
 * signal to a handler that opens an undo command, writes to each element to edit, notifies, and
 * closes the command. Values that the code itself puts into a slider or number box go in with
 * signals blocked, since the handler would otherwise take them for an edit and make another undo
 * step. Controls of rows left out stay null and are tested before use.
 */
#include "editor/properties/layout/property_layout_widget.h"

#include "base/widgets/slider.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/elements/resize_rules.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/number_box.h"
#include "editor/widgets/text/line_edit.h"
#include "model/properties/property_layout.h"
#include "model/properties/property_text.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The position boxes run from -9999 to 9999. With several elements selected, the lowest value
// doubles as the blank "values differ" state.
constexpr int kPositionLimit = 9999;
// The upper size limit as long as no element sets a lower one, and the range of a size box that
// merely displays a value.
constexpr int kOpenSizeLimit = 9999999;
constexpr int kFullOpacity = 100;
constexpr int kFullTurn = 360;

/// The element's layout record, writable for a writable element.
template <class ElementType>
auto& layoutOf(ElementType* element)
{
    return element->model()->GetLayout();
}

bool isGroup(const Element* element)
{
    return element->isType("group");
}

// Animated pictures don't count, so they don't bring up the flip and clipping rows.
bool isPicture(const Element* element)
{
    return element->isType("image") && !element_util::containsGif(*element);
}

/// Outside an edit of its states, an element with states is shown, and framed on the canvas, by the main element
/// of its current state, which stands at its offset from the element: the position boxes show and place that look.
QPoint shownOffset(const Element* element)
{
    const Page* page = element->page();
    if (!page || page->isEditState() || element->defaultStateName().isEmpty())
        return {};
    const State* state = element->currentState();
    const Element* main = state ? state->mainElement() : nullptr;
    // For an element at (100, 50) whose main element stands at (10, 5) the boxes show 110 and 55.
    // onPositionChanged() takes the same offset off again before it stores a typed value.
    return main ? QPoint(main->localX(), main->localY()) : QPoint();
}

QPoint shownPos(const Element* element)
{
    return element->pos() + shownOffset(element);
}

// The test handed to hasDifferentValues(). X and Y are compared as the boxes show them, with the
// state's offset, so two elements with equal stored positions can still differ; the other values
// are compared as stored. A kind not listed counts as equal.
bool layoutsDiffer(const Element* a, const Element* b, PropertyValueType type)
{
    const ztc::PropertyLayout& first = layoutOf(a);
    const ztc::PropertyLayout& second = layoutOf(b);
    switch (type) {
    case PropertyValueType::X:
        return shownPos(a).x() != shownPos(b).x();
    case PropertyValueType::Y:
        return shownPos(a).y() != shownPos(b).y();
    case PropertyValueType::Width:
        return first.width != second.width;
    case PropertyValueType::Height:
        return first.height != second.height;
    case PropertyValueType::Rotation:
        return first.rotation != second.rotation;
    case PropertyValueType::Opacity:
        return first.alpha != second.alpha;
    default:
        return false;
    }
}

/// The stored form of an angle: 360 stays, others are kept modulo 360 with their sign.
int storedRotation(int angle)
{
    // The remainder in C++ takes the sign of the angle, so -90 stays -90, while -360, the slider's
    // lower end, is stored as 0.
    return angle == kFullTurn ? kFullTurn : angle % kFullTurn;
}

/// Shows a typed value on its slider without running the slider's handler, whose own step would stand beside the
/// typed value's as a second step that undoes nothing visible.
void moveSliderQuietly(ztcb::Slider& slider, int value)
{
    const QSignalBlocker quiet(slider);
    slider.setValue(value);
}

} // namespace

// The order matters: setupUi() reads the flags set by decideRows(), connectControls() needs the
// finished controls, and the first fill comes last. The fill ignores its argument, so -1 stands
// for no particular change.
PropertyLayoutWidget::PropertyLayoutWidget(Courseware* courseware, ztc::Property& property,
                                           const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyLayoutWidget"));
    decideRows();
    setupUi();
    connectControls();
    onValueChanged(-1);
}

// The cast is unchecked, so this panel may be created just for a layout property.
const ztc::PropertyLayout& PropertyLayoutWidget::layout() const
{
    return static_cast<const ztc::PropertyLayout&>(property());
}

// One element can settle a row for the whole selection. A group with locked children turns off all
// four optional rows and ends the search, whatever came before it. A single element that can't
// rotate removes the rotation row, and a single picture is enough to bring up flip and clipping.
void PropertyLayoutWidget::decideRows()
{
    for (const Element* element : elements()) {
        if (isGroup(element) && element->isChildLocked()) {
            m_opacityRow = m_rotationRow = m_flipRow = m_clipRow = false;
            return;
        }
        if (!element->isRotatable())
            m_rotationRow = false;
        if (element->isKeepAlpha()) {
            m_opacityRow = false;
            // An element that keeps its alpha is skipped here, so it doesn't bring up the flip and
            // clipping rows even if it is a picture.
            continue;
        }
        if (isPicture(element))
            m_flipRow = m_clipRow = true;
    }
}

QHBoxLayout* PropertyLayoutWidget::addRow(QVBoxLayout* column, const char* labelName, const QString& label)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QLatin1String(labelName));
    row->addWidget(caption);
    column->addLayout(row);
    return row;
}

QSpinBox* PropertyLayoutWidget::addNumberBox(QHBoxLayout* row, const char* name, const char* innerName,
                                             const QString& inner)
{
    auto* box = new NumberBox(this);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A spin box shows its special text in place of its minimum, which is how showDifferences()
    // blanks it. The text is a space because Qt takes an empty one to mean that there is no
    // special text.
    if (elements().size() >= 2)
        box->setSpecialValueText(QStringLiteral(" "));
    auto* label = new QLabel(inner, box);
    label->setObjectName(QLatin1String(innerName));
    // The caption lies over the box's text: a click on it goes to the text beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setGeometry(8, 0, 12, box->sizeHint().height());
    row->addWidget(box);
    return box;
}

void PropertyLayoutWidget::setupUi()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->setContentsMargins(10, 0, 10, 0);

    QHBoxLayout* position = addRow(column, "label_pos", tr("position"));
    m_x = addNumberBox(position, "x_", "label_x", QStringLiteral("X"));
    m_y = addNumberBox(position, "y_", "label_y", QStringLiteral("Y"));
    // The size boxes get no range here: theirs depends on the selection and is set at each refresh
    // by refreshSize().
    for (QSpinBox* box : {m_x, m_y})
        box->setRange(-kPositionLimit, kPositionLimit);
    position->addStretch(1);

    QHBoxLayout* size = addRow(column, "label_size", tr("size"));
    m_width = addNumberBox(size, "width_", "label_w", tr("W"));
    m_height = addNumberBox(size, "height_", "label_h", tr("H"));
    size->addStretch(1);

    auto addNumberField = [this](QHBoxLayout* row, const char* name, const char* unitName, const QString& unit) {
        auto* field = new QHBoxLayout;
        field->setSpacing(5);
        auto* edit = new LineEdit(this);
        edit->setObjectName(QLatin1String(name));
        field->addWidget(edit);
        auto* label = new QLabel(unit, this);
        label->setObjectName(QLatin1String(unitName));
        field->addWidget(label);
        row->addLayout(field);
        return edit;
    };

    if (m_opacityRow) {
        QHBoxLayout* row = addRow(column, "label_opacity", tr("opacity"));
        m_opacity = new ztcb::Slider(this);
        m_opacity->setObjectName(QStringLiteral("opacity_"));
        m_opacity->setOrientation(Qt::Horizontal);
        m_opacity->setRange(0, kFullOpacity);
        row->addWidget(m_opacity, 1);
        m_opacityNumber = addNumberField(row, "num_opacity", "label_percent", QStringLiteral("%"));
        // A line edit with a validator emits editingFinished for acceptable text, so the handler
        // gets a number from 0 to 100.
        m_opacityNumber->setValidator(new QIntValidator(0, kFullOpacity, m_opacityNumber));
        m_opacityNumber->setMaxLength(3);
        m_opacityNumber->setInputMethodHints(Qt::ImhNone);
    }
    if (m_rotationRow) {
        QHBoxLayout* row = addRow(column, "label_rotate", tr("rotation"));
        m_rotation = new ztcb::Slider(this);
        m_rotation->setObjectName(QStringLiteral("rotation_"));
        m_rotation->setOrientation(Qt::Horizontal);
        m_rotation->setRange(-kFullTurn, kFullTurn);
        m_rotation->setValue(0);
        m_rotation->setTickPosition(QSlider::NoTicks);
        row->addWidget(m_rotation, 1);
        m_degree = addNumberField(row, "num_degree", "label_degree", tr("degree"));
        // Accepts an optional sign and 0 to 360 without leading zeros: one digit, 10 to 99, 100 to
        // 299, 300 to 359, or 360 itself. So "-45" passes, "045" and "361" don't.
        m_degree->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[+-]?(\\d|[1-9]\\d|[1-2]\\d{2}|3[0-5]\\d|360)")), m_degree));
    }
    if (m_flipRow) {
        QHBoxLayout* row = addRow(column, "label_flip", tr("flip"));
        m_flipHorizontal = new QPushButton(this);
        m_flipHorizontal->setObjectName(QStringLiteral("flip_horizontal"));
        m_flipHorizontal->setToolTip(tr("flip horizontal"));
        m_flipVertical = new QPushButton(this);
        m_flipVertical->setObjectName(QStringLiteral("flip_vertical"));
        m_flipVertical->setToolTip(tr("flip vertical"));
        row->addWidget(m_flipHorizontal);
        row->addWidget(m_flipVertical);
        row->addStretch(1);
    }
    if (m_clipRow) {
        QHBoxLayout* row = addRow(column, "label_clipping", tr("clipping"));
        m_clipGroup = new QButtonGroup(this);
        const struct
        {
            const char* name;
            QString toolTip;
        } buttons[] = {
            {"btn_rect", tr("rectangle clipping")},
            {"btn_round_rect", tr("round rectangle clipping")},
            {"btn_ellipse", tr("ellipse clipping")},
        };
        // Button ids count from 0 and clip shapes from 1, so ids 0, 1 and 2 stand for shapes 1, 2
        // and 3. The click handler adds the one and the check below takes it off.
        int id = 0;
        for (const auto& button : buttons) {
            auto* clip = new QPushButton(this);
            clip->setObjectName(QLatin1String(button.name));
            clip->setToolTip(button.toolTip);
            clip->setCheckable(true);
            m_clipGroup->addButton(clip, id++);
            row->addWidget(clip);
        }
        row->addStretch(1);
        // Just a single selected picture has its present shape checked. A shape without a button,
        // such as 0, finds none in the group and leaves all three unchecked.
        if (elements().size() == 1) {
            if (const auto* picture = dynamic_cast<const ImageElement*>(elements().first());
                picture && isPicture(picture) && m_clipGroup->button(picture->clippingShape() - 1)) {
                const QSignalBlocker blocker(m_clipGroup);
                m_clipGroup->button(picture->clippingShape() - 1)->setChecked(true);
            }
        }
    }
}

void PropertyLayoutWidget::connectControls()
{
    connect(m_x, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { onPositionChanged(Axis::X, v); });
    connect(m_y, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { onPositionChanged(Axis::Y, v); });
    connect(m_width, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { onSizeChanged(Side::Width, v); });
    connect(m_height, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { onSizeChanged(Side::Height, v); });
    if (m_opacity) {
        connect(m_opacity, &QSlider::valueChanged, this, &PropertyLayoutWidget::onOpacitySliderChanged);
        // Qt emits textEdited for the user's typing but not for setText(), so a refresh of the
        // field doesn't raise the flag.
        connect(m_opacityNumber, &QLineEdit::textEdited, this, [this] { m_opacityEdited = true; });
        connect(m_opacityNumber, &QLineEdit::editingFinished, this, &PropertyLayoutWidget::onOpacityEditingFinished);
    }
    if (m_rotation) {
        connect(m_rotation, &QSlider::valueChanged, this, &PropertyLayoutWidget::onRotationSliderChanged);
        connect(m_degree, &QLineEdit::textEdited, this, [this] { m_degreeEdited = true; });
        connect(m_degree, &QLineEdit::editingFinished, this, &PropertyLayoutWidget::onRotationEditingFinished);
    }
    // The two flip buttons are created together, so testing one covers both.
    if (m_flipHorizontal) {
        connect(m_flipHorizontal, &QPushButton::clicked, this, [this] { onFlip(true); });
        connect(m_flipVertical, &QPushButton::clicked, this, [this] { onFlip(false); });
    }
    if (m_clipGroup) {
        connect(m_clipGroup, &QButtonGroup::idClicked, this,
                [this](int id) { setClip(static_cast<ztc::ClipShape>(id + 1)); });
    }
}

// The size that suits every selected element: the largest minimum in each direction. Minimums of
// 20 x 10 and 15 x 30 give 20 x 30.
QSizeF PropertyLayoutWidget::elementsMinimumSize() const
{
    QSizeF minimum(0, 0);
    for (const Element* element : elements())
        minimum = minimum.expandedTo(element->minimumSize());
    return minimum;
}

// The counterpart for the upper end: the smallest maximum in each direction, starting from the
// open limit, which is also the answer for an empty selection.
QSizeF PropertyLayoutWidget::elementsMaximumSize() const
{
    QSizeF maximum(kOpenSizeLimit, kOpenSizeLimit);
    for (const Element* element : elements())
        maximum = maximum.boundedTo(element->maximumSize());
    return maximum;
}

// Refreshes every control whatever changed, so the argument goes unused. The plain values of the
// property and the first element go in first and showDifferences() runs last, because it blanks
// the boxes on which the elements disagree.
void PropertyLayoutWidget::onValueChanged(int)
{
    // An earlier refresh may have disabled the panel for a group with locked children, so each
    // refresh starts from enabled.
    setEnabled(true);
    const QSizeF minimum = elementsMinimumSize();
    const QSizeF maximum = elementsMaximumSize();
    bool widthEditable = true;
    bool heightEditable = true;
    for (const Element* element : elements()) {
        if (isGroup(element) && element->isChildLocked()) {
            setEnabled(false);
            break;
        }
        widthEditable = widthEditable && element->isHorizontallyResizable();
        heightEditable = heightEditable && element->isVerticallyResizable();
    }
    const ztc::PropertyLayout& record = layout();
    const QPoint shown = elements().isEmpty() ? QPoint(record.x, record.y) : shownPos(elements().first());
    for (auto [box, value] : {std::pair{m_x, shown.x()}, std::pair{m_y, shown.y()}}) {
        // Without the block, showing a position would run onPositionChanged() and write the first
        // element's place to the whole selection.
        const QSignalBlocker blocker(box);
        box->setValue(value);
    }
    refreshSize(m_width, minimum.width(), maximum.width(), record.width, widthEditable);
    refreshSize(m_height, minimum.height(), maximum.height(), record.height, heightEditable);

    if (m_rotation) {
        const QSignalBlocker blocker(m_rotation);
        m_rotation->setValue(record.rotation);
        m_degree->setText(QString::number(record.rotation));
        m_degreeEdited = false;
    }
    if (m_opacity && !elements().isEmpty()) {
        const QSignalBlocker blocker(m_opacity);
        if (hasDifferentValues(PropertyValueType::Opacity, &layoutsDiffer)) {
            m_opacityNumber->clear();
            // With mixed opacities the slider can't be blank like the number, so it rests at 100.
            m_opacity->setValue(kFullOpacity);
        } else {
            const Element* first = elements().first();
            int opacity = record.alpha;
            // writeOpacity() gives a group's opacity to its children and leaves the group's own
            // alpha alone, so the first child is asked here; a group without children shows 100.
            if (isGroup(first))
                opacity = first->childCount() > 0 ? first->childAt(0)->alpha() : kFullOpacity;
            m_opacity->setValue(opacity);
            m_opacityNumber->setText(QString::number(opacity));
        }
        // The text is now the code's own, so the focus leaving the field must not write it back.
        m_opacityEdited = false;
    }
    if (elements().size() >= 2)
        showDifferences();
}

// Opens the box for editing when the value lies within proper limits. Otherwise the box gets the
// widest range and is disabled, so that it can show the true value: with a minimum of 50 and a
// width of 30, a range from 50 would turn the 30 into 50. A minimum equal to the maximum, a fixed
// size, also disables it.
void PropertyLayoutWidget::refreshSize(QSpinBox* box, double minimum, double maximum, int value, bool enabled)
{
    const QSignalBlocker blocker(box);
    if (minimum < maximum && minimum <= value && value <= maximum) {
        box->setRange(static_cast<int>(minimum), static_cast<int>(maximum));
        box->setEnabled(enabled);
    } else {
        box->setRange(0, kOpenSizeLimit);
        box->setEnabled(false);
    }
    // Comes after the range, since a spin box forces a new value into the range it has at that
    // moment.
    box->setValue(value);
}

// Blanks what the selected elements disagree on. The boxes go to their minimum, which shows as the
// special text set in addNumberBox(), with signals blocked so that the minimum isn't written to
// the elements.
void PropertyLayoutWidget::showDifferences()
{
    const std::pair<QSpinBox*, PropertyValueType> boxes[] = {
        {m_x, PropertyValueType::X},
        {m_y, PropertyValueType::Y},
        {m_width, PropertyValueType::Width},
        {m_height, PropertyValueType::Height},
    };
    for (auto [box, type] : boxes) {
        if (hasDifferentValues(type, &layoutsDiffer)) {
            const QSignalBlocker blocker(box);
            box->setValue(box->minimum());
        }
    }
    if (m_degree && hasDifferentValues(PropertyValueType::Rotation, &layoutsDiffer))
        m_degree->clear();
    if (m_opacityNumber && hasDifferentValues(PropertyValueType::Opacity, &layoutsDiffer))
        m_opacityNumber->clear();
}

void PropertyLayoutWidget::onPositionChanged(Axis axis, int value)
{
    QSpinBox* box = axis == Axis::X ? m_x : m_y;
    // The blank state sits at -9999, so a step up arrives as -9998. Setting 0 runs this handler
    // again with that value, and that inner call does the writing and makes the step; this one has
    // to stop.
    if (elements().size() >= 2 && value == box->minimum() + 1) {
        // One step up from the blank "values differ" state.
        box->setValue(0);
        return;
    }
    const int kind = axis == Axis::X ? element_change::X : element_change::Y;
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        // Read for each element, since each may show a different state: for a typed 110, an
        // element with an offset of 10 stores 100 and one without stores 110.
        const QPoint offset = shownOffset(element);
        if (axis == Axis::X)
            layoutOf(element).x = value - offset.x();
        else
            layoutOf(element).y = value - offset.y();
        notify(element, kind);
    }
    endUndoCommand(command, kind);
}

// A group may not shrink to the minimum of a direct child or below it: with a child minimum of 20,
// a width of 20 is refused and 21 accepted. Elements that aren't groups aren't checked here, as
// refreshSize() has put their limits into the box's range.
bool PropertyLayoutWidget::acceptsSize(Side side, int value) const
{
    for (const Element* element : elements()) {
        if (!isGroup(element))
            continue;
        for (const Element* child : element->children()) {
            const QSizeF minimum = child->minimumSize();
            if (value <= (side == Side::Width ? minimum.width() : minimum.height()))
                return false;
        }
    }
    return true;
}

void PropertyLayoutWidget::onSizeChanged(Side side, int value)
{
    QSpinBox* box = side == Side::Width ? m_width : m_height;
    QSpinBox* other = side == Side::Width ? m_height : m_width;
    if (!acceptsSize(side, value)) {
        // A refused size goes back to the stored one, quietly, or the old value would come in as a
        // new edit.
        const QSignalBlocker blocker(box);
        box->setValue(side == Side::Width ? layout().width : layout().height);
        return;
    }
    int kind = side == Side::Width ? element_change::Width : element_change::Height;
    // A box that follows its text in both directions would undo a typed width at once: the rule goes into the step.
    std::unique_ptr<QUndoCommand> rule;
    // Built before the loop below writes the new width. It applies to widths alone; in the other
    // cases the rule stays null and the step is closed in the usual way.
    if (side == Side::Width && !elements().isEmpty() && elements().first()->page())
        rule = undo_cmds::keepResizedWidth(*elements().first()->page(), elementsToEdit(), this);
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        ztc::PropertyLayout& record = layoutOf(element);
        (side == Side::Width ? record.width : record.height) = value;
        // The other side follows the ratio of width to height and loses its fraction: at a ratio
        // of 1.5, a typed width of 100 gives a height of 66 and a typed height of 100 a width of
        // 150. Both sides have then changed, so the kind becomes Size. A ratio of zero or less is
        // left out, which also avoids dividing by zero.
        if (element->isSameRatio() && element->aspectRatio() > 0) {
            const int derived = side == Side::Width ? static_cast<int>(value / element->aspectRatio())
                                                    : static_cast<int>(element->aspectRatio() * value);
            (side == Side::Width ? record.height : record.width) = derived;
            // The derived value goes into the other box quietly; its own handler would derive this
            // side again and start a second step in the middle of this one.
            const QSignalBlocker blocker(other);
            other->setValue(derived);
            kind = element_change::Size;
        }
        notify(element, kind);
    }
    if (!rule) {
        endUndoCommand(command, kind);
        return;
    }
    // The rule and the resize leave as one step, the rule first, so a single undo covers both. The
    // command gets its changed layouts here, because this path doesn't go through
    // endUndoCommand(), and the vector takes over ownership of it. If there is no command, the
    // rule goes alone.
    std::vector<std::unique_ptr<QUndoCommand>> steps;
    steps.push_back(std::move(rule));
    if (command) {
        command->setChange(elementProperties(), kind);
        steps.emplace_back(command);
    }
    undo_stack::yield(this, &PropertyWidget::undoCommandYielded,
                      new undo_cmds::DoneStepsCommand(undo_cmds::propertyStepName(kind), std::move(steps)));
}

// Writes without opening a step, so its callers put it between beginUndoCommand() and
// endUndoCommand(). For a group the value goes to each child, with a notification of its own, and
// then the group is notified as well.
void PropertyLayoutWidget::writeOpacity(int value)
{
    for (Element* element : elementsToEdit()) {
        if (isGroup(element)) {
            for (Element* child : element->children()) {
                child->setAlpha(value);
                child->notifyChanged(element_change::Opacity, ztc::PropertyType::Layout, this);
            }
        } else {
            element->setAlpha(value);
        }
        notify(element, element_change::Opacity);
    }
}

void PropertyLayoutWidget::onOpacitySliderChanged(int value)
{
    auto* command = beginUndoCommand();
    writeOpacity(value);
    // setText() doesn't emit textEdited, so the number follows the slider without counting as
    // typed.
    m_opacityNumber->setText(QString::number(value));
    m_opacityEdited = false;
    endUndoCommand(command, element_change::Opacity);
}

// A typed opacity or angle leaves its box with the focus, as a typed place or size does: the keys typed next, Ctrl+A
// among them, are the box's, and never reach the canvas unseen, where Ctrl+A chooses every element for the next Delete.
void PropertyLayoutWidget::onOpacityEditingFinished()
{
    // Focus leaves the box also after nothing was typed, and the box may be blank for mixed values.
    if (!m_opacityEdited || m_opacityNumber->text().isEmpty())
        return;
    // Return and a later loss of focus both end the editing, so the flag is lowered at once and
    // the second signal finds nothing to do.
    m_opacityEdited = false;
    const int value = m_opacityNumber->text().toInt();
    if (value == m_opacity->value())
        return;
    auto* command = beginUndoCommand();
    moveSliderQuietly(*m_opacity, value);
    writeOpacity(value);
    endUndoCommand(command, element_change::Opacity);
}

void PropertyLayoutWidget::onRotationSliderChanged(int value)
{
    auto* command = beginUndoCommand();
    const int stored = storedRotation(value);
    for (Element* element : elementsToEdit()) {
        // Read before the write below, because the local angle is moved by the difference between
        // the new and the old angle. A child at 50 with a local angle of 20 that is turned to 80
        // gets 80 + 20 - 50 = 50.
        const int old = element->rotation();
        layoutOf(element).rotation = stored;
        if (element->parent())
            element->setLocalRotation(value + element->localRotation() - old);
        notify(element, element_change::Rotation);
    }
    // Shows the slider's own value, not the stored one: at the lower end the field reads -360
    // while 0 is stored.
    m_degree->setText(QString::number(value));
    m_degreeEdited = false;
    endUndoCommand(command, element_change::Rotation);
}

void PropertyLayoutWidget::onRotationEditingFinished()
{
    // As with the opacity, a field that was not typed into, or is blank for mixed angles, writes
    // nothing.
    if (!m_degreeEdited || m_degree->text().isEmpty())
        return;
    m_degreeEdited = false;
    // A typed 360 becomes 0 here, while the slider's upper end is stored as 360; a negative angle
    // keeps its sign.
    const int value = m_degree->text().toInt() % kFullTurn;
    if (value == m_rotation->value())
        return;
    auto* command = beginUndoCommand();
    moveSliderQuietly(*m_rotation, value);
    for (Element* element : elementsToEdit()) {
        layoutOf(element).rotation = value;
        if (element->parent())
            element->setLocalRotation(element->localRotation());
        notify(element, element_change::Rotation);
    }
    endUndoCommand(command, element_change::Rotation);
}

// Each element is switched from its own present state, so elements that were flipped differently
// stay different. The mirrored angle from setFlipRotation() is written before the command is
// closed and so belongs to the same step.
void PropertyLayoutWidget::onFlip(bool horizontal)
{
    auto* command = beginUndoCommand();
    const int kind = horizontal ? element_change::HorizontalFlip : element_change::VerticalFlip;
    for (Element* element : elementsToEdit()) {
        if (horizontal)
            element->setHorizontalFlip(!element->isHorizontalFlip());
        else
            element->setVerticalFlip(!element->isVerticalFlip());
        notify(element, kind);
        setFlipRotation(element);
    }
    endUndoCommand(command, kind);
}

// Mirroring a picture also reverses the direction of its turn, so the angle becomes its opposite
// within a full turn: 30 gives 330, -30 gives 390 % 360 = 30, and 360 gives 0. An angle of 0 has
// nothing to mirror and causes no second notification.
void PropertyLayoutWidget::setFlipRotation(Element* element)
{
    const int rotation = layoutOf(element).rotation;
    if (rotation == 0)
        return;
    const int mirrored = (kFullTurn - rotation) % kFullTurn;
    layoutOf(element).rotation = mirrored;
    // The rotation row is missing when a selected element can't rotate. The slider is moved
    // quietly, as its handler would open a step inside the flip's own.
    if (m_rotation) {
        const QSignalBlocker blocker(m_rotation);
        m_rotation->setValue(mirrored);
        m_degree->setText(QString::number(mirrored));
    }
    notify(element, element_change::Rotation);
}

// Works on a single picture and does nothing for a larger selection or another type. It opens no
// undo command itself: it sets the shape on the element and then announces it through
// clipRequested, as a number counted from 1.
void PropertyLayoutWidget::setClip(ztc::ClipShape shape)
{
    if (elements().size() != 1)
        return;
    auto* picture = dynamic_cast<ImageElement*>(elementsToEdit().first());
    if (!picture || !picture->isType("image"))
        return;
    picture->setClipShape(static_cast<int>(shape));
    emit clipRequested(static_cast<int>(shape));
}
