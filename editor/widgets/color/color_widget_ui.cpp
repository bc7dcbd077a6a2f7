// The form of the colour popup. The style sheet addresses its frames and text-less buttons by these names, and the
// popup finds its cells by name.

#include "base/widgets/slider.h"
#include "editor/widgets/color/color_square.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/color/gradient_slider.h"
#include "editor/widgets/text/line_edit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The product with the row count below is 10 * 6 = 60, the same as ColorWidget::kCellCount, so the
// two have to change together.
constexpr int kCellsPerRow = 10;
constexpr int kRows = 6;

// The name is also what the popup's event filter goes by: a pressed widget whose name contains
// "col_" or "scColor_" is taken for a colour cell or a collection colour. A plain frame must
// therefore have neither in its name.
QFrame* makeFrame(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// With an owner the layout is installed on that widget and belongs to it. Without one it has no
// parent until the caller hands it to another layout with addLayout(), which then takes it over. A
// negative spacing keeps the style's own, as the outermost layout does with -1.
template <class Layout>
Layout* makeLayout(const char* name, int spacing, QWidget* owner = nullptr)
{
    auto* layout = owner ? new Layout(owner) : new Layout;
    layout->setObjectName(QLatin1String(name));
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// Without a focus policy a click on the button leaves the keyboard focus where it was, so it does
// not by itself end the editing of a line edit.
QPushButton* makeButton(const char* name, QWidget* parent, bool flat)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(flat);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* makeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Takes up the spare width, so what was added to the row before it stays together at the left. The
// layout owns the item.
void addSpacer(QBoxLayout* layout)
{
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

// Builds the widgets and fills the form's pointers, but connects nothing and shows no colour. It
// has to run before createSlots(), which inserts into m_slotRow, and before anything that searches
// m_frame by name.
void ColorWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ColorWidget"));
    setWindowTitle(QStringLiteral("Frame"));
    auto* outer = makeLayout<QVBoxLayout>("verticalLayout_3", -1, this);
    outer->setContentsMargins(10, 5, 10, 5);
    // Root of the name searches in the event filter: a cell that is not somewhere below this frame
    // would not be found on a press or release.
    m_frame = makeFrame("frame", this);
    outer->addWidget(m_frame);
    auto* main = makeLayout<QVBoxLayout>("verticalLayout_2", 0, m_frame);
    main->setContentsMargins(8, 0, 7, 0);

    // The current colour
    m_selectRow = makeLayout<QHBoxLayout>("selectLayout", 6);
    m_swatch = makeFrame("selFrame", m_frame);
    m_selectRow->addWidget(m_swatch);
    m_selectRow->addWidget(makeLabel("titleLabel", QStringLiteral("#"), m_frame));
    m_alphaButton = makeButton("alphaBtn", m_frame, true);
    m_alphaButton->setToolTip(tr("Transparent"));
    m_selectRow->addWidget(m_alphaButton);
    m_absorbButton = makeButton("absorbBtn", m_frame, true);
    m_absorbButton->setToolTip(tr("Pick a colour from the screen"));
    m_selectRow->addWidget(m_absorbButton);
    // The hex edit is not among these widgets: setupUi() leaves m_hexEdit unset, just as it does
    // m_hueSlider and m_square.
    addSpacer(m_selectRow);
    main->addLayout(m_selectRow);

    // The theme palette
    m_paletteFrame = makeFrame("color_main_frame", m_frame);
    auto* palette = makeLayout<QVBoxLayout>("verticalLayout_5", 8, m_paletteFrame);
    palette->setContentsMargins(0, 16, 0, 0);
    auto* titleRow = makeLayout<QHBoxLayout>("selectLayout10", 7);
    titleRow->addWidget(makeLabel("cLabel", tr("主题颜色"), m_paletteFrame));
    m_settingsButton = makeButton("settingBtn", m_paletteFrame, false);
    m_settingsButton->setToolTip(tr("Edit theme colors"));
    titleRow->addWidget(m_settingsButton);
    addSpacer(titleRow);
    palette->addLayout(titleRow);
    auto* rows = makeLayout<QVBoxLayout>("verticalLayout", 4);
    rows->setContentsMargins(0, 5, 0, 0);
    for (int row = 0; row < kRows; ++row) {
        auto* cells = makeLayout<QHBoxLayout>(row == 0 ? "horizontalLayout_2" : "", 4);
        // Row 0 has the name ending in _2, so rows 1 to 5 continue with _3 to _7.
        if (row > 0)
            cells->setObjectName(QStringLiteral("horizontalLayout_%1").arg(row + 2));
        cells->setContentsMargins(0, 0, 0, 0);
        for (int column = 1; column <= kCellsPerRow; ++column) {
            auto* cell = new QFrame(m_paletteFrame);
            // Numbers run from 1 to 60 row by row: row 2, column 3 gives 2 * 10 + 3, "col_23".
            // dropMove() cuts off the four characters of the prefix and reads theme colour n - 1,
            // here index 22. Counting from 1 keeps 0 free for a name that holds no number.
            cell->setObjectName(QStringLiteral("col_%1").arg(row * kCellsPerRow + column));
            cells->addWidget(cell);
        }
        // The first row stands apart from the others: the palette's spacing of 8 and the top
        // margin of 5 in the rows layout put 13 pixels below it, against 4 between the remaining
        // rows.
        if (row == 0)
            palette->addLayout(cells);
        else
            rows->addLayout(cells);
    }
    rows->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    palette->addLayout(rows);
    main->addWidget(m_paletteFrame);

    // Opacity and the collection colours
    auto* collection = makeFrame("sc_main_frame", m_frame);
    auto* collectionLayout = makeLayout<QVBoxLayout>("verticalLayout_6", 0, collection);
    collectionLayout->setContentsMargins(0, 0, 0, 0);
    auto* opacityFrame = makeFrame("rotation_frame_layou", collection);
    opacityFrame->setMinimumHeight(25);
    auto* opacityRow = makeLayout<QHBoxLayout>("horizontalLayout_8", 10, opacityFrame);
    opacityRow->setContentsMargins(0, 0, 0, 12);
    QLabel* opacityLabel = makeLabel("label_opacity", tr("opacity"), opacityFrame);
    // The label keeps right clicks to itself instead of passing the context menu on to its parent.
    opacityLabel->setContextMenuPolicy(Qt::PreventContextMenu);
    opacityRow->addWidget(opacityLabel);
    m_opacitySlider = new ztcb::Slider(Qt::Horizontal, opacityFrame);
    m_opacitySlider->setObjectName(QStringLiteral("slider_rotate"));
    // The slider counts in alpha steps, while the edit beside it shows percent, so values need
    // converting between the two: 51 on the slider is 20 %.
    m_opacitySlider->setRange(0, 255);
    opacityRow->addWidget(m_opacitySlider);
    auto* percentRow = makeLayout<QHBoxLayout>("horizontalLayout", 5);
    m_opacityEdit = new LineEdit(QStringLiteral("0"), opacityFrame);
    m_opacityEdit->setObjectName(QStringLiteral("num_degree"));
    m_opacityEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Room for "100". This limits the length and not the value, since 999 fits as well.
    m_opacityEdit->setMaxLength(3);
    m_opacityEdit->setAlignment(Qt::AlignCenter);
    // Has an effect on macOS only, where the system would draw its focus ring around the edit.
    m_opacityEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    percentRow->addWidget(m_opacityEdit);
    percentRow->addWidget(makeLabel("label_degree", QStringLiteral("%"), opacityFrame));
    opacityRow->addLayout(percentRow);
    addSpacer(opacityRow);
    collectionLayout->addWidget(opacityFrame);
    QFrame* line = makeFrame("line_cut_of_rule", collection);
    line->setFixedHeight(1);
    collectionLayout->addWidget(line);
    auto* slotTitle = makeLayout<QHBoxLayout>("mainLabelLayout_2", 0);
    slotTitle->addWidget(makeLabel("scLabel", tr("收藏颜色"), collection));
    addSpacer(slotTitle);
    collectionLayout->addLayout(slotTitle);
    // Starts with just the add button and the spacer. createSlots() inserts each slot at index 0,
    // which pushes the earlier ones to the right: slot 8 ends up leftmost, slot 0 next to the
    // button.
    m_slotRow = makeLayout<QHBoxLayout>("scLayout", 5);
    m_slotRow->setContentsMargins(1, 6, 0, 0);
    m_addButton = makeButton("scBtn", collection, true);
    m_addButton->setCheckable(false);
    m_addButton->setToolTip(tr("Save the current colour"));
    m_slotRow->addWidget(m_addButton);
    addSpacer(m_slotRow);
    collectionLayout->addLayout(m_slotRow);
    main->addWidget(collection);

    // The "more colours" title
    auto* moreTitle = makeFrame("more_title_frame", m_frame);
    auto* moreTitleLayout = makeLayout<QVBoxLayout>("verticalLayout_9", 0, moreTitle);
    moreTitleLayout->setContentsMargins(0, 16, 0, 0);
    moreTitleLayout->addWidget(makeFrame("frame_more_line", moreTitle));
    auto* moreLine = makeLayout<QVBoxLayout>("moreLineLayout", 0);
    moreLine->setContentsMargins(0, 0, 0, 0);
    auto* moreRow = makeLayout<QHBoxLayout>("mainLabelLayout_3", 0);
    moreRow->setContentsMargins(0, 5, 0, 5);
    m_hideButton = makeButton("hideBtn", moreTitle, true);
    m_hideButton->setCheckable(true);
    m_hideButton->setIconSize(QSize(20, 20));
    moreRow->addWidget(m_hideButton);
    // A label has no click signal, so the event filter compares the pressed widget with this
    // pointer and calls onHideClicked(). That path does not click the checkable button, whose
    // checked state therefore does not toggle by itself.
    m_moreLabel = makeLabel("moreLabel", tr("更多颜色"), moreTitle);
    moreRow->addWidget(m_moreLabel);
    addSpacer(moreRow);
    moreLine->addLayout(moreRow);
    moreTitleLayout->addLayout(moreLine);
    main->addWidget(moreTitle);

    // The hue and value field
    auto* other = makeLayout<QVBoxLayout>("otherLayout", 0);
    other->setContentsMargins(0, 3, 0, 0);
    m_moreFrame = makeFrame("more_main_frame", m_frame);
    auto* moreLayout = makeLayout<QVBoxLayout>("verticalLayout_7", 0, m_moreFrame);
    moreLayout->setContentsMargins(0, 0, 0, 0);
    // Still empty when setupUi() returns; only its place inside the frame and its margin are fixed
    // here.
    m_colorLayout = makeLayout<QVBoxLayout>("colorLayout", 8);
    m_colorLayout->setContentsMargins(0, 8, 0, 0);
    moreLayout->addLayout(m_colorLayout);
    other->addWidget(m_moreFrame);
    main->addLayout(other);
}
