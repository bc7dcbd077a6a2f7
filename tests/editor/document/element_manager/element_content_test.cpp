#include "base/text_util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/elements/all_elements.h"
#include "model/resource.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/probed_media_facts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cstring>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString md5Of(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());
}

QString picture(const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = test_support::scratchPath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QString video(const QString& name, int width, int height)
{
    test_support::Clip clip;
    clip.seconds = 1;
    clip.width = width;
    clip.height = height;
    clip.framesPerSecond = 5;
    clip.withSound = false;
    return test_support::toQString(test_support::makeFlashAndBeepClip(name.toStdString(), clip));
}

/// The line of a text in that font, at single line height, as the canvas shows it.
double shownLine(const QFont& font)
{
    return ztcb::text_util::fixedLineHeight(QFontMetrics(font).height(), 1.0);
}

/// The height of that many rows of a text in that font at that line height, in percent, as the canvas lays them out.
int shownRows(int rows, const QFont& font, int lineHeight)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(QStringLiteral("<p style=\"margin:0px;\">Row</p>").repeated(rows));
    ztcb::text_util::setFixedLineHeights(document, lineHeight / 100.0);
    return static_cast<int>(document.size().height());
}

struct ElementContent : testing::Test
{
    ElementContent()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        manager = page->baseLayer()->elementManager();
    }

    /// Whether the element's resource is the file, stored under its MD5.
    void expectStoredUnderDigest(const std::string& resId, const QString& source) const
    {
        const QString id = QString::fromStdString(resId);
        EXPECT_EQ(id, md5Of(source));
        const QString stored = courseware.resourceLocalFileName(id);
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_EQ(readFile(stored), readFile(source));
    }

    /// Texts of these HTML in the editor's default style, to merge, kept for the test.
    std::vector<const ztc::ElementText*> textsOf(const QStringList& htmls)
    {
        std::vector<const ztc::ElementText*> made;
        for (const QString& html : htmls) {
            kept.push_back(std::make_unique<ztc::ElementText>());
            kept.back()->SetContent(html.toStdString());
            made.push_back(kept.back().get());
        }
        return made;
    }

    /// What the editor's media engine reads of the files added.
    const test_support::ProbedMediaFacts media;
    /// A text in the editor's default style, as texts are split from and merged into.
    const ztc::ElementText plain;
    Courseware courseware;
    SharedPage page;
    ElementManager* manager = nullptr;
    std::vector<std::unique_ptr<ztc::ElementText>> kept;
};

} // namespace

