// All widgets of the kit side by side under the editor's style sheet, as the pictures for a review of the look.

#include "base/editor/frameless_dialog.h"
#include "base/editor/title_bar.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_list_dialog.h"
#include "editor/widgets/color/color_square.h"
#include "editor/widgets/color/gradient_slider.h"
#include "editor/widgets/color/q_color_picker.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/dialogs/task_time_dialog.h"
#include "editor/widgets/edits/scale_edit.h"
#include "editor/widgets/edits/time_edit.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "editor/widgets/layout/expandable_widget.h"
#include "editor/widgets/layout/splitter.h"
#include "editor/widgets/painted/auto_line_text_widget.h"
#include "editor/widgets/painted/pie_frame.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/text/menu.h"
#include "editor/widgets/text/text_edit.h"
#include "editor/widgets/views/tab_widget.h"
#include "editor/widgets/views/tooltip_widget.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "webapi/task.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

/// A column of labelled rows.
class Column : public QFrame
{
public:
    Column()
        : m_form(new QFormLayout(this))
    {
        m_form->setSpacing(12);
        m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // addRow() makes the widget a child of the column, which then deletes it, so callers pass a
    // bare `new`. It comes back with its own type, so that `add("Line edit", new
    // LineEdit)->setPlaceholderText(...)` needs no cast.
    template <class W>
    W* add(const QString& label, W* widget)
    {
        m_form->addRow(label, widget);
        return widget;
    }

private:
    QFormLayout* m_form;
};

} // namespace

class GalleryTest : public testing::Test
{
protected:
    // The style has to be in force before a test makes its widgets, as the pixel checks below
    // compare with the colours of the style sheet.
    void SetUp() override { ASSERT_TRUE(useEditorStyle()); }
};

