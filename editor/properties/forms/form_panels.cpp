/*
 * Provides the property panels for wordpads, summaries, web widgets and input boxes. Each one
 * writes its controls' values into the records of the elements to edit that have the matching type
 * or record, and notifies each changed element; all but the wordpad panel also show the current
 * value through onValueChanged. They differ in how they treat undo: the wordpad panel brackets all
 * elements in one command, the web widget and input panels yield a command for each element, and
 * the summary panel makes none. Showing a value must not count as an edit, and each panel that
 * shows one has its own way of ensuring that.
 */
#include "editor/properties/forms/form_panels.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/outside_undo.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/properties/panel_util.h"
#include "editor/properties/picture_choice.h"
#include "editor/services/util/images.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/number_box.h"
#include "editor/widgets/text/line_edit.h"
#include "model/properties/property_input_text.h"
#include "model/properties/property_summary_control.h"
#include "model/properties/property_widget.h"
#include "model/properties/property_wordpad.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kMaximumInputFontSize = 100;

} // namespace

using panel_util::recordOf;
using panel_util::showChecked;

// Wordpad

PropertyWordpadWidget::PropertyWordpadWidget(Courseware* courseware, ztc::Property& property,
                                             const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyWordpadWidget"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);
    auto* label = new QLabel(tr("Background"), this);
    label->setObjectName(QStringLiteral("background_label"));
    auto* select = new QPushButton(tr("Select..."), this);
    select->setObjectName(QStringLiteral("select"));
    select->setFlat(true);
    auto* clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("clear"));
    clear->setFlat(true);
    row->addWidget(label);
    row->addWidget(select);
    row->addWidget(clear);
    row->addStretch(1);
    connect(select, &QPushButton::clicked, this, &PropertyWordpadWidget::setWordpadBackground);
    // Clearing takes the same path as choosing a picture, so it too is an undoable command.
    connect(clear, &QPushButton::clicked, this, [this] { setResource({}); });
}

void PropertyWordpadWidget::setWordpadBackground()
{
    const QString file = picture_choice::choose(tr("Select Background Image"));
    if (!file.isEmpty())
        setBackgroundPicture(file);
}

// The steps run from check to storage to use: size, decoding, compression, adding the resource,
// and only then the wordpads. Each failure returns before setResource, so a refused file leaves no
// undo command and no changed element.
void PropertyWordpadWidget::setBackgroundPicture(const QString& file)
{
    if (picture_choice::refuseLarge(file) || !courseware())
        return;
    const QString title = tr("Select Background Image");
    // Compression hands small files back as they are, pictures or not, so the file is read as a picture first.
    if (QImageReader(file).read().isNull()) {
        picture_choice::warnUnsupported(title);
        return;
    }
    QString compressed;
    if (!util::compressImage(file, compressed))
        compressed = file; // A picture that compression cannot make smaller is still a picture.
    // Stored for the picture step below to refer to.
    const Resource resource =
        undo_cmds::outsideUndo(*courseware()->resourceManager()).add(compressed, ztc::ResourceLocation::Local);
    if (!resource) {
        picture_choice::warnNotAdded(title);
        return;
    }
    setResource(resource.id().toStdString());
}

void PropertyWordpadWidget::setResource(const std::string& id)
{
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        if (!element->isType("wordpad"))
            continue;
        // Each element of type wordpad must carry this record, as the pointer is used directly.
        // Other elements in the selection have already been skipped.
        recordOf<ztc::PropertyWordpad>(element)->res = id;
        notify(element, element_change::WordpadBackground);
    }
    endUndoCommand(command, element_change::WordpadBackground);
    emit editingFinished();
}

// Summary

PropertySummaryControlWidget::PropertySummaryControlWidget(Courseware* courseware, ztc::Property& property,
                                                           const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertySummaryControlWidget"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(10, 0, 10, 0);
    m_accuracy = new QCheckBox(tr("show accuracy"), this);
    m_accuracy->setObjectName(QStringLiteral("checkbox_accuracy"));
    column->addWidget(m_accuracy);
    // Comes before the connection below, so that filling in the stored value does not run the
    // handler and change the summaries.
    onValueChanged(-1);
    // The box makes no undo step and ends no edit: it changes the summaries at once (which write their groups as they
    // are told) and marks the change outside the stack, so that no undo of an earlier step makes the document look
    // saved.
    connect(m_accuracy, &QCheckBox::stateChanged, this, [this](int state) {
        const bool visible = state != Qt::Unchecked;
        bool changed = false;
        for (Element* element : this->elementsToEdit()) {
            auto* summary = recordOf<ztc::PropertySummaryControl>(element);
            // A summary told again would move its parts once more.
            if (!summary || summary->accuracyVisible == visible)
                continue;
            summary->accuracyVisible = visible;
            notify(element, element_change::AccuracyVisible);
            changed = true;
        }
        // The document is marked only if some summary really differed: with two selected and one
        // already showing its accuracy, ticking the box notifies the other alone and marks the
        // document once. The constructor's parameter hides the method of the same name, hence the
        // explicit this.
        if (changed && this->courseware())
            undo_cmds::outsideUndo(*this->courseware()).markChangedOutsideUndo();
    });
}

