// The Format tab for the kinds of selection that teachers meet most, side by side under the editor's style sheet: the
// pictures of a review of the look. Each also checks that no text of a panel is left without its English wording.

#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/properties/dynamic_panel/dynamic_panel_editor.h"
#include "editor/properties/property_widget.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/undo/structure/build_group_command.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "model/properties/property_background_border.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/editor/widgets/lit_ink.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {

using properties_test::PanelPage;

/// The source texts that have no wording: translated texts are English sentences, keys are not.
QStringList untranslated(const QWidget& root)
{
    static const QRegularExpression key(QStringLiteral("^[a-z]+(_[a-z]+)+$|[A-Z][a-z]+[A-Z]|Diabled|^multi$"));
    QStringList found;
    auto check = [&found](const QString& text) {
        if (key.match(text).hasMatch())
            found.append(text);
    };
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&root))
            check(label->text());
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root)) {
            check(button->text());
            check(button->toolTip());
        }
    }
    return found;
}

/// The visible one-line labels of `root` that are narrower than their text, so that the text is cut: a caption
/// column that the panel's width squeezes below its word.
QStringList cutLabels(const QWidget& root)
{
    QStringList cut;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->wordWrap() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText)
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin()
                           + label->contentsMargins().left() + label->contentsMargins().right();
        if (label->width() < needed)
            cut << QStringLiteral("%1 \"%2\" %3 < %4")
                       .arg(label->objectName(), label->text())
                       .arg(label->width())
                       .arg(needed);
    }
    return cut;
}

/// The controls of `panel` with which a teacher changes its elements, that show and take input now.
QList<QWidget*> enabledControls(QWidget& panel)
{
    QList<QWidget*> controls;
    for (QWidget* part : panel.findChildren<QWidget*>()) {
        // The editor's own boxes of fonts and text styles, which show as combo boxes, too.
        const bool control = qobject_cast<QAbstractButton*>(part) || qobject_cast<QAbstractSpinBox*>(part)
                             || qobject_cast<QComboBox*>(part) || qobject_cast<QAbstractSlider*>(part)
                             || qobject_cast<FontComboBox*>(part) || qobject_cast<FontSeriesComboBox*>(part)
                             || qobject_cast<TextStyleListWidget*>(part)
                             || (qobject_cast<QLineEdit*>(part) && !qobject_cast<QAbstractSpinBox*>(part->parent())
                                 && !qobject_cast<QComboBox*>(part->parent()));
        if (control && part->isVisibleTo(&panel) && part->isEnabled())
            controls.append(part);
    }
    return controls;
}

/// The control's class and name, in its parent's where it has none of its own.
QString describe(const QWidget& control)
{
    const QString own =
        QStringLiteral("%1#%2").arg(QLatin1String(control.metaObject()->className()), control.objectName());
    const QWidget* parent = control.parentWidget();
    return control.objectName().isEmpty() && parent ? describe(*parent) + QStringLiteral(" > ") + own : own;
}

/// Loads the look and the wording before the panels are made.
struct Styled
{
    Styled() { loaded = useEditorStyle(); }
    bool loaded = false;
};

struct Look : Styled, PanelPage
{
    void SetUp() override
    {
        ASSERT_TRUE(loaded);
        host.resize(300, 760);
        ASSERT_TRUE(test_support::showAndActivate(host));
    }
    QImage shoot(const QString& name)
    {
        test_support::drainEvents();
        return test_support::grab(host, name);
    }
    /// The colour pop-up of the fill row of a new element of `kind`, as a click on the row's swatch opens it.
    ColorWidget* openFillColours(const char* kind)
    {
        select({add(kind, {40, 40})});
        host.elementFormatPanel()
            ->findChild<QWidget*>(QStringLiteral("fill_color"))
            ->findChild<QPushButton*>()
            ->click();
        test_support::drainEvents();
        return host.elementFormatPanel()->findChild<ColorWidget*>();
    }
};

} // namespace

TEST_F(Look, ThePagePanel)
{
    const QImage picture = shoot("properties_page");
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(untranslated(host), QStringList());
}

TEST_F(Look, APictureAndARectangleTogether)
{
    Element* picture = add("image", {40, 40});
    picture->setSize(200, 120);
    Element* rect = add("rect", {300, 80});
    rect->setSize(100, 100);
    select({picture, rect});
    const QImage picture_ = shoot("properties_layout");
    EXPECT_FALSE(picture_.isNull());
    EXPECT_EQ(untranslated(host), QStringList());
}