TEST_F(ElementContent, AddsEveryKindAndRealFilesAsGiven)
{
    // The size of each kind; the first is centred on the 1280 x 720 page and the second cascades by (10, 10).
    const struct
    {
        const char* kind;
        QSize size;
    } kinds[] = {
        {"text", {400, 52}},
        {"lineSegment", {10, 72}},
        {"line", {100, 0}},
        {"oneArrowLine", {100, 0}},
        {"twoArrowLine", {100, 0}},
        {"twoSegmentLine", {100, 0}},
        {"circle", {72, 72}},
        {"rect", {72, 72}},
        {"roundRect", {72, 72}},
        {"circleHint", {72, 70}},
        {"rectHint", {72, 70}},
        {"roundRectHint", {72, 70}},
        {"triangle", {82, 72}},
        {"table", {560, 250}},
        {"arc", {72, 100}},
        {"oneArrowArc", {72, 100}},
        {"twoArrowArc", {72, 100}},
        {"arrow", {98, 64}},
        {"bidirectionalArrow", {116, 64}},
        {"star", {68, 65}},
        {"bracket", {24, 120}},
        {"dynamicPanel", {320, 180}},
        {"widget", {1280, 720}},
        {"summaryControl", {1280, 720}},
        {"oralControl", {60, 60}},
        {"inputText", {230, 50}},
        {"wordpad", {300, 300}},
        {"radioButton", {60, 60}},
        {"checkBox", {60, 60}},
        {"audio", {160, 30}},
        {"video", {160, 30}},
    };
    for (const auto& entry : kinds) {
        const QString kind = QString::fromLatin1(entry.kind);
        Element* first = manager->addElement(kind, 0);
        Element* second = manager->addElement(kind, 0);
        ASSERT_TRUE(first && second) << entry.kind;
        const QRect centred(QPoint((1280 - entry.size.width()) / 2, (720 - entry.size.height()) / 2), entry.size);
        EXPECT_EQ(first->rect(), centred) << entry.kind;
        EXPECT_EQ(second->rect(), centred.translated(10, 10)) << entry.kind;
        EXPECT_FALSE(first->name().isEmpty()) << entry.kind;
        EXPECT_EQ(second->name(), first->name() + "1") << entry.kind;
    }
    // A digital input is an input text, and so continues its cascade.
    Element* digital = manager->addElement("digitalInput", 0);
    ASSERT_TRUE(digital);
    EXPECT_EQ(digital->rect(), QRect(545, 355, 230, 50));
    EXPECT_TRUE(element_util::isDigitalInputText(*digital));

    // The summary control carries both groups, with the pictures that the player draws it from.
    const auto* summary = manager->elementByName(element_util::getElementTypeStr("summaryControl"))
                              ->model()
                              ->As<ztc::ElementSummaryControl>();
    ASSERT_TRUE(summary);
    ASSERT_TRUE(summary->GetLearnedGroup() && summary->GetUnlearnedGroup());
    EXPECT_GT(summary->GetLearnedGroup()->GetChildCount(), 0);
    EXPECT_GT(summary->GetUnlearnedGroup()->GetChildCount(), 0);
    for (const char* id : {"e241e43b51881a3e32df686d1605e1e4", "753dde0422a98925cdb65549a81e0793"}) {
        const QString stored = courseware.resourceLocalFileName(QString::fromLatin1(id));
        EXPECT_FALSE(readFile(stored).isEmpty()) << id;
    }

    // Files: a picture larger than the page, a sound and a wide video, each added twice without a place.
    const QString photo = picture("photo.png", {2560, 1600});
    const QString tone = test_support::toQString(test_support::makeTone("tone.wav"));
    const QString film = video("film.mp4", 1920, 1080);

    Element* pictures[] = {manager->addImageElement({}, photo, Constants::kInvalidElementPos, 0),
                           manager->addImageElement({}, photo, Constants::kInvalidElementPos, 0)};
    Element* sounds[] = {manager->addAudioElement("Narration", tone, Constants::kInvalidElementPos, 0),
                         manager->addAudioElement("Narration", tone, Constants::kInvalidElementPos, 0)};
    Element* films[] = {manager->addVideoElement({}, film, Constants::kInvalidElementPos, 0),
                        manager->addVideoElement({}, film, QPoint(5, 6), 0)};
    for (Element* element : {pictures[0], pictures[1], sounds[0], sounds[1], films[0], films[1]})
        ASSERT_TRUE(element);

    // 2560 x 1600 fits as 1152 x 720; pictures always take the centre.
    EXPECT_EQ(pictures[0]->rect(), QRect(64, 0, 1152, 720));
    EXPECT_EQ(pictures[1]->rect(), pictures[0]->rect());
    // Named after the kind; the summary templates hold pictures too.
    EXPECT_TRUE(pictures[0]->name().startsWith(element_util::getElementTypeStr("image")));
    EXPECT_TRUE(pictures[1]->name().startsWith(element_util::getElementTypeStr("image")));
    EXPECT_NE(pictures[0]->name(), pictures[1]->name());
    expectStoredUnderDigest(pictures[0]->model()->As<ztc::ElementPic>()->GetResId(), photo);
    EXPECT_EQ(pictures[0]->model()->As<ztc::ElementPic>()->GetOriginResId(),
              pictures[0]->model()->As<ztc::ElementPic>()->GetResId());

    // Sounds added without a place continue the cascade of the audio elements above.
    EXPECT_EQ(sounds[0]->rect(), QRect(QPoint(580, 365), QSize(405, 60)));
    EXPECT_EQ(sounds[1]->rect(), sounds[0]->rect());
    EXPECT_EQ(sounds[0]->name(), "Narration");
    EXPECT_EQ(sounds[1]->name(), "Narration-1");
    expectStoredUnderDigest(sounds[0]->model()->As<ztc::ElementAudio>()->GetResId(), tone);
    EXPECT_NEAR(sounds[0]->model()->As<ztc::ElementAudio>()->GetDuration(), 1000, 100) << "the length is stored";

    const auto* played = films[0]->model()->As<ztc::ElementVideo>();
    EXPECT_EQ(films[0]->rect(), QRect(580, 365, 1280, 720));
    EXPECT_EQ(films[1]->rect(), QRect(5, 6, 1280, 720));
    EXPECT_NEAR(played->GetDuration(), 1000, 100);
    expectStoredUnderDigest(played->GetResId(), film);

    // Added on top, in order.
    EXPECT_EQ(films[1]->zValue(), element_util::maxZValue(manager->elements()));
    EXPECT_GT(films[1]->zValue(), pictures[0]->zValue());
}

TEST_F(ElementContent, FitsVideosToTheWidthOfThePage)
{
    const struct
    {
        QSize video;
        QSize element;
    } cases[] = {
        {{1920, 1080}, {1280, 720}},
        {{1920, 1200}, {1152, 720}},
        {{640, 1000}, {640, 1000}},
    };
    for (const auto& entry : cases) {
        const QString file = video(QStringLiteral("%1x%2.mp4").arg(entry.video.width()).arg(entry.video.height()),
                                   entry.video.width(), entry.video.height());
        const Element* element = manager->addVideoElement({}, file, Constants::kInvalidElementPos, 0);
        ASSERT_TRUE(element);
        EXPECT_EQ(QSize(element->width(), element->height()), entry.element) << entry.video.width();
        // Without an earlier video the first one is centred.
        if (entry.video == QSize(1920, 1080)) {
            EXPECT_EQ(element->pos(), QPoint(0, 0));
        }
    }
}