// Reads the one record this panel was made for, not the whole selection, so summaries with
// differing values show that record's value. The cast requires the property to be of this class.
void PropertySummaryControlWidget::onValueChanged(int)
{
    showChecked(m_accuracy, static_cast<const ztc::PropertySummaryControl&>(property()).accuracyVisible);
}

// Web widget

PropertyWidgetWidget::PropertyWidgetWidget(Courseware* courseware, ztc::Property& property,
                                           const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyWidgetWidget"));
    setupUi();
    onValueChanged(-1);
}

void PropertyWidgetWidget::setupUi()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 0);
    column->setSpacing(10);
    m_pause = new QCheckBox(tr("pause on display"), this);
    m_pause->setObjectName(QStringLiteral("pause_on_display"));
    column->addWidget(m_pause);
    // The clicked signal comes from user action and not from setting the box in code, so
    // onValueChanged can update the box without starting an edit.
    connect(m_pause, &QCheckBox::clicked, this,
            [this](bool checked) { changePropertyValue(element_change::PauseOnDisplay, checked); });
}

void PropertyWidgetWidget::onValueChanged(int)
{
    showChecked(m_pause, static_cast<const ztc::PropertyWidget&>(property()).pauseOnDisplay);
}

// Turns the change kind into the field it stands for, so one loop serves three flags. The box of
// this panel sends only PauseOnDisplay. An unknown kind returns before a command is made.
void PropertyWidgetWidget::changePropertyValue(int changeKind, bool value)
{
    bool ztc::PropertyWidget::*field = nullptr;
    switch (changeKind) {
    case element_change::PauseOnDisplay:
        field = &ztc::PropertyWidget::pauseOnDisplay;
        break;
    case element_change::HidePip:
        field = &ztc::PropertyWidget::hidePipViewOnDisplay;
        break;
    case element_change::HideHud:
        field = &ztc::PropertyWidget::hideHud;
        break;
    default:
        return;
    }
    for (Element* element : elementsToEdit()) {
        if (!element->isType("widget"))
            continue;
        // One step for each widget, as each names only itself.
        auto* command = new undo_cmds::ChangeElementsPropertiesCommand(
            *element->page(), {element}, {element->model()->GetPropertyByType(ztc::PropertyType::Widget)},
            ztc::PropertyType::Widget);
        // The order matters: the command is built while the record still holds the old value, then
        // the field is written and announced, and setChange gets the changed record. The command
        // is not touched after it is yielded. Three selected widgets thus give three commands and
        // three editingFinished signals, even if a value was already set.
        recordOf<ztc::PropertyWidget>(element)->*field = value;
        notify(element, changeKind);
        command->setChange({element->model()->GetPropertyByType(ztc::PropertyType::Widget)}, changeKind);
        undo_stack::yield(this, &PropertyWidgetWidget::undoCommandYielded, command);
        emit editingFinished();
    }
}

// Input box

PropertyInputWidget::PropertyInputWidget(Courseware* courseware, ztc::Property& property,
                                         const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyInputWidget"));
    setupUi();
}

