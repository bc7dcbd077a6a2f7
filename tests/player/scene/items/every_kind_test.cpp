/*
 * Puts elements of many kinds on one page and checks that each top-level one leaves pixels that
 * differ from the page's background; a second test checks that the summary changes with the
 * learned state. The helpers add to the same page and must run before open(). A single picture of
 * the opened page is then cut up by the items' scene rectangles, so the loop covers whatever the
 * helpers added to the page's first layer.
 */
#include "player/core/runtime/element.h"
#include "player/scene/items/summary_control_item.h"
#include "tests/player/support/page_test.h"

#include <QBuffer>
#include <QPainter>

using namespace ztcp;

namespace {

// The rectangles given in the helpers are kept apart, so that one element's paint does not count
// for its neighbour.
class EveryKind : public player_test::PageTest
{
protected:
    /// Stands for what the editor renders of a shape or table.
    std::string addRendering(const QSize& size)
    {
        QImage image(size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor("#f5a623"));
        // Drawn one pixel in, so that the outline is not cut off at the edges.
        painter.drawEllipse(image.rect().adjusted(1, 1, -1, -1));
        // Ends painting before the image is saved, so that nothing drawn is still pending.
        painter.end();
        QBuffer png;
        image.save(&png, "PNG");
        return course.addResource("rendering", "png", png.data());
    }

    void addTextsAndPictures()
    {
        auto& boxed = course.addText(page, "<p style='font-size:24px'>Rich <b>text</b> 文本</p>", {30, 30, 260, 60});
        ztc::PropertyShape& box = *boxed.GetShapeProperty();
        box.lineType = ztc::LineType::Dashed;
        box.fillColor = "#ffffffff";
        box.color = "#ff6698ff";
        box.thickness = 3;
        box.roundRadius = 10;
        const std::string lines = QString("<p>A line of a long text area</p>").repeated(9).toStdString();
        course.addText(page, lines, {30, 110, 260, 100}).SetTextArea(true);
        course.addPicture(page, "#7ed321", {320, 30, 160, 100});
        const std::string rendering = addRendering({100, 100});
        course.add<ztc::ElementCircle>(page, {510, 30, 100, 100}).SetResId(rendering);
        course.add<ztc::ElementTable>(page, {640, 30, 200, 100}).SetResId(rendering);
        // The picture goes into the group, not onto the page, so the loop meets it only through
        // the group's rectangle.
        course.addPicture(course.add<ztc::ElementGroup>(page, {870, 30, 100, 100}), "#bd10e0");
    }

    void addForms()
    {
        course.add<ztc::ElementCheckBox>(page, {320, 145, 60, 60});
        course.add<ztc::ElementCheckBox>(page, {390, 145, 60, 60}).SetChecked(true);
        course.add<ztc::ElementRadioButton>(page, {1000, 560, 60, 60});
        course.add<ztc::ElementRadioButton>(page, {1070, 560, 60, 60}).SetChecked(true);
        course.add<ztc::ElementInputText>(page, {510, 150, 240, 50}).SetPlaceholderText("Your answer");
        auto& number = course.add<ztc::ElementInputText>(page, {770, 150, 160, 50});
        number.SetDigitalOnly(true);
        number.SetPlaceholderText("0.00");
        course.add<ztc::ElementWordpad>(page, {1000, 30, 250, 180});
    }

    void addMedia()
    {
        course.add<ztc::ElementAudio>(page, {30, 240, 300, 50}).SetDuration(75000);
        course.add<ztc::ElementAudio>(page, {30, 310, 214, 36}).SetDuration(5000);
        course.add<ztc::ElementAudio>(page, {270, 305, 48, 48}).SetModeType(ztc::AudioModeType::Compact);
        course.add<ztc::ElementVideo>(page, {360, 240, 320, 180}).SetSnapshot(course.addPictureResource("#417505"));
        // No frame is given to this surface; it must paint something even so.
        course.add<ztc::ElementVideoSurface>(page, {30, 380, 240, 135});
    }

    void addPanel()
    {
        auto& panel = course.add<ztc::ElementDynamicPanel>(page, {720, 250, 400, 260});
        panel.SetClosable(true);
        panel.SetMovable(true);
        panel.SetBackgroundColor("#ffffffff");
        panel.SetBorderLineType(ztc::LineType::Solid);
        panel.SetBorderColor("#ff999999");
        course.addText(*panel.AddPanel("one", builder::NewPage(course.model()))->page, "<p>Inside a panel</p>");
    }

    void addWhiteBoard()
    {
        // Points are x,y pairs parted by bars. The first entry has four points and three
        // pressures; the other two have two points each.
        course.add<ztc::ElementWhiteBoard>(page).SetResId(course.addResource("drawing", "json", R"({"whiteBoardPen":[
            {"type":2,"color":"#d0021b","brushsize":9,"points":"40,60|120,300|200,80|280,320","pressures":"0.3|0.6|0.9"},
            {"type":5,"color":"#000000","pen":8,"points":"340,60|580,240"},
            {"type":6,"color":"#000000","font":70,"text":"Note","points":"320,280|620,400"}]})"));
    }

    ztc::Page& page = course.addPage();
};

TEST_F(EveryKind, PaintsSomethingInItsPlace)
{
    // Unlike a white ground, this one also tells apart elements that are filled with white.
    const QColor ground("#e8f0f8");
    page.SetBackgroundColor(ground.name().toStdString());
    addTextsAndPictures();
    addForms();
    addMedia();
    addPanel();
    addWhiteBoard();
    open();
    seek(100);

    const QImage shown = picture("every_kind");
    for (const ztc::Element* element : page.GetLayerAt(0)->GetElements()) {
        // Ends the test on a missing item, which the next line would dereference.
        ASSERT_NE(itemOf(*element), nullptr) << element->GetTypeName();
        const QImage place = shown.copy(itemOf(*element)->sceneRect().toRect());
        // The copy filled with the ground has the same size and format, so one differing pixel is
        // enough.
        QImage bare = place;
        bare.fill(ground);
        EXPECT_NE(place, bare) << element->GetTypeName();
    }
}

TEST_F(EveryKind, TheSummaryShowsTheGroupOfTheLearnedState)
{
    const auto& summary = course.add<ztc::ElementSummaryControl>(page, {0, 0, 1280, 720});
    open();
    // Finds the group through the model, as the parent of the first element made; front() needs at
    // least one to exist.
    const auto shownGroup = [&] {
        return itemOf<SummaryControlItem>(summary)->madeElements().front()->value()->GetParent()->GetId();
    };

    EXPECT_EQ(shownGroup(), ztc::ElementSummaryControl::kUnlearnedGroupId);
    const QImage unlearned = picture("summary_unlearned");
    player->setLearned(true);
    test_support::drainEvents();
    EXPECT_EQ(shownGroup(), ztc::ElementSummaryControl::kLearnedGroupId);
    EXPECT_NE(picture("summary_learned"), unlearned);
}

} // namespace
