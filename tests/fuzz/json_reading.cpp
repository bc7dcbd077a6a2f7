// The one reader of JSON text from outside the program, beside Qt's own reading of the same text: the same error at the
// same offset, the same document but where Qt takes two keys that differ after a zero for one, and nothing lost of
// memory, whatever keys repeat and however deep. A document that reads, written and read again, writes the same text.
// Qt's reading is the reference alone, its losses not reported.

#include "base/json.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QJsonDocument>
#include <QJsonParseError>

#if defined(__SANITIZE_ADDRESS__)
#define VELBOR_FUZZ_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELBOR_FUZZ_HAS_LSAN 1
#endif
#endif
#ifdef VELBOR_FUZZ_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

QJsonDocument readByQt(const QByteArray& text, QJsonParseError* error)
{
#ifdef VELBOR_FUZZ_HAS_LSAN
    __lsan::ScopedDisabler qtLosesRepeatedMembers;
#endif
    return QJsonDocument::fromJson(text, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QJsonParseError error;
    const QJsonDocument document = ztcb::readJson(text, &error);
    QJsonParseError qtError;
    const QJsonDocument qtDocument = readByQt(text, &qtError);
    FUZZ_CHECK(error.error == qtError.error, "the text is refused otherwise than Qt refuses it");
    FUZZ_CHECK(error.offset == qtError.offset, "the refusal names another offset than Qt's");
    FUZZ_CHECK(text.contains('\0') || document.toVariant() == qtDocument.toVariant(),
               "the text reads as another document than Qt reads");
    if (document.isNull())
        return 0;

    const QByteArray written = document.toJson();
    const QJsonDocument reread = ztcb::readJson(written);
    FUZZ_CHECK(reread.toJson() == written, "a document written and read again writes another text");
    return 0;
}
