/*
 * Starts real platforms and checks the sample course that comes with one started on an empty
 * argument list. The tests read the sample over HTTP, parse it with the program's own parsers, and
 * compare what it says of itself, such as sizes and lengths, with the files that the platform
 * serves. Restarts show that the sample is made once and that a later start completes one left
 * halfway. The last test needs no platform and checks the conversion of HTML alone.
 */
#include "local_platform/sample/player_preparation.h"
#include "local_platform/store/accounts.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_summary_control.h"
#include "model/libraries/effect_library.h"
#include "model/libraries/resource_library.h"
#include "model/triggers/trigger_list.h"
#include "parser/editor_parser.h"
#include "parser/player_parser.h"
#include "parser/xml_document.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/paths.h"

#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace test_support;

namespace {

// The id that the first courseware of a fresh platform gets, as the halfway test shows with
// createCourseware. It belongs to lesson 1.
constexpr char kSampleId[] = "100001";
constexpr int kSamplePages = 9;
constexpr int kTitleCard = 2004;

/// The pack state of each lesson of the school.
QJsonArray lessons(const RunningPlatform& platform)
{
    // Lessons 1 and 2 are asked for though just one should exist. The numbers returned are pack
    // states, not lesson numbers: [2] is a single lesson that is packaged, and a second lesson
    // would make the array longer.
    QJsonArray states;
    for (const QJsonValue lesson : platform
                                       .send("POST", "/api/courseware/courseware/v1/list/query",
                                             platform.signIn("Teacher"), R"({"coursewareIds": [1, 2]})")
                                       .data()
                                       .toArray())
        states.append(lesson["packState"]);
    return states;
}

TEST(SampleCourse, ComesWithSharedLibrariesThatShowWhatTheyAreFor)
{
    // The empty argument list brings the sample along; a platform built without arguments, as in
    // the halfway test, starts without it.
    RunningPlatform platform(QStringList{});
    const auto signFor = [&](const QString& library) {
        const QJsonObject request{{"coursewareId", library}, {"tenantId", "t"}, {"userId", "1"}};
        return platform.send("POST", "/v5/resource/usersign", {}, QJsonDocument(request).toJson()).data().toString();
    };
    const auto contentOf = [&](const QString& library) {
        const RunningPlatform::Headers headers{{"X-Tenant-Id", "t"}, {"X-User-Sign", signFor(library)}};
        const QJsonValue opened = platform.send("GET", "/v5/editor_contents/" + library, headers).data();
        EXPECT_EQ(opened["version"], 1);
        EXPECT_EQ(opened["saveMode"], "manual");
        return opened["content"].toString().toStdString();
    };

    // A few effects in folders, each published, and the sounds that they play, stored with the library.
    TiXmlDocument document;
    ASSERT_TRUE(ztcparser::ParseXml(contentOf(ztcb::Deployment::current().effectLibraryId()), document));
    ztc::EffectLibrary effects;
    ztcparser::EditorParser::DeserializeEffectLibrary(*document.RootElement(), effects);
    ASSERT_NE(effects.GetPublishedDir(), nullptr);
    int filed = 0;
    for (const ztc::EffectDir* dir : effects.GetDir().GetSubs()) {
        // The published folder is passed over while counting, as it holds the same effects once
        // more: its count must equal the sum of the others.
        if (dir != effects.GetPublishedDir())
            filed += dir->GetEffectCount();
    }
    EXPECT_GE(effects.GetDir().GetSubCount(), 3);
    EXPECT_GT(filed, 0);
    EXPECT_EQ(effects.GetPublishedDir()->GetEffectCount(), filed);
    ASSERT_FALSE(effects.GetAll().empty());
    for (const ztc::Resource* sound : effects.GetAll()) {
        const RunningPlatform::Reply file = platform.send("GET", QString::fromStdString(sound->url));
        EXPECT_EQ(file.httpStatus, 200) << sound->url;
        EXPECT_EQ(file.body.size(), sound->size) << sound->url;
        EXPECT_EQ(sound->extension, "mp3");
    }

    // Pictures and sounds in folders, each picture its own preview.
    TiXmlDocument resourceDocument;
    ASSERT_TRUE(ztcparser::ParseXml(contentOf(ztcb::Deployment::current().resourceLibraryId()), resourceDocument));
    ztc::ResourceLibrary materials;
    ztcparser::EditorParser::DeserializeResourceLibrary(*resourceDocument.RootElement(), materials);
    QStringList folders;
    for (const ztc::ResourceDir* dir : materials.GetDir().GetSubs())
        folders << QString::fromStdString(dir->GetName());
    EXPECT_EQ(folders, QStringList({"Pictures", "Sounds"}));
    const ztc::ResourceDir& pictures = *materials.GetDir().GetSub("Pictures");
    ASSERT_GT(pictures.GetSubCount(), 0);
    const ztc::ResourceFile picture = pictures.GetSubAt(0)->GetFiles().at(0);
    EXPECT_EQ(picture.snapshot, picture.res);
    const ztc::Resource* pictureFile = materials.GetById(picture.res);
    ASSERT_NE(pictureFile, nullptr);
    // QImage decodes the bytes, and its width is 0 when they are no picture, so an error page
    // would fail here too.
    EXPECT_GT(QImage::fromData(platform.send("GET", QString::fromStdString(pictureFile->url)).body).width(), 0);
    EXPECT_GT(materials.GetDir().GetSub("Sounds")->GetFileCount(), 0);
}

TEST(SampleCourse, IsStoredAndPackagedAtTheFirstStartOnly)
{
    RunningPlatform platform(QStringList{});
    // The sign is used again after the restart at the end, so it has to stay valid across it.
    const RunningPlatform::Headers asEditor = RunningPlatform::signedWith(platform.sign(kSampleId, "EDIT"));
    const QJsonValue stored = platform.send("GET", QString("/v5/editor_contents/") + kSampleId, asEditor).data();
    EXPECT_EQ(stored["coursewareName"], "The water cycle");
    EXPECT_EQ(stored["version"], 1);
    EXPECT_EQ(stored["saveMode"], "manual");
    // Nobody held it, so the first to open it edits it.
    EXPECT_EQ(stored["editorUser"], ztcb::Deployment::kLocalDefaultUserId);
    // It is published, and its page says when its package was made.
    const QString page = QString::fromUtf8(platform.send("GET", "/teacher/courseware/lesson/1").body);
    EXPECT_TRUE(
        page.contains(QRegularExpression(R"(Newest package</span><span class="value">\d{4}-\d\d-\d\d \d\d:\d\d<)")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(R"(<span class="badge ready">Published</span>)"));

    // What the editor opens: every page with its narration, and every file uploaded.
    ztc::ElementFactoryManager factories;
    ztc::Courseware editable(&factories);
    ASSERT_EQ(ztcparser::EditorParser::ParseCourseware(stored["content"].toString().toUtf8().constData(), editable,
                                                       factories),
              ztcparser::kParseOk);
    const ztc::Story& story = *editable.GetStoryAt(0);
    ASSERT_EQ(story.GetPageCount(), kSamplePages);
    for (int index = 0; index < kSamplePages; ++index) {
        const ztc::Page& page = *story.GetPageAt(index).page;
        EXPECT_GT(page.GetDuration(), 2000) << index;
        // Pages follow each other without a gap: the first starts at 0 and each later one where
        // the page before it ends. Times are in milliseconds, so each page lasts more than two
        // seconds.
        EXPECT_EQ(page.GetStartTime(), index == 0 ? 0 : story.GetPageAt(index - 1).page->GetEndTime());
    }
    // Going through QVariant reads the value whether the JSON holds it as a number or as a string
    // of digits.
    EXPECT_EQ(stored["mediaTotalTime"].toVariant().toLongLong(), story.GetDuration());

    // The summary holds what the editor puts into a new one, with the accuracy shown, and both of its restudy
    // buttons go back to the lesson's first page.
    const ztc::ElementSummaryControl* summary = nullptr;
    story.GetPageAt(kSamplePages - 1).page->ForEachElement([&](ztc::Element& element) {
        if (!summary)
            summary = element.As<ztc::ElementSummaryControl>();
    });
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->IsAccuracyVisible());
    for (const ztc::ElementGroup* group : {summary->GetLearnedGroup(), summary->GetUnlearnedGroup()}) {
        std::vector<std::pair<int, int>> restudies;
        for (const ztc::Element* child : group->GetChildren()) {
            // A child with no trigger, or whose first action is something else than a GotoAction,
            // adds nothing. The list must end with exactly one pair for the group, the story's id
            // and its first page's, so a missing button, a second one or a wrong target fails.
            const ztc::Trigger* click = child->GetTriggers().GetAt(0);
            const auto* go = click ? click->GetCaseAt(0)->GetActionAt(0)->As<ztc::GotoAction>() : nullptr;
            if (go)
                restudies.emplace_back(go->storyId, go->pageId);
        }
        EXPECT_EQ(restudies, (std::vector<std::pair<int, int>>{{story.GetId(), story.GetPageAt(0).page->GetId()}}))
            << group->GetId();
    }
    // The title's card hides what moves behind it.
    const ztc::Element* card = story.GetPageAt(0).page->GetElementById(kTitleCard, false);
    ASSERT_TRUE(card && card->As<ztc::ElementShape>());
    // Alpha 255 is fully opaque. A fill such as #80ffffff, which Qt reads with its alpha first,
    // has 128 and would let the moving elements show through.
    EXPECT_EQ(QColor(QString::fromStdString(card->As<ztc::ElementShape>()->GetFillColor())).alpha(), 255);
    // The editor draws an arrow or a star from its points, and nothing without them.
    const std::map<std::string, int> pointsNeeded{{"arrow", 1}, {"bidirectionalArrow", 1}, {"star", 2}};
    for (int index = 0; index < kSamplePages; ++index) {
        story.GetPageAt(index).page->ForEachElement([&](ztc::Element& element) {
            const auto needed = pointsNeeded.find(element.GetTypeName());
            if (needed != pointsNeeded.end()) {
                EXPECT_GE(element.As<ztc::ElementPaintBase>()->GetPointCount(), needed->second) << element.GetId();
            }
        });
    }
    for (const ztc::Resource* resource : editable.GetResources().GetAll()) {
        const RunningPlatform::Reply file = platform.send("GET", QString::fromStdString(resource->url));
        EXPECT_EQ(file.httpStatus, 200) << resource->id;
        EXPECT_EQ(file.body.size(), resource->size) << resource->id;
    }
    // Packaged, as the sample is, the story plays each page's narration as it is, and Download Narration and Video
    // finds each file on the platform under its generated id.
    ASSERT_EQ(story.GetPrimaryMedias().GetCount(), kSamplePages);
    for (const ztc::MediaResource* clip : story.GetPrimaryMedias()) {
        // An equal pair means that packaging made no new file for the clip, so the original itself
        // is checked at its download path: tenant, "primary", courseware id, then the file's id
        // with mp3.
        EXPECT_EQ(clip->genRes, clip->res);
        const ztc::Resource* file = editable.GetPrimaryResources().GetById(clip->genRes);
        ASSERT_TRUE(file) << clip->genRes;
        const QString download = QString("/%1/primary/%2/%3.mp3").arg(platform::kTenant, kSampleId, file->id.c_str());
        EXPECT_EQ(file->url, download.toStdString());
        EXPECT_EQ(platform.send("GET", download).body.size(), file->size) << clip->genRes;
    }
    // The text compared is the editor's own output, not the stored content: what the editor writes
    // must come out the same after it is read and written again.
    const std::string editorXml = ztcparser::EditorParser::SerializeCourseware(editable);
    ztc::Courseware reopened(&factories);
    ASSERT_EQ(ztcparser::EditorParser::ParseCourseware(editorXml.c_str(), reopened, factories), ztcparser::kParseOk);
    EXPECT_EQ(ztcparser::EditorParser::SerializeCourseware(reopened), editorXml);

    // What players get: each page's narration as a stream of its length.
    const QJsonObject published =
        platform.send("GET", QString("/v5.2/courseware_contents/") + kSampleId, asEditor).data().toObject();
    EXPECT_EQ(published["publishState"], 2);
    const QJsonArray streams = published["m3u8s"].toArray();
    ASSERT_EQ(streams.size(), kSamplePages);
    const ztc::Page& first = *story.GetPageAt(0).page;
    EXPECT_NEAR(probeSeconds(platform.url(streams[0]["url"].toString()).toStdString()) * 1000, first.GetDuration(),
                100);
    EXPECT_NE(platform.send("GET", published["resourceUri"][0]["resourceUri"].toString()).body.count('\n'), 0);
    ztc::Courseware played(&factories);
    ASSERT_EQ(ztcparser::PlayerParser::ParseCourseware(published["content"].toString().toUtf8().constData(), played,
                                                       factories),
              ztcparser::kParseOk);
    EXPECT_EQ(played.GetStoryAt(0)->GetPrimaryMedias().GetCount(), kSamplePages);
    EXPECT_EQ(played.GetKnowledgePoints().GetCount(), 4);

    // As the editor's packaging does, the lesson carries the font of its texts, cut down to what they draw, so that a
    // player draws them in the canvas's typeface.
    std::vector<const ztc::Resource*> fonts;
    for (const ztc::Resource* resource : played.GetResources().GetAll()) {
        if (resource->type == "font")
            fonts.push_back(resource);
    }
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0]->name, "Source Han Sans CN Regular");
    const QByteArray font = platform.send("GET", QString::fromStdString(fonts[0]->url)).body;
    EXPECT_EQ(font.size(), fonts[0]->size);
    // Read as fontconfig reads it: its family, and the ranges of characters that it maps ("20-7e a0 ...").
    const std::filesystem::path file = writeFile(scratchDir() / "font.ttf", font.toStdString());
    // The format prints the family on the first line and the character ranges on the second, which
    // is how lines is read below.
    const CommandResult scanned = runCommand({"fc-scan", "--format", "%{family}\n%{charset}", file.string()});
    ASSERT_EQ(scanned.exitCode, 0);
    const QStringList lines = QString::fromStdString(scanned.output).split('\n');
    EXPECT_EQ(lines.value(0), "Source Han Sans CN Regular");
    // Ranges are hexadecimal: 20-7e runs from 32 to 126 and so maps A, which is 65, while a0
    // without a dash is a range of one. The list is split once, at the capture, not for each
    // character.
    const auto maps = [ranges = lines.value(1).split(' ', Qt::SkipEmptyParts)](QChar character) {
        return std::any_of(ranges.begin(), ranges.end(), [&](const QString& range) {
            const uint first = range.section('-', 0, 0).toUInt(nullptr, 16);
            const uint last = range.contains('-') ? range.section('-', 1).toUInt(nullptr, 16) : first;
            return character.unicode() >= first && character.unicode() <= last;
        });
    };
    // The texts' characters: what stands between their tags, without the style sheet and white space.
    std::vector<std::string> htmls;
    played.GetHtmlList(htmls, true);
    for (const std::string& html : htmls) {
        // The order matters. The style pattern stands before the general tag pattern, or just its
        // tags would go and its rules would count as text. Tags are removed before entities are
        // decoded, so that a decoded bracket isn't taken for a tag. The ampersand is decoded last,
        // since one decoded earlier could form a new entity with the letters after it and be
        // decoded twice.
        QString text = QString::fromStdString(html)
                           .remove(QRegularExpression("<style.*</style>|<[^>]*>|\\s"))
                           .replace("&lt;", "<")
                           .replace("&gt;", ">")
                           .replace("&quot;", "\"")
                           .replace("&#39;", "'")
                           .replace("&nbsp;", "")
                           .replace("&amp;", "&");
        for (const QChar character : text)
            EXPECT_TRUE(maps(character)) << QString(character).toStdString();
    }
    // The cut-down font must be less than a tenth of the program's full one, which shows that
    // characters were really left out.
    EXPECT_LT(font.size(), QFileInfo(toQString(buildPath("resources/fonts/SourceHanSansCNRegular.ttf"))).size() / 10);

    // Every file is the school's alone from the first start on, also those copied from the program's own.
    for (QDirIterator each(scratchPath("platform"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDirIterator::Subdirectories);
         each.hasNext();) {
        const QString entry = each.next();
        // The mask covers the read, write and execute bits of the group and of others. A file that
        // its owner alone reads and writes has 0x6600, which leaves 0; one that the group may read
        // adds 0x0040 and fails.
        EXPECT_EQ(QFile::permissions(entry) & 0x0077, 0) << entry.toStdString();
    }

    ASSERT_EQ(platform.stop(), 0);
    platform.start();
    // The second start must neither add a lesson nor save the content again: one lesson comes
    // back, and its version is still 1.
    EXPECT_EQ(lessons(platform), QJsonArray({2}));
    EXPECT_EQ(platform.send("GET", QString("/v5/editor_contents/") + kSampleId, asEditor).data()["version"], 1);
}

