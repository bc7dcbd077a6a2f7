#pragma once

#include "editor/document/elements/element.h"
#include "editor/properties/property_widget.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/edits/number_box.h"
#include "model/properties/line_type.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

/// The common body of the panels of colours, widths and line styles: each control is bound to one field of the
/// panel's record, shows a blank when the selected elements differ in it, and writes it to all of them as one undo
/// step. A colour that all of them already have, or a number box's blank minimum, writes nothing.
template <class Record>
class StylePanel : public PropertyWidget
{
public:
    static constexpr int kColorPopupOffset = -48;
    /// A number box at its minimum shows this, for "values differ".
    static constexpr int kBlank = -1;

    StylePanel(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements, QWidget* parent)
        : PropertyWidget(courseware, property, elements, parent)
        , m_grid(new QGridLayout(this))
    {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Raised);
        m_grid->setSpacing(10);
        m_grid->setContentsMargins(10, 0, 10, 0);
    }

    ~StylePanel() override
    {
        for (const Colour& colour : m_colours) {
            if (colour.popup)
                colour.popup->deleteLater();
        }
    }

    void onValueChanged(int) override
    {
        const Record shown = shownRecord();
        for (const Colour& colour : m_colours) {
            const QColor value(QString::fromStdString(shown.*colour.field));
            if (colour.fill)
                colour.swatch->updateBackgroundColor(value, colour.differs);
            else
                colour.swatch->updatePenColorStyleSheet(value, colour.differs);
            for (QWidget* control : colour.hiddenWhenClear)
                control->setVisible(value.alpha() > 0);
        }
        for (const Number& number : m_numbers) {
            const QSignalBlocker blocker(number.box);
            number.box->setValue(shown.*number.field);
        }
        for (const Style& style : m_styles) {
            const int index = style.box->findData(static_cast<int>(shown.*style.field));
            if (index >= 0) {
                const QSignalBlocker blocker(style.box);
                style.box->setCurrentIndex(index);
            }
        }
    }

protected:
    QGridLayout* grid() const { return m_grid; }

    static Record* recordOf(const Element* element)
    {
        return static_cast<Record*>(element->model()->GetPropertyByType(Record::kType));
    }
    const Record& record() const { return static_cast<const Record&>(property()); }
    /// What the panel shows of an element that has the record: the record itself, unless the element shows values
    /// of its own in it.
    virtual Record shownRecordOf(const Element* element) const { return *recordOf(element); }
    /// What the panel shows: that of the first element, or the panel's record.
    Record shownRecord() const
    {
        const Element* first = elements().isEmpty() ? nullptr : elements().first();
        return first && recordOf(first) ? shownRecordOf(first) : record();
    }

    /// Whether a selected element, walking from the first until one lacks the record, differs in that field.
    template <typename Value>
    bool differs(Value Record::*field) const
    {
        const Record first = shownRecord();
        for (const Element* element : elements()) {
            if (!recordOf(element))
                return false;
            if (shownRecordOf(element).*field != first.*field)
                return true;
        }
        return false;
    }

    QLabel* addLabel(int row, int column, const char* name, const QString& text)
    {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        m_grid->addWidget(label, row, column);
        return label;
    }

    /// A swatch that opens a colour popup. `fill` picks the look of a fill rather than of a line; the controls in
    /// `hiddenWhenClear` show only while the colour is not fully transparent.
    ColorFillFrame* addColour(int row, int column, const char* name, std::string Record::*field, int change, bool fill,
                              int columnSpan = 1)
    {
        auto* swatch = new ColorFillFrame(this);
        swatch->setObjectName(QLatin1String(name));
        swatch->setFrameShape(QFrame::StyledPanel);
        swatch->setFrameShadow(QFrame::Raised);
        swatch->setToolTip({});
        m_grid->addWidget(swatch, row, column, 1, columnSpan);
        const int index = static_cast<int>(m_colours.size());
        m_colours.push_back({field, change, fill, swatch, {}, differs(field), {}});
        QObject::connect(swatch, &ColorFillFrame::clicked, this, [this, index] { toggleColourPopup(index); });
        return swatch;
    }
    void hideWhenClear(ColorFillFrame* swatch, QList<QWidget*> controls)
    {
        for (Colour& colour : m_colours) {
            if (colour.swatch == swatch)
                colour.hiddenWhenClear = controls;
        }
    }

    /// A box that spans columns keeps its own width at the left of them.
    QSpinBox* addNumber(int row, int column, const char* name, int Record::*field, int change, int maximum,
                        bool blankWhenMixed = true, int columnSpan = 1)
    {
        auto* box = new NumberBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(kBlank, maximum);
        box->setMinimumHeight(30);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box->setSuffix(QStringLiteral("px"));
        if (blankWhenMixed)
            box->setSpecialValueText(QStringLiteral(" "));
        m_grid->addWidget(box, row, column, 1, columnSpan, columnSpan > 1 ? Qt::AlignLeft : Qt::Alignment());
        m_numbers.push_back({field, change, box});
        QObject::connect(box, qOverload<int>(&QSpinBox::valueChanged), this,
                         [this, field, change](int value) { onNumberChanged(field, change, value); });
        return box;
    }

    /// The pictures of the three line types, solid first, each beside its dimmed twin named with "_disable"; `noneText`
    /// adds an item for no line before them.
    struct LineStyles
    {
        const char* solid = ":/images/property/solid_line.png";
        const char* dashed = ":/images/property/dash_line.png";
        const char* dotted = ":/images/property/dot_line.png";
        QString noneText;
    };

    QComboBox* addLineStyle(int row, int column, const char* name, ztc::LineType Record::*field, int change,
                            bool finishes, const LineStyles& pictures = {})
    {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setItemDelegate(new QStyledItemDelegate(box));
        box->setIconSize({38, 16});
        if (!pictures.noneText.isEmpty())
            box->addItem(pictures.noneText, static_cast<int>(ztc::LineType::None));
        const std::pair<const char*, ztc::LineType> items[] = {
            {pictures.solid, ztc::LineType::Solid},
            {pictures.dashed, ztc::LineType::Dashed},
            {pictures.dotted, ztc::LineType::Dotted},
        };
        for (const auto& [picture, type] : items) {
            // Dimmed while the box is disabled, as a locked element's panel shows every control.
            QIcon icon{QString::fromLatin1(picture)};
            icon.addFile(QString::fromLatin1(picture).replace(QLatin1String(".png"), QLatin1String("_disable.png")), {},
                         QIcon::Disabled);
            box->addItem(icon, {}, static_cast<int>(type));
        }
        m_grid->addWidget(box, row, column);
        m_styles.push_back({field, change, box});
        QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                         [this, box, field, change, finishes](int) {
                             const auto value = static_cast<ztc::LineType>(box->currentData().toInt());
                             write(field, value, change);
                             if (finishes)
                                 emit editingFinished();
                         });
        return box;
    }

    void addSpacer(int row, int column)
    {
        m_grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column);
    }

    /// Refreshes, then shows the number boxes blank and the line styles at `mixedStyle` (solid, or with -1 none)
    /// where the selection differs.
    void showMixedValues(int mixedStyle = 0)
    {
        onValueChanged(-1);
        for (const Number& number : m_numbers) {
            if (differs(number.field)) {
                const QSignalBlocker blocker(number.box);
                number.box->setValue(kBlank);
            }
        }
        for (const Style& style : m_styles) {
            if (differs(style.field)) {
                const QSignalBlocker blocker(style.box);
                style.box->setCurrentIndex(mixedStyle);
            }
        }
    }

    /// One undo step that gives every selected element with the record the value.
    template <typename Value>
    void write(Value Record::*field, const Value& value, int change)
    {
        auto* command = beginUndoCommand();
        for (Element* element : elementsToEdit()) {
            if (Record* target = recordOf(element)) {
                target->*field = value;
                beforeNotify(element, change);
                notify(element, change);
            }
        }
        endUndoCommand(command, change);
    }

    /// Called for each element after its record took a value and before it is told.
    virtual void beforeNotify(Element*, int) {}

