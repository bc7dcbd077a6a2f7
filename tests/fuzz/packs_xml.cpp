// The update manifest, as the updater reads the file that it downloaded.

#include "webapi/editor/packs_xml.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QSet>
#include <QTemporaryFile>

// Parses the input from a real file on disk, then follows the chain of next packs from each listed
// version, which must stay within the list and never come back to a version.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryFile file;
    // The file outlives the input: after 100 bytes, a 10-byte manifest would otherwise keep 90 old
    // ones or start behind them.
    FUZZ_CHECK(file.open() && file.resize(0) && file.seek(0), "the manifest file cannot be written");
    // The manifest opens the file by name, so buffered bytes must be out first.
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size) && file.flush(),
               "the manifest file cannot be written");

    const ztcb::PacksXml manifest(file.fileName());
    for (auto pack = manifest.packs().cbegin(); pack != manifest.packs().cend(); ++pack) {
        FUZZ_CHECK(pack.key() == pack->version, "a pack is listed under another version");
        // The starting version counts as seen, so a chain from 1 to 2 and back to 1 fails.
        QSet<QString> seen{pack.key()};
        for (const ztcb::Pack& next : manifest.nextPacks(pack.key())) {
            FUZZ_CHECK(manifest.packs().contains(next.version), "a chain holds a pack that is not listed");
            FUZZ_CHECK(!seen.contains(next.version), "a chain repeats a version");
            seen.insert(next.version);
        }
    }
    return 0;
}
