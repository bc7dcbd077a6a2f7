// The video maker's list of lessons, a text file that a teacher picks: a lesson id and a media name a line, split by
// tabs, commas, semicolons or a space. Each record that reads names a lesson once, by a positive id, and a media file
// by an absolute path.

#include "editor/videomaker/video_courseware_make_list.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/scratch_folder.h"
#include "tests/fuzz/support/target.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = scratchFolder().filePath("lessons.txt");
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the list cannot be written");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    VideoCoursewareMakeList list;
    list.loadFromTextFile(path);
    QSet<int> lessons;
    for (int row = 0; row < list.count(); ++row) {
        const VideoCoursewareMakeItem& item = *list.at(row);
        FUZZ_CHECK(item.lessonId > 0, "a record names no lesson");
        FUZZ_CHECK(!lessons.contains(item.lessonId), "a lesson is listed twice");
        lessons.insert(item.lessonId);
        FUZZ_CHECK(QFileInfo(item.mediaPath).isAbsolute(), "a media path is not absolute");
        FUZZ_CHECK(item.state == VideoCoursewareMakeItem::Untreated, "a new record is not untreated");
    }
    FUZZ_CHECK(list.at(list.count()) == nullptr && list.at(-1) == nullptr, "a row outside the list is there");
    return 0;
}
