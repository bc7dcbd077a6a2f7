// A learner's stored records, as the player reads them back: the first byte picks the JSON document of the store and
// of "learning_records.json", or the binary "widget_score.dat" of older players; the rest is its text. Records that
// read are written, read and written again, and the two written texts are equal.

#include "base/json.h"
#include "player/view/records/courseware_record.h"
#include "player/view/records/record_storage.h"
#include "player/view/records/widget_records.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

namespace {

QByteArray written(const ztcp::CoursewareRecord& record)
{
    QJsonObject document;
    ztcp::RecordStorage(&document).write(record);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

void readDocument(const QByteArray& text)
{
    const QJsonDocument parsed = ztcb::readJson(text);
    if (!parsed.isObject())
        return;
    QJsonObject document = parsed.object();
    ztcp::CoursewareRecord record;
    ztcp::RecordStorage(&document).read(record);
    const QByteArray first = written(record);

    QJsonObject again = ztcb::readJson(first).object();
    ztcp::CoursewareRecord reread;
    ztcp::RecordStorage(&again).read(reread);
    FUZZ_CHECK(written(reread) == first, "records read back write another text");
}

void readWidgetScores(const QByteArray& bytes)
{
    QTemporaryFile file;
    FUZZ_CHECK(file.open() && file.write(bytes) == bytes.size() && file.flush(), "the score file cannot be written");
    ztcp::WidgetRecords records;
    FUZZ_CHECK(records.load(file.fileName()), "a score file that exists was not read");
    // Each score takes a key and three fields.
    FUZZ_CHECK(records.scores.size() <= bytes.size() / 8, "more scores than the file can hold");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    if (data[0] % 2 == 0)
        readDocument(rest);
    else
        readWidgetScores(rest);
    return 0;
}
