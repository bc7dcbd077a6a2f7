// The zip of a presentation's exported pages, as the widget store reads its slides to show them: any zip that the
// conversion service took, made elsewhere. What it answers holds only pictures of the "data" folder, in slide order,
// within the bound.

#include "local_platform/packaging/slide_pictures.h"
#include "local_platform/refusal.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QTemporaryFile>

namespace {

constexpr qint64 kMaxBytes = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryFile file;
    FUZZ_CHECK(file.open() && file.resize(0) && file.seek(0), "the zip file cannot be written");
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size) && file.flush(),
               "the zip file cannot be written");
    try {
        const std::vector<platform::SlidePicture> slides = platform::readSlidePictures(file.fileName(), kMaxBytes);
        FUZZ_CHECK(!slides.empty(), "pages without slides were taken");
        qint64 total = 0;
        for (const platform::SlidePicture& slide : slides) {
            FUZZ_CHECK(!slide.mediaType.isEmpty() && !slide.name.contains('/'), "a slide is no picture of the folder");
            total += slide.bytes.size();
        }
        FUZZ_CHECK(total <= kMaxBytes, "the slides exceed their bound");
    } catch (const platform::Refusal&) {
    }
    return 0;
}