TEST_F(ElementContent, KeepsAVideoThatDoesNotOpenWithoutSizeOrDuration)
{
    const QString broken = test_support::scratchPath("broken.mp4");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video");
    file.close();

    const Element* element = manager->addVideoElement("clip", broken, Constants::kInvalidElementPos, 0);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->rect(), QRect(640, 360, 0, 0));
    EXPECT_EQ(element->model()->As<ztc::ElementVideo>()->GetDuration(), 0);
    EXPECT_EQ(element->name(), "clip");
}

TEST_F(ElementContent, StoresAudioAtTheDropPointOrInTheCentre)
{
    const QString tone = test_support::toQString(test_support::makeTone("beep.wav"));
    const Element* dropped[] = {manager->addAudioElement({}, tone, QPoint(30, 40), 0),
                                manager->addAudioElement({}, tone, QPoint(30, 40), 0)};
    const Element* centred[] = {manager->addAudioElement({}, tone, Constants::kInvalidElementPos, 0),
                                manager->addAudioElement({}, tone, Constants::kInvalidElementPos, 0)};
    for (const Element* element : dropped)
        EXPECT_EQ(element->pos(), QPoint(30, 40));
    for (const Element* element : centred)
        EXPECT_EQ(element->pos(), QPoint(437, 330));
    // A file that cannot be stored leaves the element without a resource.
    const Element* missing = manager->addAudioElement({}, test_support::scratchPath("gone.mp3"), {}, 0);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->model()->As<ztc::ElementAudio>()->GetResId().empty());
}

TEST_F(ElementContent, SizesAPictureOnAPanelPageToItself)
{
    auto* panel = static_cast<DynamicPanelElement*>(manager->addElement("dynamicPanel", 0));
    panel->addPanel("one", 0);
    Page* panelPage = panel->relatedPages().value(0);
    ASSERT_TRUE(panelPage);
    ASSERT_FALSE(panelPage->isStoryPage());

    const QString large = picture("large.png", {2000, 100});
    std::unique_ptr<ztc::Element> onPanel = element_util::createImageElement(panelPage, large, 0);
    ASSERT_TRUE(onPanel);
    EXPECT_EQ(onPanel->GetLayout().width, 2000);
    EXPECT_EQ(onPanel->GetLayout().height, 100);
    EXPECT_EQ(onPanel->GetName(), courseware.resourceManager()
                                      ->resourceById(QString::fromStdString(onPanel->As<ztc::ElementPic>()->GetResId()))
                                      ->name);

    // What is no picture is 1 x 1 there, and keeps the factory's size on a story page.
    const QString text = test_support::scratchPath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    std::unique_ptr<ztc::Element> broken = element_util::createImageElement(panelPage, text, 0);
    ASSERT_TRUE(broken);
    EXPECT_EQ(QSize(broken->GetLayout().width, broken->GetLayout().height), QSize(1, 1));
    const ztc::ElementPic fresh(0);
    std::unique_ptr<ztc::Element> onStory = element_util::createImageElement(page.Get(), text, 0);
    EXPECT_EQ(QSize(onStory->GetLayout().width, onStory->GetLayout().height),
              QSize(fresh.GetLayout().width, fresh.GetLayout().height));
}

TEST_F(ElementContent, ShadesTheHeadersOfANewTable)
{
    const struct
    {
        int type;
        int shaded;
    } cases[] = {{1, 0}, {2, 4}, {3, 5}, {4, 8}};
    for (const auto& entry : cases) {
        const Element* element = manager->addTableElement(entry.type, QPoint(1, 2), 0);
        ASSERT_TRUE(element);
        const auto* table = element->model()->As<ztc::ElementTable>();
        EXPECT_EQ(element->rect(), QRect(1, 2, 560, 250));
        ASSERT_EQ(table->GetRowCount(), 5);
        ASSERT_EQ(table->GetColumnCount(), 4);
        int shaded = 0;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 4; ++column) {
                const ztc::TableItem* cell = table->GetItem(row, column);
                const bool header = (row == 0 && (entry.type == 2 || entry.type == 4))
                                    || (column == 0 && (entry.type == 3 || entry.type == 4));
                EXPECT_EQ(cell->GetBackgroundColor(), header ? "#ffdddddd" : "#ffffffff");
                EXPECT_EQ(cell->GetBorderStyleOption().color, "#ffcccccc");
                EXPECT_EQ(cell->GetTextStyleOption().fontSize, 18);
                shaded += header;
            }
        }
        EXPECT_EQ(shaded, entry.shaded) << entry.type;
        EXPECT_EQ(table->GetHorizontalSectionSize(3), 140);
        EXPECT_EQ(table->GetVerticalSectionSize(4), 50);
        EXPECT_EQ(table->GetDefaultTextStyleOption()->fontFamily, "Source Han Sans CN Regular");
        EXPECT_EQ(table->GetDefaultTextStyleOption()->hAlign, ztc::TextHAlign::Left);
    }
}

