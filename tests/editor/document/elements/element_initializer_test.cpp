/*
 * Checks what the element initializer puts into new model elements: place, size and look for plain
 * kinds, and whole groups of template content for the summary control. Plain kinds are centred on
 * the page's current size. The summary control also brings its pictures into the courseware's
 * resources and takes its texts through the installed translation. The last test builds a small
 * translation file of its own to prove that.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element_initializer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/elements/all_elements.h"
#include "model/properties/property_text.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "tests/support/qt/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QRect layoutOf(const ztc::Element& element)
{
    const ztc::PropertyLayout& layout = element.GetLayout();
    return {layout.x, layout.y, layout.width, layout.height};
}

// Looks at direct children only and returns the first match, or null, so a name deeper down isn't
// found.
const ztc::Element* childNamed(const ztc::Element& group, const char* name)
{
    for (const ztc::Element* child : group.GetChildren()) {
        if (child->GetName() == name)
            return child;
    }
    return nullptr;
}

} // namespace

TEST(ElementInitializer, CentresEachKindWithItsLook)
{
    Courseware courseware;
    const SharedPage page = courseware.newStory(0)->newPage(0);
    ElementInitializer& initializer = *ElementInitializer::instance();

    ztc::ElementText text(0);
    initializer.initElement(*page, text);
    EXPECT_EQ(layoutOf(text), QRect(440, 335, 400, 52));
    EXPECT_EQ(text.GetProperty<ztc::PropertyText>()->fontFamily, "Source Han Sans CN Regular");

    ztc::ElementPic picture(0);
    initializer.initElement(*page, picture);
    // Centred on 1280 by 720: (1280 - 160) / 2 is 560 and (720 - 30) / 2 is 345.
    EXPECT_EQ(layoutOf(picture), QRect(560, 345, 160, 30));

    ztc::ElementCircle circle(0);
    initializer.initElement(*page, circle);
    EXPECT_EQ(circle.GetRoundRadius(), 8);
    EXPECT_EQ(circle.GetFillColor(), "#FF494949");

    ztc::ElementTable table(0);
    initializer.initElement(*page, table);
    EXPECT_EQ(table.GetRowCount(), 5);
    EXPECT_EQ(table.GetColumnCount(), 4);
    EXPECT_EQ(table.GetDefaultBorderStyleOption()->color, "#ff666666");

    // The page exists already, so this also shows that the size is read on each call. Odd sizes
    // round down: (1281 - 72) / 2 gives 604 and (721 - 72) / 2 gives 324.
    courseware.model()->SetWidth(1281);
    courseware.model()->SetHeight(721);
    ztc::ElementRect rect(0);
    initializer.initElement(*page, rect);
    EXPECT_EQ(layoutOf(rect), QRect(604, 324, 72, 72));
}

TEST(ElementInitializer, ASummaryControlTakesTheTemplatesAndTheirPictures)
{
    Courseware courseware;
    // The pictures are looked for on disk below, so the courseware needs a real resource folder.
    courseware.setResRootDir(courseware_folders::coursewareResDir());
    const SharedPage page = courseware.newStory(0)->newPage(0);
    ztc::ElementSummaryControl summary(0);
    // Taken before the template is applied: the group is filled in place and keeps its id, while
    // its child "accuracy" has a fixed one.
    const int finishedId = summary.GetLearnedGroup()->GetId();
    ElementInitializer::instance()->initElement(*page, summary);

    EXPECT_EQ(layoutOf(summary), QRect(0, 0, 1280, 720));
    const ztc::Element& finished = *summary.GetLearnedGroup();
    EXPECT_EQ(finished.GetId(), finishedId);
    const ztc::Element* accuracy = childNamed(finished, "accuracy");
    ASSERT_TRUE(accuracy);
    EXPECT_EQ(accuracy->GetId(), 1515049930);
    EXPECT_TRUE(childNamed(finished, "accuracyTip"));
    const ztc::Element* relearn = childNamed(finished, "relearn");
    ASSERT_TRUE(relearn);
    EXPECT_EQ(relearn->GetTriggers().GetAt(0)->GetCaseAt(0)->GetActionAt(0)->type, ztc::ActionType::GotoPage);
    EXPECT_GT(summary.GetUnlearnedGroup()->GetChildCount(), 0);

    for (const char* id : {"e241e43b51881a3e32df686d1605e1e4", "753dde0422a98925cdb65549a81e0793"}) {
        // Being listed and having a file are separate matters, so both are checked for each
        // picture.
        EXPECT_TRUE(courseware.resourceManager()->contains(QLatin1String(id))) << id;
        EXPECT_TRUE(QFile::exists(courseware.resourceLocalFileName(QLatin1String(id)))) << id;
    }

    // On a larger page the content keeps its place in the middle.
    ztc::Courseware large(nullptr);
    large.SetWidth(1920);
    large.SetHeight(1080);
    ztc::ElementSummaryControl centred(0);
    // Needs only the model's courseware, with no page or resource folder; the pictures are still
    // listed in its resources.
    ElementInitializer::initSummaryControlElement(large, centred);
    // The content is laid out for a width of 1280, so at 1920 it moves right by (1920 - 1280) / 2
    // = 320, here from 556 to 876.
    EXPECT_EQ(childNamed(*centred.GetLearnedGroup(), "relearn")->GetLayout().x, 556 + 320);
    EXPECT_TRUE(large.GetResources().Contains("e241e43b51881a3e32df686d1605e1e4"));
}

TEST(ElementInitializer, TheSummaryTemplatesAreWordedByTheTranslation)
{
    // A wording of one of the template's texts, made as the build makes the editor's.
    using test_support::scratchPath;
    const QString wording = scratchPath("wording.ts");
    QFile source(wording);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(R"(<?xml version="1.0" encoding="utf-8"?><!DOCTYPE TS><TS version="2.1" language="fr">)"
                 R"(<context><name>SummaryTemplate</name><message><source>Not finished yet</source>)"
                 R"(<translation>Pas encore fini &amp; bien</translation></message></context></TS>)");
    // Closing writes out what is still buffered, so lrelease reads the complete file.
    source.close();
    ASSERT_EQ(QProcess::execute("lrelease", {"-silent", wording, "-qm", scratchPath("wording.qm")}), 0);
    QTranslator translator;
    ASSERT_TRUE(translator.load(scratchPath("wording.qm")));
    QCoreApplication::installTranslator(&translator);

    ztc::Courseware courseware(nullptr);
    ztc::ElementSummaryControl summary(0);
    ElementInitializer::initSummaryControlElement(courseware, summary);
    // The texts were looked up while the control was filled, so the translator can go before they
    // are read.
    QCoreApplication::removeTranslator(&translator);
    std::string texts;
    for (const ztc::Element* child : summary.GetUnlearnedGroup()->GetChildren()) {
        // Children of other kinds have no text content and are passed over.
        if (const auto* text = child->As<ztc::ElementText>())
            texts += text->GetContent();
    }
    // The translation file's "&amp;" is read as a plain "&". Finding "&amp;" in the content again
    // shows that the wording is escaped on its way into the text's markup.
    EXPECT_NE(texts.find("Pas encore fini &amp; bien"), std::string::npos);
    EXPECT_EQ(texts.find("Not finished yet"), std::string::npos);
    // A text that the translation doesn't cover keeps its source wording.
    EXPECT_NE(texts.find("Answer every exercise"), std::string::npos);
}