TEST_F(Look, AText)
{
    Element* text = add("text", {40, 40});
    select({text});
    const QImage shot = shoot("properties_text");
    EXPECT_FALSE(shot.isNull());
    EXPECT_EQ(untranslated(host), QStringList());

    // However narrow the panel is made, every row keeps its right end in sight: nothing scrolls sideways.
    host.resize(120, 760);
    test_support::drainEvents();
    const auto* area = host.findChild<QScrollArea*>(QStringLiteral("format"));
    ASSERT_TRUE(area);
    const QWidget* viewport = area->viewport();
    QStringList cut;
    for (const QWidget* part : host.elementFormatPanel()->findChildren<QWidget*>()) {
        const QRect inViewport(part->mapTo(viewport, QPoint(0, 0)), part->size());
        if (part->isVisibleTo(viewport) && inViewport.right() > viewport->rect().right())
            cut << part->objectName() + "/" + part->metaObject()->className();
    }
    EXPECT_EQ(cut, QStringList());
}

TEST_F(Look, APictureAlone)
{
    select({add("image", {40, 40})});
    EXPECT_FALSE(shoot("properties_picture").isNull());
    EXPECT_EQ(untranslated(host), QStringList());
}

TEST_F(Look, AShape)
{
    select({add("roundRect", {40, 40})});
    EXPECT_FALSE(shoot("properties_shape").isNull());
    EXPECT_EQ(untranslated(host), QStringList());
}

TEST_F(Look, ATable)
{
    select({add("table", {40, 40})});
    EXPECT_FALSE(shoot("properties_table").isNull());
    EXPECT_EQ(untranslated(host), QStringList());
}

TEST_F(Look, TheOtherKinds)
{
    for (const char* kind :
         {"audio", "video", "line", "wordpad", "inputText", "widget", "summaryControl", "dynamicPanel"}) {
        SCOPED_TRACE(kind);
        select({add(kind, {40, 40})});
        EXPECT_FALSE(shoot(QStringLiteral("properties_%1").arg(QLatin1String(kind))).isNull());
        EXPECT_EQ(untranslated(host), QStringList());
    }
}

TEST_F(Look, EveryCaptionOfEveryKindShowsItsWholeWord)
{
    // At the width that the editor gives the panel, the caption column holds each caption whole.
    test_support::drainEvents();
    EXPECT_EQ(cutLabels(host), QStringList()) << "the page's panel";
    for (const char* kind : {"text", "image", "roundRect", "table", "audio", "video", "line", "wordpad", "inputText",
                             "widget", "summaryControl", "dynamicPanel"}) {
        SCOPED_TRACE(kind);
        Element* element = add(kind, {40, 40});
        // A coloured border shows the border's width and line beside its caption, as the sample's panel has them.
        if (auto* border = element->model()->GetProperty<ztc::PropertyBackgroundBorder>())
            border->borderColor = "#ffb4cde6";
        select({element});
        test_support::drainEvents();
        EXPECT_EQ(cutLabels(*host.elementFormatPanel()), QStringList());
    }
}

TEST_F(Look, AnInputBoxsTextSizeShowsItsUnitClearOfTheArrows)
{
    select({add("inputText", {40, 40})});
    shoot("properties_input_text_size");
    auto* size = host.elementFormatPanel()->findChild<QSpinBox*>(QStringLiteral("spinbox_fontSize"));
    ASSERT_TRUE(size);
    auto* unit = size->findChild<QLabel*>(QStringLiteral("label_pt"));
    ASSERT_TRUE(unit);
    QStyleOptionSpinBox option;
    option.initFrom(size);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.frame = size->hasFrame();
    const QRect arrows = size->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, size);
    const int unitEnd = unit->x() + unit->contentsRect().left() + unit->fontMetrics().horizontalAdvance(unit->text());
    EXPECT_LT(unitEnd + 4, arrows.left()) << "\"px\" ends at " << unitEnd << ", the arrows start at " << arrows.left();
    EXPECT_LE(arrows.right(), size->width());
}

TEST_F(Look, TheTextPanelsPopups)
{
    ColorWidget* colours = openFillColours("text");
    ASSERT_TRUE(colours);
    EXPECT_FALSE(test_support::grab(*colours, "properties_text_colour_popup").isNull());
    EXPECT_EQ(untranslated(*colours), QStringList());
    colours->hide();

    auto* series = host.elementFormatPanel()->findChild<FontSeriesComboBox*>();
    series->showPopup();
    test_support::drainEvents();
    EXPECT_FALSE(test_support::grab(*series->popup(), "properties_text_series_popup").isNull());
    series->popup()->hide();
    auto* weights = host.elementFormatPanel()->findChild<FontComboBox*>();
    weights->showPopup();
    test_support::drainEvents();
    EXPECT_FALSE(test_support::grab(*weights->popup(), "properties_text_weight_popup").isNull());
}

