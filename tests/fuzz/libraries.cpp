// The editor's effect and resource libraries, as they open from the text that the platform sends or that lies in
// the editor's folder. The first byte picks the library; the rest is its text. A library that reads is written, read
// and written again, and the two written texts are equal from the second writing on.

#include "editor/document/resources/resource_library.h"
#include "editor/effects/library/effect_library.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QString>

#include <optional>

namespace {

/// The library's text once the editor has read it and written it.
template <typename Library>
std::optional<QString> rewritten(Library& library, const QString& text)
{
    if (!Library::loadFromXml(text, library.value()))
        return std::nullopt;
    return library.toXml();
}

template <typename Library>
void checkRoundTrip(Library& library, const QString& text)
{
    // A text without a tree of folders opens without the effects' published folder, which only comes with a tree;
    // the editor always writes a tree, so a library is what it stays from its second writing on.
    const std::optional<QString> first = rewritten(library, text);
    if (!first)
        return;
    const std::optional<QString> written = rewritten(library, *first);
    FUZZ_CHECK(written.has_value(), "a library that the editor wrote does not read");
    FUZZ_CHECK(rewritten(library, *written) == written, "a library read back writes another text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication("fuzz-libraries");
    if (size == 0)
        return -1;

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    if (data[0] % 2 == 0) {
        static EffectLibrary effects;
        checkRoundTrip(effects, text);
    } else {
        static ResourceLibrary resources;
        checkRoundTrip(resources, text);
    }
    return 0;
}