// Builds the controls into one window, so that a single picture shows them together; the pop-up,
// the tooltip and the menu are windows of their own and get their own pictures. The checks tell
// only that the style sheet took hold and that the pop-ups opened.
TEST_F(GalleryTest, TheBaseControlsAndTheKitSideBySide)
{
    QDialog window; // the editor's windows are dialogs or the main window
    window.setObjectName("gallery");
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(24);

    auto* base = new Column;
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // Keeps the row at the height of its buttons when the column has height to spare.
    buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* confirm = new QPushButton("Confirm");
    confirm->setDefault(true);
    buttonRow->addWidget(confirm);
    buttonRow->addWidget(new QPushButton("Cancel"));
    auto* disabled = new QPushButton("Disabled");
    disabled->setEnabled(false);
    buttonRow->addWidget(disabled);
    base->add("Buttons", buttons);
    base->add("Field", new QLineEdit("Lesson 1"));
    base->add("Line edit", new LineEdit)->setPlaceholderText("Type a name");
    auto* check = base->add("Check", new QCheckBox("Loop"));
    check->setChecked(true);
    auto* list = base->add("List", new QListWidget);
    for (int item = 1; item <= 12; ++item)
        list->addItem(QString("Page %1").arg(item));
    list->setCurrentRow(1);
    list->setFixedHeight(120);
    auto* progress = base->add("Progress", new QProgressBar);
    progress->setValue(40);
    progress->setTextVisible(false);
    auto* text = base->add("Text", new TextEdit);
    text->setPlainText("Rich text edit");
    text->setFixedHeight(56);
    // As the courseware manager shows its pages: the first tab cannot be closed.
    auto* pages = base->add("Pages", new QTabWidget);
    pages->setDocumentMode(true);
    pages->setTabsClosable(true);
    for (const char* title : {"Coursewares", "Lesson 1", "Lesson 2"})
        pages->addTab(new QLabel("Web page"), title);
    // With closable tabs, each tab gets its button as it is added, so the first tab's can be taken
    // away only after addTab().
    pages->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    pages->setCurrentIndex(1);
    pages->setFixedHeight(64);

    auto* kit = new Column;
    auto* combo = kit->add("Combo", new ComboSelection);
    for (const char* item : {"Fade in", "Fly in", "- Child element", "Zoom"})
        combo->addItem(item);
    combo->setCurrentIndex(1);
    auto* tabs = kit->add("Tabs", new TabWidget);
    for (const char* title : {"Format", "Effect", "Trigger"})
        tabs->addTab(QCoreApplication::translate("gallery", title), new QLabel("Page content"));
    tabs->setCurrentIndex(0);
    auto* fills = new QWidget;
    auto* fillRow = new QHBoxLayout(fills);
    fillRow->setContentsMargins(0, 0, 0, 0);
    // Four frames for four states: a plain colour, a transparent one, a pen colour with the flag
    // set, and a frame left as constructed.
    auto* chip = new ColorFillFrame;
    chip->updateBackgroundColor(QColor("#39c51d"), false);
    auto* none = new ColorFillFrame;
    none->updateBackgroundColor(Qt::transparent, false);
    auto* several = new ColorFillFrame;
    several->updatePenColorStyleSheet(Qt::red, true);
    auto* picture = new ColorFillFrame;
    for (ColorFillFrame* frame : {chip, none, several, picture})
        fillRow->addWidget(frame);
    fillRow->addStretch();
    kit->add("Colours", fills);
    auto* pies = new QWidget;
    auto* pieRow = new QHBoxLayout(pies);
    pieRow->setContentsMargins(0, 0, 0, 0);
    // The angle is in degrees of a full circle: both ends of the range, a quarter and two thirds.
    for (int angle : {0, 90, 240, 360}) {
        auto* pie = new PieFrame;
        pie->setFixedSize(15, 15);
        pie->setAngle(angle);
        pieRow->addWidget(pie);
    }
    pieRow->addStretch();
    kit->add("Progress", pies);
    // The name has no spaces, so at the width of 98 set below it has to break inside the word.
    auto* caption = kit->add("Caption", new AutoLineTextWidget("a_long_material_file_name_that_wraps.png"));
    caption->setFixedWidth(98);
    auto* hue = kit->add("Hue", new GradientSlider);
    // A Qt slider clamps its value to its range, which by default ends at 99, so the maximum goes
    // in before the 200. It is 359 because hue 360 is hue 0 again.
    hue->setMaximum(359);
    hue->setValue(200);
    hue->setFixedHeight(20);
    // One colour for every 60 degrees of hue from 0 to 300; the red at the end stands for 360 and
    // closes the circle.
    hue->setColors({QColor::fromHsv(0, 255, 255), QColor::fromHsv(60, 255, 255), QColor::fromHsv(120, 255, 255),
                    QColor::fromHsv(180, 255, 255), QColor::fromHsv(240, 255, 255), QColor::fromHsv(300, 255, 255),
                    Qt::red});
    auto* square = kit->add("Square", new ColorSquare);
    square->setFixedSize(198, 198);
    // The hue is the slider's 200 as a share of the circle, about 0.56, so that the two controls
    // agree. The divisor must be 360.0, since 200 / 360 in integers is 0.
    square->poitionColor(200 / 360.0, 0.7, 0.8);

    auto* fields = new Column;
    auto* zoom = fields->add("Zoom", new ScaleEdit);
    zoom->setScales({25, 50, 75, 100, 150, 200});
    zoom->setScale(75);
    fields->add("Time", new TimeEdit)->setTime(65432);
    fields->add("No time", new TimeEdit);
    auto* section = fields->add("Section", new ExpandableWidget);
    auto* body = new QLabel("Timeline tracks");
    body->setWindowTitle("Timeline");
    body->setMinimumHeight(60);
    section->setWidget(body);
    section->addTitleWidget(new QPushButton("Edit"));
    section->setMinimumWidth(260);
    FontSettings* catalogue = FontSettings::instance();
    auto* family = fields->add("Font", new FontSeriesComboBox);
    for (LanguageFont& group : catalogue->languageFonts)
        family->languageFonts.append(&group);
    family->setFontFamily("Velbor Sans");
    auto* weight = fields->add("Weight", new FontComboBox);
    // Nothing here connects the two boxes, so the weights are taken from the same series that
    // `family` was just given.
    for (FontInfo& font : catalogue->fontSeries("Velbor Sans")->list)
        weight->fonts.append(&font);
    weight->setWeight("Bold");
    auto* panes = fields->add("Splitter", new Splitter);
    panes->addWidget(new QLabel("Folders"));
    panes->addWidget(new QLabel("Materials"));
    panes->setMinimumSize(260, 120);

    row->addWidget(base);
    row->addWidget(kit);
    // Without the alignment this column would be stretched to the height of the tallest one.
    row->addWidget(fields, 0, Qt::AlignTop);
    ASSERT_TRUE(test_support::showAndActivate(window));
    // Folds the first pane away once the window is laid out. setSizes() does not emit
    // splitterMoved, so whatever follows a drag would not hear of the change without the emit
    // below.
    panes->splitter()->setSizes({0, 260});
    emit panes->splitter()->splitterMoved(0, 1); // as a drag of the handle to the start reports it

    const QImage picture1 = test_support::grab(window, "gallery");
    EXPECT_FALSE(picture1.isNull());
    // The style sheet reached the kit: the window is the editor's dark ground.
    EXPECT_TRUE(test_support::isNear(picture1.pixelColor(4, 4), QColor("#2b2b2b"), 2));

    QTest::mouseClick(combo, Qt::LeftButton);
    // The list is a child of the box in ownership, though it shows outside it, so findChild()
    // reaches it; the picture of the window does not include it.
    auto* popup = combo->findChild<QFrame*>("drop_list_container");
    ASSERT_TRUE(test_support::spinUntil([&] { return popup->isVisible(); }));
    test_support::grab(*popup, "gallery_combo_popup");
    combo->hidePopup();

    TooltipWidget tip("Syntax Error", TooltipWidget::SyntaxError);
    tip.show();
    test_support::grab(tip, "gallery_tooltip");

    Menu menu;
    menu.addAction("Cut");
    menu.addAction("Copy");
    menu.addPasteFormatTextAction(true);
    // popup() returns at once, where exec() would hold the test until the menu closed.
    menu.popup(window.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(test_support::spinUntil([&] { return menu.isVisible(); }));
    test_support::grab(menu, "gallery_menu");
    menu.close();
}

namespace {

// Starting it does nothing and nothing ever reports an end, so a dialog that follows it stays in
// its running state for as long as the picture needs.
class EndlessTask : public ztcb::Task
{
public:
    EndlessTask()
        : ztcb::Task(0, false, 0)
    {}
    // In milliseconds: 83500 is 1 minute and 23.5 seconds.
    qint64 evaluateTotalMSecs() const override { return 83500; }

protected:
    void startImpl() override {}
};

} // namespace

TEST_F(GalleryTest, AClosableTabIsAsHighAsATabWithoutItsButton)
{
    // As the Open dialog shows its pages: the library's tab cannot be closed, a lesson's can.
    QTabWidget pages;
    pages.setDocumentMode(true);
    pages.setTabsClosable(true);
    pages.addTab(new QLabel("Web page"), "Lesson Library");
    pages.tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    pages.resize(600, 200);
    // Showing the bar first puts the style sheet's rules in force, so both heights are measured
    // under them.
    pages.show();
    // Taken while the only tab has no button. The next tab brings one, and the bar must not ask
    // for more height because of it.
    const int alone = pages.tabBar()->sizeHint().height();
    pages.addTab(new QLabel("Web page"), "Made elsewhere");
    pages.setCurrentIndex(1);
    test_support::grab(pages, "gallery_closable_tab");
    EXPECT_EQ(pages.tabBar()->sizeHint().height(), alone) << "the page below moves as a lesson's tab opens";
}

// The checks go no further than that the two dialogs show and become active; everything else is
// for the eye, in the three pictures.
TEST_F(GalleryTest, TheDialogsOfTheKit)
{
    ColorListDialog colors(
        {"#fefefe", "#333333", "#39c51d", "#00eab6", "#00ccf5", "#2873f4", "#675cf0", "#e72cc4", "#fa0f1d", "#ffba00"});
    colors.setWindowTitle("Edit theme colors");
    colors.setFixedSize(368, 478);
    ASSERT_TRUE(test_support::showAndActivate(colors));
    test_support::grab(colors, "gallery_color_list_dialog");

    auto* task = new EndlessTask;
    TaskTimeDialog progress(task, "The files could not be added.");
    progress.setWindowTitle("Add files");
    progress.setFixedSize(400, 150);
    task->start();
    ASSERT_TRUE(test_support::showAndActivate(progress));
    test_support::grab(progress, "gallery_task_time_dialog");

    QColorPicker field;
    field.resize(field.sizeHint());
    field.show();
    test_support::grab(field, "gallery_hue_saturation_field");
}

// The base library's message boxes are the editor's questions: the page asking for a permission, a page's confirm()
// and the document's warnings.
TEST_F(GalleryTest, TheMessageBoxesOfTheBaseLibrary)
{
    // One message box to show. `defaultButton` has to be among `buttons`, as it is looked up in
    // the box to tell which button wears the accent.
    struct Box
    {
        const char* name;
        const char* text;
        ztcb::Messagebox::Buttons buttons;
        ztcb::Messagebox::Button defaultButton;
    };
    // Each entry has exactly two buttons, which the count below relies on, and the default is not
    // the same one throughout.
    const Box boxes[] = {
        {"gallery_permission_question", "Allow lessons.example to show notifications?",
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {"gallery_confirm", "Go on?", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
        {"gallery_warning",
         "The variable \"score\" is used by 3 triggers. They will no longer work if it is deleted. Delete it anyway?",
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
    };
    // Nothing but the dialog's ground lies within this distance of its edges.
    constexpr int kMargin = 12;
    const QColor ground("#2b2b2b");
    for (const Box& kind : boxes) {
        SCOPED_TRACE(kind.name);
        ztcb::Messagebox box("Question", kind.text, kind.buttons, kind.defaultButton);
        ASSERT_TRUE(test_support::showAndActivate(box));
        const QImage picture = test_support::grab(box, kind.name);

        // Counts the pixels in the band along the edges that differ from the ground. In a picture
        // 300 wide, columns 0 to 11 and 288 to 299 belong to it. Text or a button reaching into
        // the band makes the count more than 0.
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const bool nearEdge =
                    x < kMargin || y < kMargin || x >= picture.width() - kMargin || y >= picture.height() - kMargin;
                inked += nearEdge && !test_support::isNear(picture.pixelColor(x, y), ground, 2);
            }
        }
        EXPECT_EQ(inked, 0);

        // The buttons are buttons, not bare words: the default one in the accent, the others on the button ground.
        const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 2);
        for (QPushButton* button : buttons) {
            // Three pixels in from the left edge, at half height, lies the button's fill, clear of
            // its border and its text. The point is in the box's coordinates and is used on the
            // picture as it is, so the two must share one scale.
            const QPoint inside = button->mapTo(&box, QPoint(3, button->height() / 2));
            const QColor expected(button == box.getButton(kind.defaultButton) ? "#6698ff" : "#494949");
            EXPECT_TRUE(test_support::isNear(picture.pixelColor(inside), expected, 2))
                << button->text().toStdString() << " " << picture.pixelColor(inside).name().toStdString();
            // Keeps a button with a word as short as "No" from shrinking to that word.
            EXPECT_GE(button->width(), 56) << button->text().toStdString();
        }
    }
}

// The sign-in window: a frameless dialog that draws its own title bar and close button.
TEST_F(GalleryTest, TheFramelessDialogOfTheBaseLibrary)
{
    ztcb::FramelessDialog dialog;
    dialog.setWindowTitle("Sign in");
    dialog.resize(400, 200);
    ASSERT_TRUE(test_support::showAndActivate(dialog));
    const QImage picture = test_support::grab(dialog, "gallery_frameless_dialog");

    // The close button is a flat light cross at the right end of the title bar, as on every other window.
    auto* close = dialog.findChild<QPushButton*>("window_close");
    ASSERT_NE(close, nullptr);
    // The button's place in the dialog's coordinates, whatever widgets lie between the two.
    const QRect button(close->mapTo(&dialog, QPoint()), close->size());
    EXPECT_GT(button.left(), dialog.width() / 2);
    int light = 0;
    int red = 0;
    // bottom() and right() of a QRect are the last row and column inside it, so both loops include
    // them: a button 40 wide at x = 360 ends at 399.
    for (int y = button.top(); y <= button.bottom(); ++y) {
        for (int x = button.left(); x <= button.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // The wide tolerance also catches shades of this red, such as those blended at an
            // edge.
            red += test_support::isNear(pixel, QColor("#fb4b56"), 40) ? 1 : 0;
            // Grey values run to 255, and more than 176 counts as light. A thin cross has few such
            // pixels, as its smoothed edges are darker, so little more than ten are asked for.
            light += qGray(pixel.rgb()) > 0xb0 ? 1 : 0;
        }
    }
    EXPECT_EQ(red, 0);
    EXPECT_GT(light, 10);
    EXPECT_EQ(dialog.titleBar()->height(), 40);
}

// A notice such as "Install failed.", laid over the window that was active.
TEST_F(GalleryTest, AToastOfTheBaseLibrary)
{
    QDialog window;
    window.resize(400, 160);
    ASSERT_TRUE(test_support::showAndActivate(window));
    ztcb::ToastLabel::showMessage("Install failed.", &window, 60000);
    // The toast has to be a child of the window and not a window of its own: findChild() looks for
    // it there, mapTo() below needs an ancestor, and only then is it in the window's picture.
    auto* toast = window.findChild<ztcb::ToastLabel*>();
    ASSERT_NE(toast, nullptr);
    const QImage picture = test_support::grab(window, "gallery_toast");

    // A box of its own, not bare words on whatever lies below.
    const QPoint inside = toast->mapTo(&window, QPoint(3, toast->height() / 2));
    EXPECT_TRUE(test_support::isNear(picture.pixelColor(inside), QColor("#3c3c3c"), 2))
        << picture.pixelColor(inside).name().toStdString();
    EXPECT_GE(toast->height(), toast->fontMetrics().height() + 16);
}