TEST(SampleCourse, IsFinishedByTheNextStartWhenAnEarlierOneEndedHalfway)
{
    {
        // What a start that was ended after it wrote the lesson's row, and before its content, leaves.
        RunningPlatform halfway;
        // This platform starts without the sample, so the lesson made by hand takes the id that
        // the sample would have, with a row and no content yet. It is stopped and destroyed in its
        // own scope, so that the next one starts on the data it left.
        ASSERT_EQ(halfway.createCourseware("The water cycle"), kSampleId);
        ASSERT_EQ(halfway.stop(), 0);
    }
    RunningPlatform platform(QStringList{});
    const RunningPlatform::Headers asEditor = RunningPlatform::signedWith(platform.sign(kSampleId, "EDIT"));
    const QJsonValue stored = platform.send("GET", QString("/v5/editor_contents/") + kSampleId, asEditor).data();
    // The start fills in the row it finds instead of adding a lesson, so there is a first version
    // and, further down, a single packaged lesson.
    EXPECT_EQ(stored["version"], 1);
    EXPECT_FALSE(stored["content"].toString().isEmpty());
    EXPECT_EQ(lessons(platform), QJsonArray({2}));
}

TEST(SampleCourse, TextsGetThePlayersFormOfTheirHtml)
{
    // Spacing counts, as whole strings are compared. In the first case the body's style moves to a
    // div with an 8px margin, the head goes, the 12px margins become 0, and 36 gains px, since CSS
    // reads a bare line-height as a multiple of the font size. In the second the earlier of two
    // background colors is dropped, which leaves two spaces; the later one wins in CSS anyway. The
    // third has neither a body nor a div and comes back unchanged.
    const struct
    {
        const char* editor;
        const char* player;
    } cases[] = {
        {R"(<html><head><style>p {}</style></head><body style=" font-size:24px;"><p style=" margin-top:12px; )"
         R"(margin-bottom:12px; -qt-block-indent:0; line-height:36; -qt-line-height-type: fixed;">Tide</p></body>)"
         R"(</html>)",
         R"(<div style="margin:8px; font-size:24px;"><p style=" margin-top:0px; margin-bottom:0px;  line-height:36px; )"
         R"(white-space: pre-wrap; word-wrap:break-word;">Tide</p></div>)"},
        // Without a body the whole text is kept.
        {R"(<div style="color:#333333;"><span style=" background-color:#ff0; background-color:#0f0;">a</span></div>)",
         R"(<div style="margin:8px;color:#333333;"><span style="  background-color:#0f0;">a</span></div>)"},
        {R"(<p style=" margin-left:4px">no semicolon</p>)", R"(<p style=" margin-left:4px">no semicolon</p>)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::playerHtml(c.editor), c.player) << c.editor;
}

} // namespace