TEST_F(ElementContent, PastesTextAsTallAsItsLines)
{
    const Element* empty = manager->addTextElement(QString(), 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->rect(), QRect(440, 335, 400, 52));
    EXPECT_EQ(empty->model()->As<ztc::ElementText>()->GetCharacterCount(), 0);

    const QString html = QStringLiteral("<p>one</p><p>two</p><p>three</p>");
    const Element* pasted = manager->addTextElement(html, 0);
    ASSERT_TRUE(pasted);
    const auto* text = pasted->model()->As<ztc::ElementText>();
    EXPECT_EQ(QString::fromStdString(text->GetContent()), html);
    EXPECT_EQ(text->GetCharacterCount(), html.length());
    // Its lines as the canvas shows them, without Qt's gaps around paragraphs that name no margin, each at the fixed
    // line height of the font that they are drawn in.
    EXPECT_EQ(pasted->height(), static_cast<int>(3 * shownLine(ztcb::text_util::unnamedLettersFont(*text))) + 16);
    EXPECT_GT(pasted->height(), empty->height());
    EXPECT_GT(pasted->zValue(), empty->zValue());
}

TEST_F(ElementContent, SplitsTextIntoStackedElements)
{
    const QStringList htmls{QStringLiteral("<p style=\"font-size:20px\">a</p>"),
                            QStringLiteral("<p align=\"center\"><b>b</b><br/>c</p>"), QStringLiteral("<p>d</p>")};
    const QRect rect(50, 100, 300, 400);
    const auto texts = manager->addTextElements(plain, htmls, true, rect);
    ASSERT_EQ(texts.size(), 3u);
    int top = rect.top();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const ztc::PropertyLayout& layout = texts[k]->GetLayout();
        EXPECT_EQ(QPoint(layout.x, layout.y), QPoint(50, top)) << k;
        EXPECT_EQ(layout.width, 300);
        EXPECT_TRUE(texts[k]->IsTextArea());
        EXPECT_EQ(QString::fromStdString(texts[k]->GetContent()), htmls[int(k)]);
        // The next one starts 6 above this one's bottom.
        top += layout.height - 6;
    }
    EXPECT_GT(texts[1]->GetLayout().height, texts[0]->GetLayout().height);
    EXPECT_EQ(texts[0]->GetFontSize(), 20);
    // Its "c" names no weight and is drawn regular, as it was in the text: the bold "b" does not make the record bold.
    EXPECT_FALSE(texts[1]->IsBold());
    EXPECT_EQ(texts[1]->GetTextHAlign(), ztc::TextHAlign::Center);
    EXPECT_EQ(texts[2]->GetTextHAlign(), ztc::TextHAlign::Left);
    // They are the caller's to add.
    EXPECT_TRUE(manager->elements().isEmpty());
}

// The lines of a text split on the canvas: the first brings the line height of its paragraph, the others none or one
// of their own. The canvas shows each at the new element's line height, and so is each measured.
TEST_F(ElementContent, MeasuresEachSplitLineAtTheLineHeightThatTheCanvasShows)
{
    const QString span = QStringLiteral("<span style=\" font-size:24px;\">%1</span></p>");
    const QStringList htmls{"<p style=\"line-height:38.57; -qt-line-height-type: fixed;\">" + span.arg("Evaporation"),
                            "<p>" + span.arg("Condensation"),
                            "<p style=\"line-height:80; -qt-line-height-type: fixed;\">" + span.arg("Precipitation")};
    QFont font(text_util::kDefaultFontFamily);
    font.setPixelSize(24);
    const int height = static_cast<int>(shownLine(font)) + 16;
    const QRect rect(440, 335, 400, 150);
    QList<QPoint> boxes;
    for (const auto& text : manager->addTextElements(plain, htmls, false, rect))
        boxes << QPoint(text->GetLayout().y, text->GetLayout().height);
    EXPECT_EQ(boxes, (QList<QPoint>{{335, height}, {335 + height - 6, height}, {335 + 2 * (height - 6), height}}));

    // Merged again, each stands at that height too, also where the first brings another.
    const auto merged = manager->addTextElement(textsOf({htmls[2], htmls[1], htmls[0]}), false, rect);
    EXPECT_EQ(merged->GetLayout().height, static_cast<int>(3 * shownLine(font)) + 16);
}

