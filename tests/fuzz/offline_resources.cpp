// What the offline download reads of a published courseware beside its content: the platform's list of the
// courseware's files ("address,size" a line), and the keys of the web widgets that its content in the player's XML
// shows. The first byte picks the reader; the rest is its text. A listed file that the download takes lands inside the
// cache, and so does a widget's page, or it is refused.

#include "player/core/loading/cache_file.h"
#include "sdk/offline/offline_lists.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QDir>

namespace {

const QString kShared = QStringLiteral("/cache/res");
const QString kOwn = QStringLiteral("/cache/42");

/// Whether a path names a file right inside the folder, whatever reads it as a path: Qt takes a path that starts with
/// a colon for a resource of its own.
bool isIn(const QString& path, const QString& folder)
{
    return path.startsWith(folder + '/') && QDir::cleanPath(path) == path && !path.mid(folder.size() + 1).contains('/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const QByteArray text(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    if (data[0] % 2 == 0) {
        for (const ztcp::offline_lists::ListedFile& file : ztcp::offline_lists::resourceFiles(text)) {
            FUZZ_CHECK(!file.url.contains('\n'), "a listed address holds a line break");
            const QString path = ztcp::offline_lists::landingPath(file.url, kShared, kOwn);
            FUZZ_CHECK(path.isNull() || isIn(path, kShared) || isIn(path, kOwn),
                       "a listed file lands outside the cache");
        }
        return 0;
    }

    const QStringList keys = ztcp::offline_lists::widgetKeys(QString::fromUtf8(text));
    FUZZ_CHECK(QStringList(keys).removeDuplicates() == 0, "a widget is fetched twice");
    for (const QString& key : keys) {
        FUZZ_CHECK(!key.isEmpty(), "a widget without a key is fetched");
        const QString path = ztcp::cacheFilePath(kOwn, ztcp::widgetPageFileName(key));
        FUZZ_CHECK(path.isNull() || isIn(path, kOwn), "a widget's page lands outside the cache");
    }
    return 0;
}
