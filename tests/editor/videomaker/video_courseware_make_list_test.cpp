#include "editor/services/settings/global_settings.h"
#include "editor/videomaker/get_courseware_info_list_task.h"
#include "editor/videomaker/video_courseware_make_list.h"
#include "tests/editor/videomaker/maker_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QJsonArray>
#include <QMap>

#include <gtest/gtest.h>

using namespace maker_test;
using namespace test_support;

namespace {

QStringList rows(const VideoCoursewareMakeList& list)
{
    QStringList found;
    for (int row = 0; row < list.count(); ++row)
        found << QStringLiteral("%1 %2").arg(list.at(row)->lessonId).arg(list.at(row)->mediaPath);
    return found;
}

TEST(MakeList, AFolderGivesItsMp4FilesByName)
{
    const QString folder = scratchPath("videos");
    ASSERT_TRUE(QDir().mkpath(folder + "/d.mp4"));
    for (const char* name : {"b.MP4", "a.mp4", "c.mov", ".e.mp4", "B.mp4"})
        writeFile(scratchDir() / "videos" / name, "x");

    VideoCoursewareMakeList list;
    list.loadFromDir(QDir(folder));
    EXPECT_EQ(rows(list), QStringList({"0 " + folder + "/B.mp4", "0 " + folder + "/a.mp4", "0 " + folder + "/b.MP4"}));
    EXPECT_EQ(list.at(0)->state, VideoCoursewareMakeItem::Untreated);
    EXPECT_EQ(list.at(0)->packState, VideoCoursewareMakeItem::NotPackaged);

    list.loadFromDir(QDir(scratchPath("missing")));
    EXPECT_TRUE(list.isEmpty());
}

TEST(MakeList, ATextListSplitsEachLineAtItsFirstKindOfSeparator)
{
    // A byte-order mark, then lines with each separator, some that are refused, and a name of another script.
    const std::string text = "\xEF\xBB\xBF"
                             "12\tintro\n"
                             "13,clip.MOV\r\n"
                             "14;a;b\n"
                             "15 my first lesson\n"
                             "16,\n"
                             "17\n"
                             "abc,x\n"
                             "0,x\n"
                             "-3,x\n"
                             "12,again\n"
                             "  \n"
                             "18\t\t/absolute/v.mp4\n"
                             "19 , \xE8\xAF\xBE\xE7\xA8\x8B.mp4\n";
    const QString path = toQString(writeFile(scratchDir() / "lists" / "list.txt", text));
    const QString folder = scratchPath("lists") + '/';

    VideoCoursewareMakeList list;
    list.loadFromTextFile(path);
    EXPECT_EQ(rows(list), QStringList({
                              "12 " + folder + "intro.mp4",
                              "13 " + folder + "clip.MOV",
                              "14 " + folder + "a.mp4",
                              "15 " + folder + "my first lesson.mp4",
                              "16 " + folder + ".mp4",
                              "18 /absolute/v.mp4",
                              "19 " + folder + QString::fromUtf8("\xE8\xAF\xBE\xE7\xA8\x8B.mp4"),
                          }));

    VideoCoursewareMakeList copy = list;
    copy.at(0)->name = "changed";
    EXPECT_TRUE(list.at(0)->name.isEmpty());
    EXPECT_EQ(copy.count(), list.count());

    list.loadFromTextFile(scratchPath("no-such-list.txt"));
    EXPECT_TRUE(list.isEmpty());
}

TEST(MakeList, TheInformationTaskFillsTheRowsOfKnownLessonsInOneRequest)
{
    MakerSession session;
    // Two lessons of the platform, and one that it does not know.
    const QString first = session.platform.createCourseware("First");
    const QString second = session.platform.createCourseware("Second");
    const RunningPlatform::Reply known = session.platform.send("POST", "/api/courseware/courseware/v1/list/query", {},
                                                               R"({"coursewareIds":[1,2,3,4,5,6,7,8,9]})");
    QMap<QString, int> numbers;
    for (const QJsonValue lesson : known.data().toArray())
        numbers.insert(QString::number(lesson["tyvId"].toVariant().toLongLong()), lesson["coursewareId"].toInt());
    const int firstNumber = numbers.value(first);
    const int secondNumber = numbers.value(second);
    ASSERT_GT(firstNumber, 0);
    ASSERT_GT(secondNumber, 0);

    const QString text = QStringLiteral("%1,a\n%2,b\n999,c\n").arg(firstNumber).arg(secondNumber);
    VideoCoursewareMakeList list;
    list.loadFromTextFile(toQString(writeFile(scratchDir() / "known.txt", text.toStdString())));
    ASSERT_EQ(list.count(), 3);
    ASSERT_EQ(run(*new GetCoursewareInfoListTask(&list)).error, 0);
    EXPECT_EQ(list.at(0)->name, "First");
    EXPECT_EQ(list.at(0)->tyvId, first);
    EXPECT_EQ(list.at(1)->name, "Second");
    EXPECT_EQ(list.at(1)->tyvId, second);
    EXPECT_TRUE(list.at(2)->tyvId.isEmpty());

    // Rows that know their content id are not asked for again: with none left, the task ends at once.
    list.at(2)->lessonId = 0;
    ASSERT_EQ(run(*new GetCoursewareInfoListTask(&list)).error, 0);

    // A refused request changes no row.
    VideoCoursewareMakeList refused;
    refused.loadFromTextFile(toQString(writeFile(scratchDir() / "refused.txt", "5,a\n")));
    session.transport.setSettings({});
    *GlobalSettings::instance() = GlobalSettings(ztcb::Deployment::forPlatform("http://127.0.0.1:1"));
    EXPECT_NE(run(*new GetCoursewareInfoListTask(&refused)).error, 0);
    EXPECT_TRUE(refused.at(0)->tyvId.isEmpty());
}

} // namespace