// Paragraphs in bare tags, as lessons made elsewhere store them, name no margin, and the canvas and the player show
// them without gaps: a text made of them is as tall as the same paragraphs with their margins stated as none.
TEST_F(ElementContent, ATextOfBareParagraphsIsAsTallAsItsLinesWithoutGaps)
{
    const QString bare = QStringLiteral("<p>Evaporation</p><p>Condensation</p><p>Precipitation</p>");
    const QString none = QString(bare).replace("<p>", "<p style=\"margin-top:0px; margin-bottom:0px;\">");
    const QRect rect(50, 100, 300, 400);
    // The pasted text's height, the split texts' tops and heights, the merged text's height.
    const auto sizes = [&](const QString& html) {
        QList<int> found{manager->addTextElement(html, 0)->height()};
        for (const auto& split : manager->addTextElements(plain, {html, html}, false, rect))
            found << split->GetLayout().y << split->GetLayout().height;
        found << manager->addTextElement(textsOf({html, html}), true, rect)->GetLayout().height;
        return found;
    };
    EXPECT_EQ(sizes(bare), sizes(none));
}

TEST_F(ElementContent, MergesTextsWithOneBreakBetweenParagraphs)
{
    const QRect rect(10, 20, 300, 50);
    const auto merged = manager->addTextElement(textsOf({"first", "second"}), false, rect);
    ASSERT_TRUE(merged);
    QTextDocument document;
    document.setHtml(QString::fromStdString(merged->GetContent()));
    EXPECT_EQ(document.toPlainText(), "first\nsecond");
    const ztc::PropertyLayout& layout = merged->GetLayout();
    EXPECT_EQ(QPoint(layout.x, layout.y), rect.topLeft());
    EXPECT_EQ(layout.width, 300);
    EXPECT_EQ(merged->GetCharacterCount(), static_cast<int>(QString::fromStdString(merged->GetContent()).length()));

    // Lists stay lists, and a paragraph after them leaves them.
    const auto lists = manager->addTextElement(
        textsOf({"<ul><li>one</li></ul>", "<ul><li>two</li></ul>", "<p>after</p>"}), true, rect);
    ASSERT_TRUE(lists);
    EXPECT_TRUE(lists->IsTextArea());
    document.setHtml(QString::fromStdString(lists->GetContent()));
    EXPECT_EQ(document.toPlainText(), "one\ntwo\nafter");
    EXPECT_TRUE(document.begin().textList());
    EXPECT_FALSE(document.lastBlock().textList());
    EXPECT_TRUE(manager->elements().isEmpty());
}

// Texts whose HTML Qt did not write, as lessons made elsewhere store them: bare paragraphs, divisions and line breaks.
// Split, each line is a text as tall as the canvas draws that line, in the element's font and at the line height of
// the text it came from; merged again, the text is as tall as all its lines.
TEST_F(ElementContent, SplitAndMergedTextsAreAsTallAsTheirLinesWhateverHtmlTheyCameWith)
{
    const struct
    {
        const char* what;
        QString html;
    } shapes[] = {
        {"bare paragraphs", "<p>Evaporation</p><p>Condensation</p><p>Precipitation</p>"},
        {"divisions", "<div>Evaporation</div><div>Condensation</div><div>Precipitation</div>"},
        {"line breaks", "Evaporation<br/>Condensation<br/>Precipitation"},
    };
    QFont font(text_util::kDefaultFontFamily);
    font.setPixelSize(24);
    const QRect rect(50, 100, 400, 300);
    for (const auto& shape : shapes) {
        for (const int lineHeight : {100, 130}) {
            SCOPED_TRACE(testing::Message() << shape.what << " at " << lineHeight << " %");
            Element* source = manager->addTextElement(shape.html, 0);
            ASSERT_TRUE(source);
            auto& text = *source->model()->As<ztc::ElementText>();
            text.SetLineHeight(lineHeight);
            text.SetTextVAlign(ztc::TextVAlign::Top);

            const QStringList lines = text_util::lineHtmls(shape.html);
            ASSERT_EQ(lines.size(), 3);
            const auto parts = manager->addTextElements(text, lines, false, rect);
            ASSERT_EQ(parts.size(), 3u);
            std::vector<const ztc::ElementText*> contents;
            for (const auto& part : parts) {
                EXPECT_EQ(part->GetLayout().height, shownRows(1, font, lineHeight) + 16);
                EXPECT_EQ(part->GetLineHeight(), lineHeight);
                EXPECT_EQ(part->GetTextVAlign(), ztc::TextVAlign::Top);
                EXPECT_EQ(part->GetFontSize(), 24);
                contents.push_back(part.get());
            }
            const auto merged = manager->addTextElement(contents, false, rect);
            ASSERT_TRUE(merged);
            EXPECT_EQ(merged->GetLayout().height, shownRows(3, font, lineHeight) + 16);
            EXPECT_EQ(merged->GetLineHeight(), lineHeight);
        }
    }
}

