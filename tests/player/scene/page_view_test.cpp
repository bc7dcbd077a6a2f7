/*
 * Checks the view's two entry points for a host, assigning element properties and setting
 * watermarks. Values are written as script expressions, evaluated by script() and handed to
 * setElementProperty(), which answers the previous value or an invalid one. Watermark files are
 * written into the folder of the opened courseware, so open() has to come before addPicture().
 */
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "tests/player/interaction/interaction_test.h"

#include <QDir>
#include <QLabel>

using namespace ztcp;

namespace {

class PageViewTest : public player_test::InteractionTest
{
protected:
    // Finds a label by its object name. The result is dereferenced, so the label must exist even
    // while it is hidden.
    QLabel& label(const char* name) const { return *pageView()->findChild<QLabel*>(name); }

    /// A picture of that size in the courseware's resource folder; answers its path.
    QString addPicture(const QString& name, const QSize& size) const
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        const QString path = QDir(currentPage()->courseware()->resourceRootDir()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(PageViewTest, AssignsTextsAndTheFirstNumberToAnInputBox)
{
    const auto& box = course.add<ztc::ElementInputText>(page, {100, 100, 300, 50});
    const auto& text = course.addText(page, "<p>designed</p>", {100, 200, 300, 50});
    open();
    // The cases run in order on the same two elements, so each one starts from what the last one
    // left.
    const struct
    {
        const ztc::Element& element;
        const char* value;
        const char* shown;
    } cases[] = {
        {box, R"("abc12.345x")", "12.34"}, {box, "-7", "-7"},           {box, R"("abc")", ""},
        {box, "nothing.here", "0"},        {text, R"("a\nb")", "a\nb"}, {text, "nothing.here", "Undefined"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const bool isBox = &c.element == &box;
        // Read before the assignment, to compare with the previous value that the call answers.
        const QString before =
            isBox ? live<InputTextElement>(box).currentText() : live<TextElement>(text).currentText();
        const QScriptValue previous = view().setElementProperty(c.element.GetId(), "text", script(c.value));
        EXPECT_EQ(previous.toString(), before);
        const QString now = isBox ? live<InputTextElement>(box).currentText() : live<TextElement>(text).currentText();
        EXPECT_EQ(now, c.shown);
    }
    // A property that cannot be assigned and an id that no element has both give an invalid value.
    EXPECT_FALSE(view().setElementProperty(box.GetId(), "visible", script("1")).isValid());
    EXPECT_FALSE(view().setElementProperty(-1, "text", script("1")).isValid());
}

TEST_F(PageViewTest, PutsTheWatermarksInTheTopRightCorner)
{
    open();
    const QRect area = pageView()->contentsRect();
    view().setWatermark(addPicture("mark.png", {80, 80}));
    view().setCopyrightWatermark("https://marks.invalid/of/copyright.png");
    EXPECT_FALSE(label("copyright_watermark").isVisible()) << "not there yet";
    addPicture("copyright.png", {240, 80});
    // The same address is set again, because the file is looked for when the mark is set and not
    // when it appears.
    view().setCopyrightWatermark("https://marks.invalid/of/copyright.png");

    // The 80 by 80 picture is shown at half its size, 14 from the top and right edges.
    EXPECT_EQ(label("watermark").geometry(), QRect(area.right() - 14 - 40, area.top() + 14, 40, 40));
    // 240 by 80 becomes 120 by 40, placed 10 to the left of the other mark.
    EXPECT_EQ(label("copyright_watermark").geometry(),
              QRect(area.right() - 14 - 40 - 10 - 120, area.top() + 14, 120, 40));
    EXPECT_TRUE(label("copyright_watermark").isVisible());

    // Only a plain file name in the courseware's folder may be shown.
    addPicture("..png", {240, 80});
    for (const char* url : {"https://marks.invalid/of/..", "https://marks.invalid/of/", ""}) {
        // A valid mark is set first, so that a hidden label can only be the work of the address
        // after it.
        view().setCopyrightWatermark("https://marks.invalid/of/copyright.png");
        view().setCopyrightWatermark(url);
        EXPECT_FALSE(label("copyright_watermark").isVisible()) << url;
    }
    view().setWatermark({});
    EXPECT_FALSE(label("watermark").isVisible());
}

} // namespace
