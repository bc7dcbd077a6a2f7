// The editor's start address, as the platform's pages open it.

#include "editor/app/application.h"
#include "model/util.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QUrl>

#include <algorithm>

namespace {

// Tests the Unicode category Cc, so U+007F to U+009F count as well as everything below U+0020; an
// empty text holds none.
bool HoldsControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Invalid UTF-8 turns into replacement characters, and an empty or malformed address still
    // goes on to the parser.
    const QUrl url(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    OpenCoursewareArgs args;
    // A marker set before parsing: if it is gone after a refusal, parseUrl wrote the id before it
    // gave up.
    args.coursewareId = QStringLiteral("untouched");
    if (!Application::parseUrl(url, args)) {
        FUZZ_CHECK(args.coursewareId == QLatin1String("untouched"), "a refused address changed the arguments");
        return 0;
    }
    FUZZ_CHECK(ztc::util::IsPlainFileName(args.coursewareId.toStdString()), "an id that is no plain file name");
    for (const QString& value : {args.coursewareId, args.tenantId, args.userSign, args.callbackUrl})
        FUZZ_CHECK(!HoldsControlCharacter(value), "a value holds a control character");
    return 0;
}