private:
    struct Colour
    {
        std::string Record::*field;
        int change;
        bool fill;
        ColorFillFrame* swatch;
        QPointer<ColorWidget> popup;
        bool differs;
        QList<QWidget*> hiddenWhenClear;
    };
    struct Number
    {
        int Record::*field;
        int change;
        QSpinBox* box;
    };
    struct Style
    {
        ztc::LineType Record::*field;
        int change;
        QComboBox* box;
    };

    void onNumberChanged(int Record::*field, int change, int value)
    {
        // The blank minimum only says that the values differ; it is never a value of its own.
        if (value <= kBlank)
            return;
        write(field, value, change);
    }

    void toggleColourPopup(int index)
    {
        Colour& colour = m_colours[static_cast<std::size_t>(index)];
        if (colour.popup && colour.popup->isVisible()) {
            colour.popup->hide();
            return;
        }
        if (!colour.popup) {
            colour.popup = new ColorWidget(colour.swatch, this, courseware(), window());
            ColorWidget* popup = colour.popup;
            QObject::connect(popup, &ColorWidget::closeColor, popup, &QWidget::hide);
            QObject::connect(popup, &ColorWidget::selectColor, this, [this, index] { onColourChosen(index); });
            const Element* first = elements().isEmpty() ? nullptr : elements().first();
            popup->setSelectColor(first && recordOf(first) ? QString::fromStdString(shownRecordOf(first).*colour.field)
                                                           : QStringLiteral("#000000"));
        }
        adjustSize();
        colour.popup->centerTo(colour.swatch, kColorPopupOffset);
    }

    void onColourChosen(int index)
    {
        Colour& colour = m_colours[static_cast<std::size_t>(index)];
        if (!colour.popup)
            return;
        const QColor chosen = colour.popup->getSelectColor();
        if (!chosen.isValid())
            return;
        const std::string text = chosen.name(QColor::HexArgb).toStdString();
        const bool allHaveIt = std::all_of(elements().begin(), elements().end(), [&](const Element* element) {
            return !recordOf(element) || shownRecordOf(element).*colour.field == text;
        });
        if (allHaveIt)
            return;
        if (colour.fill)
            colour.swatch->updateBackgroundColor(chosen, false);
        else
            colour.swatch->updatePenColorStyleSheet(chosen, false);
        colour.differs = false;
        for (QWidget* control : colour.hiddenWhenClear)
            control->setVisible(chosen.alpha() > 0);
        write(colour.field, text, colour.change);
    }

    QGridLayout* m_grid;
    std::vector<Colour> m_colours;
    std::vector<Number> m_numbers;
    std::vector<Style> m_styles;
};
