// The page of a presentation's slides, made a block at a time as it is sent.

#include "local_platform/routes/slides_page.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

QByteArray randomBytes(int size)
{
    // The fixed seed gives the same bytes on every run, so a failure repeats; a shorter array is
    // the start of a longer one.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(55);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

TEST(SlidesPage, BlocksOfAnySizeMakeThePageWithEachSlideInBase64)
{
    const QString markup = "<html>{{slides}}</html>";
    // Sizes about the groups of three bytes that Base64 takes, and one of several blocks.
    const std::vector<platform::SlidePicture> slides = {{"a.png", "image/png", randomBytes(0)},
                                                        {"b.png", "image/png", randomBytes(1)},
                                                        {"c.gif", "image/gif", randomBytes(2)},
                                                        {"d.png", "image/png", randomBytes(3)},
                                                        {"e.jpg", "image/jpeg", randomBytes(200000)}};
    // The expected page is built whole with Qt's own Base64, so the page's block-wise encoding is
    // checked against a separate one.
    QByteArray expected = "<html>";
    for (std::size_t index = 0; index < slides.size(); ++index)
        expected +=
            QString("<img alt=\"Slide %1\" src=\"data:%2;base64,").arg(index + 1).arg(slides[index].mediaType).toUtf8()
            + slides[index].bytes.toBase64() + "\">\n";
    expected += "</html>";

    const platform::SlidesPage page(markup, slides);
    // Asserted first because the loop below runs until it has collected this many bytes.
    ASSERT_EQ(page.size(), expected.size());
    // Blocks of 7 start and end inside Base64's groups of four characters, while 1 << 20 exceeds
    // the whole page, whose largest slide takes 266668 characters.
    for (const qint64 count : {1, 7, 4096, 1 << 20}) {
        SCOPED_TRACE(count);
        QByteArray made;
        while (made.size() < page.size()) {
            const QByteArray block = page.block(made.size(), count);
            // An empty block would leave the offset where it is and the loop without end.
            ASSERT_FALSE(block.isEmpty());
            ASSERT_LE(block.size(), count);
            made += block;
        }
        // Compared as a bool, so that a failure doesn't print the whole page.
        EXPECT_TRUE(made == expected);
        EXPECT_TRUE(page.block(page.size(), count).isEmpty());
    }
}