// A text of bare HTML is drawn in its element's size, weight and slant, which its lines name nothing of, and in the
// family of letters that name none, whatever family its element names: split, each part keeps the font of its text,
// and its box is as tall as its line is then drawn.
TEST_F(ElementContent, SplitPartsOfBareHtmlKeepTheFontOfTheirTextAndAreMeasuredAsTheyAreDrawn)
{
    const QString html = QStringLiteral("<p>Evaporation</p><p>Condensation</p>");
    Element* source = manager->addTextElement(html, 0);
    ASSERT_TRUE(source);
    auto& text = *source->model()->As<ztc::ElementText>();
    // A face whose rows are taller than those of the one that the letters are drawn in.
    constexpr char kOtherFamily[] = "Noto Serif CJK SC";
    text.SetFontSize(36);
    text.SetFontFamily(kOtherFamily);
    text.SetBold(true);
    text.SetItalic(true);
    QFont drawn(text_util::kDefaultFontFamily);
    drawn.setPixelSize(36);
    drawn.setBold(true);
    drawn.setItalic(true);
    QFont other = drawn;
    other.setFamily(kOtherFamily);
    ASSERT_NE(shownRows(1, other, 100), shownRows(1, drawn, 100));

    const auto parts = manager->addTextElements(text, text_util::lineHtmls(html), false, QRect(50, 100, 400, 300));
    ASSERT_EQ(parts.size(), 2u);
    for (const auto& part : parts) {
        EXPECT_EQ(part->GetFontSize(), 36);
        EXPECT_EQ(part->GetFontFamily(), kOtherFamily);
        EXPECT_TRUE(part->IsBold());
        EXPECT_TRUE(part->IsItalic());
        EXPECT_EQ(part->GetLayout().height, shownRows(1, drawn, 100) + 16);
    }
}

namespace {

/// The start of a text as Qt writes it, which names the font of its letters.
constexpr char kQtHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\np, li { white-space: "
    "pre-wrap; }\n</style></head><body style=\" font-family:'Source Han Sans CN Regular'; font-size:24px; "
    "font-weight:400; font-style:normal;\">\n";

/// The font of each letter of the HTML as the canvas and the player read it, where its letters name their own: its
/// pixel size and whether it is bold and italic, letter by letter as "36bi" or "20".
QStringList lettersOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList letters;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString font = QString::number(format.intProperty(QTextFormat::FontPixelSize))
                                 + (format.fontWeight() > QFont::Normal ? "b" : "") + (format.fontItalic() ? "i" : "");
            for (int k = 0; k < it.fragment().length(); ++k)
                letters << font;
        }
    }
    return letters;
}

} // namespace

// Texts in HTML that Qt did not write show their letters in their element's font. Merged, each text's letters keep
// the font that they were shown in, and the merged text is as tall as its rows are then drawn.
TEST_F(ElementContent, MergedTextsOfBareHtmlKeepTheFontOfEachTextsLetters)
{
    ztc::ElementText clouds, rivers, sea;
    clouds.SetContent("<p>Clouds</p><p>Rain</p>");
    clouds.SetFontSize(36);
    clouds.SetBold(true);
    rivers.SetContent("<div>Rivers</div>");
    rivers.SetFontSize(20);
    rivers.SetItalic(true);
    // Qt's HTML names its letters' font, whatever its element says.
    sea.SetContent(std::string(kQtHead) + "<p style=\" margin-top:0px; margin-bottom:0px;\">Sea</p></body></html>");
    sea.SetBold(true);
    const auto merged = manager->addTextElement({&clouds, &rivers, &sea}, false, QRect(50, 100, 400, 0));
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetFontSize(), 36) << "in the style of the first";
    EXPECT_TRUE(merged->IsBold());
    const QStringList letters = lettersOf(QString::fromStdString(merged->GetContent()));
    QStringList expected;
    for (const auto& [word, font] : {std::pair{"Clouds", "36b"}, {"Rain", "36b"}, {"Rivers", "20i"}, {"Sea", "24"}})
        for (int k = 0; k < int(QString(word).size()); ++k)
            expected << font;
    EXPECT_EQ(letters.join(' '), expected.join(' '));

    QFont large(text_util::kDefaultFontFamily);
    large.setPixelSize(36);
    large.setBold(true);
    QFont small(text_util::kDefaultFontFamily);
    small.setPixelSize(20);
    small.setItalic(true);
    QFont plainFont(text_util::kDefaultFontFamily);
    plainFont.setPixelSize(24);
    EXPECT_EQ(merged->GetLayout().height,
              shownRows(2, large, 100) + shownRows(1, small, 100) + shownRows(1, plainFont, 100) + 16);
}

