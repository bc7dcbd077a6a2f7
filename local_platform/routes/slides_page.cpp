/*
 * Lays the page out as consecutive runs with known starts and sizes, so that its length is known
 * and any block can be produced without building the whole text. The constructor adds the runs in
 * page order, and block finds the run at an offset and encodes only what it needs.
 */
#include "local_platform/routes/slides_page.h"

#include <algorithm>

namespace platform {
namespace {

constexpr char kSlidesPlaceholder[] = "{{slides}}";
// Whole groups of three bytes, which are four characters of Base64.
constexpr qint64 kPictureBlockBytes = 3 << 14;

qint64 base64Size(qint64 bytes)
{
    return (bytes + 2) / 3 * 4;
}

} // namespace

SlidesPage::SlidesPage(const QString& markup, std::vector<SlidePicture> slides)
{
    const int at = markup.indexOf(kSlidesPlaceholder);
    add(markup.left(at).toUtf8(), false);
    for (std::size_t index = 0; index < slides.size(); ++index) {
        add(QString("<img alt=\"Slide %1\" src=\"data:%2;base64,")
                .arg(int(index) + 1)
                .arg(slides[index].mediaType)
                .toUtf8(),
            false);
        add(std::move(slides[index].bytes), true);
        add("\">\n", false);
    }
    add(markup.mid(at + int(qstrlen(kSlidesPlaceholder))).toUtf8(), false);
}

void SlidesPage::add(QByteArray bytes, bool isPicture)
{
    const qint64 size = isPicture ? base64Size(bytes.size()) : bytes.size();
    // Empty runs are left out, so each start is greater than the one before and block can search
    // by it.
    if (size == 0)
        return;
    m_parts.push_back({std::move(bytes), isPicture, m_size, size});
    m_size += size;
}

QByteArray SlidesPage::block(qint64 offset, qint64 count) const
{
    const auto part = std::upper_bound(m_parts.begin(), m_parts.end(), offset,
                                       [](qint64 at, const Part& next) { return at < next.start; });
    if (part == m_parts.begin() || offset >= m_size || count <= 0)
        return {};
    const Part& run = *std::prev(part);
    const qint64 within = offset - run.start;
    count = std::min(count, run.size - within);
    if (!run.isPicture)
        return run.bytes.mid(int(within), int(count));
    // From the group of three bytes that the offset falls in, as many groups as the block takes.
    const qint64 first = within / 4 * 3;
    // For within = 10 and count = 5, first is 6 and groups is (2 + 5 + 3) / 4 = 2: six bytes give
    // eight characters, of which two are skipped and five returned.
    const qint64 groups = (within % 4 + count + 3) / 4;
    const qint64 bytes = std::min({run.bytes.size() - first, groups * 3, kPictureBlockBytes});
    const QByteArray text = QByteArray::fromRawData(run.bytes.constData() + first, int(bytes)).toBase64();
    return text.mid(int(within % 4), int(count));
}

} // namespace platform
