/*
 * Feeds small manifests, a drawing and a style sheet to the resource maker in a scratch folder,
 * then checks the files it writes by their pixels, frames, length or text. The helper make()
 * writes the inputs and runs the maker, whose errors pass through it to the test. The last test
 * calls the maker's file writer directly.
 */
#include "resources/maker/component_maker.h"
#include "resources/maker/support.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QImageReader>

using namespace test_support;

namespace {

// Two squares side by side: the left in the accent token's colour, the right in the colour that
// the manifest entry sets. A pixel thus tells which half it came from.
constexpr char kTwoHalves[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 1" fill="@accent">
    <rect width="1" height="1"/><rect x="1" width="1" height="1" fill="currentColor"/></svg>)";

// Rewrites all three inputs on each call, so nothing from an earlier manifest or style sheet is
// read again.
void make(const std::string& manifest, const std::string& styleSheet = "")
{
    writeFile(scratchDir() / "in/manifest.json", manifest);
    writeFile(scratchDir() / "in/halves.svg", kTwoHalves);
    writeFile(scratchDir() / "in/look.qss", styleSheet);
    resource_maker::ComponentMaker({toQString(sourcePath("resources/tokens.json")), ICON_FONT, "ffmpeg",
                                    scratchPath("in"), scratchPath("out"), "qss"})
        .make();
}

QImage picture(const QString& path)
{
    return QImage(scratchPath("out/" + path));
}

} // namespace

TEST(ComponentMaker, MakesEachKindOfResource)
{
    make(R"({"prefix": "images", "defaults": {"size": 24, "color": "#ff0000"},
        "pictures": [
            {"path": "stop.png", "glyph": "stop"},
            {"path": "stop.svg", "glyph": "stop", "background": "@panel"},
            {"path": "/piece.png", "svg": "halves.svg", "size": [40, 10], "crop": [15, 0, 10, 10]},
            {"path": "turn_{n}.png", "svg": "halves.svg", "frames": 2, "spin": true},
            {"path": "sound.gif", "glyph": ["volume_mute", "volume_down", "volume_up"]}],
        "sounds": [{"path": "ding.wav", "seconds": 0.5, "wave": "if(lt(t,0.2),sin(2*PI*880*t),0.0)*1"}]})",
         "QLabel { color: @accent; background: @accentHover; }");

    EXPECT_EQ(picture("images/stop.png").pixelColor(6, 6), QColor(Qt::red));
    // The glyph leaves a transparent margin; the same point in stop.svg below shows the background
    // instead.
    EXPECT_EQ(picture("images/stop.png").pixelColor(4, 4).alpha(), 0);
    EXPECT_EQ(picture("images/stop@2x.png").size(), QSize(48, 48));
    EXPECT_EQ(picture("images/stop.svg").pixelColor(4, 4), QColor("#333333"));
    // Drawn 40 wide, the halves meet at x = 20. The crop starts at 15, so they meet at 20 - 15 =
    // 5: pixel 4 is still the accent, pixel 5 already red.
    EXPECT_EQ(picture("piece.png").pixelColor(4, 5), QColor("#6698ff"));
    EXPECT_EQ(picture("piece.png").pixelColor(5, 5), QColor(Qt::red));
    // Of two spinning frames this one is turned by half a circle, which brings the red right half
    // to the left. Unturned, this pixel would have the accent colour.
    EXPECT_EQ(picture("images/turn_1.png").pixelColor(4, 12), QColor(Qt::red));
    EXPECT_EQ(QImageReader(scratchPath("out/images/sound.gif")).imageCount(), 3);
    EXPECT_NEAR(probeSeconds(scratchDir() / "out/images/ding.wav"), 0.5, 0.01);
    // The longer name @accentHover must be replaced as a whole and not as @accent followed by
    // "Hover".
    EXPECT_EQ(readFile(scratchDir() / "out/qss/look.qss"), "QLabel { color: #6698ff; background: #80aaff; }");
}

TEST(ComponentMaker, RefusesWhatWouldComeOutBlank)
{
    // In turn: an unknown glyph, no size, neither glyph nor drawing, a drawing that does not
    // exist, and a colour that is none.
    for (const std::string entry :
         {R"("glyph": "no_such_glyph", "size": 24)", R"("glyph": "stop")", R"("size": 24)",
          R"("svg": "missing.svg", "size": 24)", R"("glyph": "stop", "size": 9, "color": "x")"})
        EXPECT_THROW(make(R"({"pictures": [{"path": "a.png", )" + entry + "}]}"), resource_maker::Error) << entry;
    // A misspelt token in a style sheet is refused too, not left in the text.
    EXPECT_THROW(make("{}", "QLabel { color: @acent; }"), resource_maker::Error);
}

// A program that runs from the build maps what the maker writes; a file written again keeps its mapping whole.
TEST(ComponentMaker, WritesAFileAgainWithoutChangingItUnderAMappingOfIt)
{
    const QString path = scratchPath("mapped.ttf");
    resource_maker::writeFile(path, QByteArray(8192, 'a'));
    QFile mapped(path);
    ASSERT_TRUE(mapped.open(QIODevice::ReadOnly));
    const uchar* bytes = mapped.map(0, mapped.size());
    ASSERT_NE(bytes, nullptr);

    resource_maker::writeFile(path, QByteArray(8192, 'b'));
    // The mapping still shows the old bytes while the path already gives the new ones, which holds
    // only if the path now names a new file.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), 8192), QByteArray(8192, 'a'))
        << "the mapped file was changed in place";
    EXPECT_EQ(resource_maker::readFile(path), QByteArray(8192, 'b'));
}