// The player draws the HTML that the editor prepares for it: letters that HTML which Qt did not write names no font
// for are drawn in the element's weight and slant, as the canvas shows them; Qt's HTML stays as it names its letters.
TEST_F(ElementContent, ThePlayersTextShowsLettersThatNameNoFontInTheElementsWeightAndSlant)
{
    const struct
    {
        const char* what;
        std::string html;
        QString letters;
    } cases[] = {
        {"bare", "<p>Sun</p>", "36bi 36bi 36bi"},
        {"Qt's", std::string(kQtHead) + "<p>Sun</p></body></html>", "24 24 24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ztc::ElementText text;
        text.SetContent(c.html);
        text.SetFontSize(36);
        text.SetBold(true);
        text.SetItalic(true);
        element_util::updateTextPlayerContent(text);
        QString played = QString::fromStdString(text.GetPlayerContent());
        ztcb::text_util::displacePlayerLineHeight(played);
        EXPECT_EQ(lettersOf(played).join(' '), c.letters) << played.toStdString();
    }
}

// A line cut from Qt's HTML names no weight for regular letters, and they are drawn regular whatever the element of
// the text says: its part is measured so, and is as tall as one row where the line fits the box in regular letters.
TEST_F(ElementContent, SplitPartsOfQtsHtmlAreMeasuredInTheLettersThatTheyShow)
{
    const QString words = QStringLiteral("Evaporation and condensation");
    // In a face with a bold of its own, which is wider than its regular letters.
    std::string html = std::string(kQtHead) + "<p>" + words.toStdString() + "</p><p>Rain</p></body></html>";
    html.replace(html.find("Source Han Sans CN Regular"), std::strlen("Source Han Sans CN Regular"), "DejaVu Sans");
    ztc::ElementText text;
    text.SetContent(html);
    text.SetFontFamily("DejaVu Sans");
    text.SetBold(true);
    QFont regular(QStringLiteral("DejaVu Sans"));
    regular.setPixelSize(24);
    QFont bold = regular;
    bold.setBold(true);
    // The box, whose letters stand within the canvas's margins on either side.
    const int width = QFontMetrics(regular).horizontalAdvance(words) + 4 + 2 * ztcb::text_util::kTextMargin;
    ASSERT_GT(QFontMetrics(bold).horizontalAdvance(words) + 2 * ztcb::text_util::kTextMargin, width)
        << "bold letters would wrap";
    const auto parts = manager->addTextElements(text, text_util::lineHtmls(QString::fromStdString(text.GetContent())),
                                                false, QRect(50, 100, width, 300));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_FALSE(parts.front()->IsBold());
    EXPECT_EQ(parts.front()->GetLayout().height, shownRows(1, regular, 100) + 16);
}

namespace {

/// A text's letters as the canvas and the player draw them from the HTML that the player is given, one entry a letter:
/// the letter, then each property of its font and of its paragraph by name, so that a difference says which changed.
QList<QStringList> drawnLetters(ztc::ElementText text)
{
    element_util::updateTextPlayerContent(text);
    QTextDocument document;
    document.setDefaultFont(ztcb::text_util::unnamedLettersFont(text));
    document.setHtml(QString::fromStdString(text.GetPlayerContent()));
    QList<QStringList> letters;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat paragraph = block.blockFormat();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QFont font = format.font().resolve(document.defaultFont());
            const QString colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                       ? format.foreground().color().name()
                                       : QColor(QString::fromStdString(text.GetFontColor())).name();
            for (const QChar letter : it.fragment().text()) {
                if (letter.isSpace() || letter == QChar::ParagraphSeparator || letter == QChar::LineSeparator)
                    continue;
                letters.append({
                    letter,
                    QStringLiteral("weight %1").arg(font.weight() > QFont::Normal ? "bold" : "regular"),
                    QStringLiteral("italic %1").arg(font.italic()),
                    QStringLiteral("size %1").arg(font.pixelSize()),
                    QStringLiteral("family %1").arg(font.family()),
                    QStringLiteral("colour %1").arg(colour),
                    QStringLiteral("underline %1").arg(font.underline()),
                    QStringLiteral("strike-out %1").arg(font.strikeOut()),
                    QStringLiteral("letter spacing %1 %2").arg(font.letterSpacingType()).arg(font.letterSpacing()),
                    QStringLiteral("word spacing %1").arg(font.wordSpacing()),
                    QStringLiteral("vertical alignment %1").arg(format.verticalAlignment()),
                    QStringLiteral("alignment %1").arg(int(paragraph.alignment())),
                    QStringLiteral("first-line indent %1").arg(paragraph.textIndent()),
                    QStringLiteral("block indent %1").arg(paragraph.indent()),
                    QStringLiteral("direction %1").arg(block.textDirection()),
                    QStringLiteral("list %1").arg(block.textList() ? block.textList()->format().style() : 0),
                });
            }
        }
    }
    return letters;
}