TEST_F(Look, AColourPopupKeepsItsOwnRowsInsideThePanelThatOpensIt)
{
    ColorWidget* colours = openFillColours("roundRect");
    ASSERT_TRUE(colours);
    test_support::grab(*colours, "properties_shape_colour_popup");
    // The panel's caption column takes the labels named label_*; the popup's opacity row has two of them.
    const QWidget* field = colours->findChild<QLineEdit*>(QStringLiteral("num_degree"));
    const QLabel* percent = colours->findChild<QLabel*>(QStringLiteral("label_degree"));
    ASSERT_TRUE(field && percent);
    const int fieldEnd = field->mapTo(colours, QPoint(field->width(), 0)).x();
    const int signStart = percent->mapTo(colours, QPoint()).x() + percent->contentsRect().left();
    EXPECT_GT(signStart, fieldEnd) << "the field ends at " << fieldEnd << ", the % starts at " << signStart;
    EXPECT_EQ(cutLabels(*colours), QStringList());
}

TEST_F(Look, TheDynamicPanelDialog)
{
    auto* element = static_cast<DynamicPanelElement*>(add("dynamicPanel", {40, 40}));
    element->addPanel(element->getUniqueName(QStringLiteral("State")), 0);
    element->addPanel(element->getUniqueName(QStringLiteral("State")), 0);
    DynamicPanelEditor editor;
    editor.resize(394, 344);
    editor.setElement(*element);
    ASSERT_TRUE(test_support::showAndActivate(editor));
    test_support::drainEvents();
    EXPECT_FALSE(test_support::grab(editor, "properties_dynamic_panel_editor").isNull());
    EXPECT_EQ(untranslated(editor), QStringList());
}

// Every kind of element that has a panel, locked: each control of its panel that changed it takes no input, and shows
// it dimmed, as the layout's fields do. The buttons that only their pictures show stayed lit on a locked picture.
TEST_F(Look, EveryControlOfALockedElementsPanelLooksDisabled)
{
    // A group of a picture and a shape; one element of each other kind.
    const auto make = [this](const char* kind) -> Element* {
        if (qstrcmp(kind, "group") != 0)
            return add(kind, {40, 40});
        stack().push(new undo_cmds::BuildGroupCommand(*layer, {add("image", {40, 40}), add("rect", {300, 80})}));
        const QList<Element*> elements = layer->elementManager()->elements();
        const auto made = std::find_if(elements.begin(), elements.end(), [](Element* e) { return e->isType("group"); });
        return made == elements.end() ? nullptr : *made;
    };
    const char* const kinds[] = {"text",    "image",     "roundRect", "table",          "audio",        "video", "line",
                                 "wordpad", "inputText", "widget",    "summaryControl", "dynamicPanel", "group"};
    for (const char* name : kinds) {
        SCOPED_TRACE(name);
        Element* element = make(name);
        ASSERT_TRUE(element);
        select({element});
        test_support::drainEvents();
        QWidget* panel = host.elementFormatPanel();
        ASSERT_TRUE(panel);
        const QList<QWidget*> controls = enabledControls(*panel);
        EXPECT_FALSE(controls.isEmpty());
        const QMap<QWidget*, QImage> unlocked = test_support::shownParts(host, controls);

        element->setLocked(true);
        test_support::drainEvents();
        ASSERT_EQ(host.elementFormatPanel(), panel);
        shoot(QStringLiteral("properties_locked_%1").arg(QLatin1String(name)));
        const QMap<QWidget*, QImage> locked = test_support::shownParts(host, controls);
        QStringList enabled, lit;
        for (QWidget* control : controls) {
            const int before = test_support::litInk(unlocked[control]);
            const int after = test_support::litInk(locked[control]);
            if (control->isEnabled())
                enabled << describe(*control);
            else if (after > before - test_support::kDimmed)
                lit << QStringLiteral("%1 (%2 -> %3)").arg(describe(*control)).arg(before).arg(after);
        }
        EXPECT_EQ(enabled, QStringList()) << "take input";
        EXPECT_EQ(lit, QStringList()) << "stay lit";
        element->setLocked(false);
        select({});
    }
}

TEST_F(Look, TheWidthStaysWhileTheSelectionChanges)
{
    // The page's and each kind's panels take turns; a panel never narrower than one before it keeps the canvas beside
    // it where it was.
    Element* text = add("text", {40, 40});
    Element* picture = add("image", {300, 80});
    int widest = host.minimumSizeHint().width();
    for (const QList<Element*>& selection : QList<QList<Element*>>{{text}, {}, {picture}, {}, {text, picture}, {}}) {
        select(selection);
        test_support::drainEvents();
        const int width = host.minimumSizeHint().width();
        EXPECT_GE(width, widest) << selection.size() << " selected";
        widest = std::max(widest, width);
    }
}