void PropertyInputWidget::setupUi()
{
    // Labels and fields in two columns, so that the fields start in one line.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    int rows = 0;
    // Counts the rows itself through the captured reference, so fields appear in the order of the
    // calls and a new one needs no row number.
    auto addRow = [this, grid, &rows](const QString& label, QWidget* field, Qt::Alignment alignment) {
        const int row = rows++;
        auto* caption = new QLabel(label, this);
        caption->setObjectName(QStringLiteral("input_label"));
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1, alignment);
    };
    m_fontSize = new NumberBox(this);
    m_fontSize->setObjectName(QStringLiteral("spinbox_fontSize"));
    m_fontSize->setRange(0, kMaximumInputFontSize);
    m_fontSize->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The unit is a child of the number box and lies on top of it at a fixed place, from x 60 to
    // 80, so it takes no column in the grid.
    auto* unit = new QLabel(QStringLiteral("px"), m_fontSize);
    unit->setObjectName(QStringLiteral("label_pt"));
    unit->setGeometry(60, 3, 20, 20);
    addRow(tr("Font size"), m_fontSize, Qt::AlignLeft);
    m_limit = new LineEdit(this);
    m_limit->setObjectName(QStringLiteral("word_limit"));
    m_limit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Accepts one to three digits, which keeps a typed limit between 0 and 999.
    m_limit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{1,3}$")), m_limit));
    // An empty field stands for a value; the grey words say which.
    m_limit->setPlaceholderText(tr("No limit"));
    addRow(tr("Word Limit"), m_limit, {});
    m_placeholder = new LineEdit(this);
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_placeholder->setPlaceholderText(tr("None"));
    addRow(tr("Placeholder Text"), m_placeholder, {});

    // The size is written as soon as the box reports a new value, whereas the two text fields
    // below wait until editing ends.
    connect(m_fontSize, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int value) { changeProteryValue(element_change::InputFontSize, value); });
    // textEdited is sent for the user's typing but not for setText, so filling the fields in
    // onValueChanged never raises these flags.
    connect(m_limit, &QLineEdit::textEdited, this, [this] { m_limitEdited = true; });
    connect(m_placeholder, &QLineEdit::textEdited, this, [this] { m_placeholderEdited = true; });
    // The fields report the end of editing at every focus loss; only a text the user typed is written.
    connect(m_limit, &QLineEdit::editingFinished, this, [this] {
        // Reading the flag also lowers it, so leaving the field a second time without typing
        // writes nothing.
        if (!std::exchange(m_limitEdited, false))
            return;
        changeProteryValue(element_change::InputMaxLength,
                           m_limit->text().isEmpty() ? QStringLiteral("-1") : m_limit->text());
    });
    connect(m_placeholder, &QLineEdit::editingFinished, this, [this] {
        if (std::exchange(m_placeholderEdited, false))
            changeProteryValue(element_change::InputPlaceholder, m_placeholder->text());
    });
    // May run after the connections, unlike in the panels above, because onValueChanged blocks the
    // number box and setText raises neither of the edited flags.
    onValueChanged(-1);
}

void PropertyInputWidget::onValueChanged(int)
{
    const auto& input = static_cast<const ztc::PropertyInputText&>(property());
    {
        // Without the blocker, showing a value would write it. With sizes 12 and 20 selected,
        // displaying 12 would report a change and set the second element to 12 as well. A stored
        // size above the maximum of 100 is shown as 100 but stays as it is in the record.
        const QSignalBlocker blocker(m_fontSize);
        m_fontSize->setValue(input.fontSize);
    }
    // A negative limit is shown as an empty field, where the placeholder text appears; 0 is shown
    // as a digit.
    m_limit->setText(input.maxLength < 0 ? QString() : QString::number(input.maxLength));
    m_placeholder->setText(QString::fromStdString(input.placeholderText));
    // The texts now come from the record, so typing that was not yet finished has been replaced
    // and must not be written later.
    m_limitEdited = m_placeholderEdited = false;
}

// Compares before it records, element by element. With font sizes 16 and 20 and a new value of 20,
// the first element gets a command and the second is left alone, without a notification or an undo
// entry.
void PropertyInputWidget::changeProteryValue(int changeKind, const QVariant& value)
{
    for (Element* element : elementsToEdit()) {
        if (!element->isType("inputText"))
            continue;
        ztc::PropertyInputText& input = *recordOf<ztc::PropertyInputText>(element);
        auto* command = new undo_cmds::ChangeElementsPropertiesCommand(*element->page(), {element}, {&input},
                                                                       ztc::PropertyType::InputText);
        bool changed = false;
        // Generic because the fields are of different types, numbers and a string. It notes the
        // difference before overwriting the field; afterwards the two would be equal.
        auto set = [&changed](auto& field, const auto& wanted) {
            changed = field != wanted;
            field = wanted;
        };
        switch (changeKind) {
        case element_change::InputFontSize:
            set(input.fontSize, value.toInt());
            break;
        case element_change::InputMaxLength:
            set(input.maxLength, value.toInt());
            break;
        case element_change::InputPlaceholder:
            set(input.placeholderText, value.toString().toStdString());
            break;
        // An unknown kind leaves the changed flag false, so its command is dropped below like that
        // of an equal value.
        default:
            break;
        }
        if (!changed) {
            // The command has not been yielded yet and still belongs to this method, so it has to
            // be deleted here.
            delete command;
            continue;
        }
        notify(element, changeKind);
        command->setChange({&input}, changeKind);
        undo_stack::yield(this, &PropertyInputWidget::undoCommandYielded, command);
        emit editingFinished();
    }
}