/// Each letter of `made` is drawn as the same letter of `stored`: a letter that differs fails by its property's name.
void expectLettersAsStored(const QList<QStringList>& made, const QList<QStringList>& stored)
{
    ASSERT_EQ(made.size(), stored.size()) << "letters";
    for (int k = 0; k < stored.size(); ++k) {
        for (int p = 0; p < stored[k].size(); ++p)
            EXPECT_EQ(made[k][p].toStdString(), stored[k][p].toStdString())
                << "letter " << k << ", \"" << stored[k][0].toStdString() << "\"";
    }
}

} // namespace

// Texts of mixed runs, split into lines and merged again, keep each run's weight, slant, size, family and colour as
// the text stored them: a line's first run does not lend its font to the runs after it that name none of their own.
TEST_F(ElementContent, SplitAndMergedTextsKeepTheFontOfEachRunAsStored)
{
    const struct
    {
        const char* what;
        std::string html;
    } cases[] = {
        {"bold then plain", "<p><span style=\"font-weight:600\">Clouds</span> form</p><p>Rain falls</p>"},
        {"bold then italic",
         "<p><span style=\"font-weight:600\">Clouds</span> <span style=\"font-style:italic\">form</span></p>"
         "<p>Rain falls</p>"},
        {"italic then bold",
         "<p><span style=\"font-style:italic\">Clouds</span> <span style=\"font-weight:600\">form</span></p>"
         "<p>Rain falls</p>"},
        {"coloured then plain", "<p><span style=\"color:#c02020\">Clouds</span> form</p><p>Rain falls</p>"},
        {"sizes", "<p><span style=\"font-size:36px\">Clouds</span> <span style=\"font-size:14px\">form</span> now</p>"
                  "<p>Rain falls</p>"},
        {"a family then the default",
         "<p><span style=\"font-family:'DejaVu Serif'\">Clouds</span> form</p><p>Rain falls</p>"},
        // And each property that the canvas draws from a lesson's HTML, of a paragraph or of its letters.
        {"centred", "<p align=\"center\">Clouds form</p><p>Rain falls</p>"},
        {"right_aligned", "<p align=\"right\">Clouds form</p><p align=\"right\">Rain falls</p>"},
        {"centred_in_style", "<p style=\"text-align:center\">Clouds form</p><p>Rain falls</p>"},
        {"justified", "<p align=\"justify\">Clouds form over the sea and the hills</p><p>Rain falls</p>"},
        {"letter_spacing_in_pixels", "<p style=\"letter-spacing:4px\">Clouds form</p><p>Rain falls</p>"},
        {"letter_spacing_in_em", "<p>Clouds <span style=\"letter-spacing:0.2em\">form</span></p><p>Rain falls</p>"},
        {"letter_spacing_negative", "<p style=\"letter-spacing:-2px\">Clouds form</p><p>Rain falls</p>"},
        {"word_spacing", "<p style=\"word-spacing:16px\">Clouds form</p><p>Rain falls</p>"},
        {"first_line_indent", "<p style=\"text-indent:40px\">Clouds form</p><p>Rain falls</p>"},
        {"block_indent", "<p style=\"-qt-block-indent:1\">Clouds form</p><p>Rain falls</p>"},
        {"bulleted_list", "<ul><li>Clouds form</li><li>Rain falls</li></ul>"},
        {"numbered_list", "<ol><li>Clouds form</li><li>Rain falls</li></ol>"},
        {"underlined_and_struck_out", "<p><span style=\"text-decoration: underline\">Clouds</span> "
                                      "<span style=\"text-decoration: line-through\">form</span></p><p>Rain falls</p>"},
        {"paragraph_size", "<p style=\"font-size:36px\">To Tw AV fi</p><p style=\"font-size:36px\">We Ta</p>"},
        {"Qt's, bold then plain", (std::string(kQtHead)
                                   + "<p><span style=\" font-weight:600;\">Clouds</span> form</p><p>Rain falls</p>"
                                     "</body></html>")},
    };
    const QRect rect(50, 100, 400, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Element* source = manager->addTextElement(QString::fromStdString(c.html), 0);
        ASSERT_TRUE(source);
        const auto& text = *source->model()->As<ztc::ElementText>();
        const QList<QStringList> stored = drawnLetters(text);

        const auto parts =
            manager->addTextElements(text, text_util::lineHtmls(QString::fromStdString(c.html)), false, rect);
        ASSERT_EQ(parts.size(), 2u);
        QList<QStringList> split;
        std::vector<const ztc::ElementText*> contents;
        for (const auto& part : parts) {
            split.append(drawnLetters(*part));
            contents.push_back(part.get());
        }
        {
            SCOPED_TRACE("split");
            expectLettersAsStored(split, stored);
        }

        const auto merged = manager->addTextElement(contents, false, rect);
        ASSERT_TRUE(merged);
        SCOPED_TRACE("merged");
        expectLettersAsStored(drawnLetters(*merged), stored);
    }
}
