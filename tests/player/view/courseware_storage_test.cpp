/*
 * Checks the SQLite store that keeps the player's contents and learning records: what it answers,
 * what the file itself holds, and how it treats damaged, unreachable or too widely readable files.
 * The tests go through the store's own methods and, where the raw rows matter, through a second
 * connection that reads or rewrites them. Each test opens the store itself, as the fixture leaves
 * it closed.
 */
#include "player/view/records/courseware_storage.h"

#include "base/log_stream.h"

#include "tests/support/qt/paths.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ztcp {
namespace {

class CoursewareStorageTest : public testing::Test
{
protected:
    /// Runs a statement behind the store's back, and answers its first value.
    QVariant sql(const QString& statement) const
    {
        QVariant value;
        {
            // The database and the query must be gone before removeDatabase(), which otherwise
            // warns that the connection is still in use. Hence the inner block, with the value
            // kept outside it.
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "probe");
            database.setDatabaseName(path);
            EXPECT_TRUE(database.open());
            QSqlQuery query(database);
            EXPECT_TRUE(query.exec(statement));
            if (query.next())
                value = query.value(0);
        }
        QSqlDatabase::removeDatabase("probe");
        return value;
    }

    const QString path = test_support::scratchPath(CoursewareStorage::kFileName);
    CoursewareStorage store;
};

TEST_F(CoursewareStorageTest, KeepsOneEncipheredContentForEachCourseware)
{
    // Pasted into a statement, this id would end the string and drop the table. It has to work as
    // plain data.
    const QString id = "7'; drop table coursewares; --";
    const QString content = QString::fromUtf8("{\"lesson\":\"Photosynthesis 光合\"}");
    ASSERT_TRUE(store.open(path));
    EXPECT_FALSE(store.open(path));
    EXPECT_TRUE(store.delContent(id)) << "before the table exists";
    ASSERT_TRUE(store.insertContent(id, "{}", "ann"));
    // The second insert under the same id replaces the first, so the count below is 1 and not 2.
    ASSERT_TRUE(store.insertContent(id, content, "ann"));

    // A store with no memory of the insert reads the content, so the file, the id and the user's
    // name must be enough to decipher it.
    CoursewareStorage second;
    ASSERT_TRUE(second.open(path));
    EXPECT_EQ(second.getContent(id, "ann"), content);
    EXPECT_NE(second.getContent(id, "bob"), content);
    EXPECT_EQ(sql("select count(*) from coursewares"), 1);
    EXPECT_EQ(test_support::readFile(path.toStdString()).find("Photosynthesis"), std::string::npos);

    EXPECT_TRUE(second.delContent(id));
    EXPECT_TRUE(store.getContent(id, "ann").isEmpty());
}

TEST_F(CoursewareStorageTest, ANewStoreHoldsNothingWithoutAFailure)
{
    QStringList lines;
    ztcb::installLogHandler({false, nullptr, [&](int, const QString& text) { lines.append(text); }});
    // Declared after the list, so the handler that refers to the list is removed before the list
    // goes.
    const auto restore = qScopeGuard([] { ztcb::installLogHandler({}); });
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(store.getLearningRecords("7_ann").isEmpty());
    EXPECT_TRUE(store.getContent("7", "ann").isEmpty());
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();

    // Once a table is there, a missing row is still reported.
    ASSERT_TRUE(store.insertLearningRecords("8_ann", "{}"));
    EXPECT_TRUE(store.getLearningRecords("7_ann").isEmpty());
    EXPECT_EQ(lines.filter("failed to get learning records").size(), 1) << lines.join('\n').toStdString();
}

TEST_F(CoursewareStorageTest, EnciphersAPlainRowWhenItIsFirstRead)
{
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.insertContent("1", "x", "ann"));
    // Puts readable bytes where the store had written enciphered ones. The first read must answer
    // them as they are and also rewrite the row, so the second read has to decipher it.
    sql("update coursewares set content = cast('{\"a\":1}' as blob)");

    EXPECT_EQ(store.getContent("1", "ann"), "{\"a\":1}");
    EXPECT_FALSE(sql("select content from coursewares").toByteArray().startsWith('{'));
    EXPECT_EQ(store.getContent("1", "ann"), "{\"a\":1}");
}

TEST_F(CoursewareStorageTest, ReadsOnlyRecordsThatLookLikeDocuments)
{
    EXPECT_FALSE(store.insertLearningRecords("k", "{}")) << "closed";
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.insertLearningRecords("k", "{}"));
    EXPECT_EQ(store.getLearningRecords("k"), "{}");

    sql("update learningRecords set content = '{}'");
    EXPECT_TRUE(store.getLearningRecords("k").isEmpty()) << "not a blob";
    // This is stored without complaint, but what comes out does not look like a document and is
    // answered as empty.
    ASSERT_TRUE(store.insertLearningRecords("k", "noise"));
    EXPECT_TRUE(store.getLearningRecords("k").isEmpty());
}

TEST_F(CoursewareStorageTest, SetsADamagedFileAsideAndStartsEmpty)
{
    // Such bytes lack the header of an SQLite file. The store still opens, with a new file in
    // place of this one.
    test_support::writeFile(path.toStdString(), std::string(8192, 'x'));
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(store.insertLearningRecords("k", "{}"));
    EXPECT_TRUE(QFile::exists(path + ".damaged"));
}

TEST_F(CoursewareStorageTest, WarnsOfAStoreThatCannotBeOpened)
{
    QStringList warnings;
    ztcb::installLogHandler({false, nullptr, [&](int level, const QString& text) {
                                 if (level >= static_cast<int>(ztcb::LogLevel::Warning))
                                     warnings.append(text);
                             }});
    const auto restore = qScopeGuard([] { ztcb::installLogHandler({}); });
    // SQLite creates a missing file, but not the directory it should lie in.
    EXPECT_FALSE(CoursewareStorage().open(test_support::scratchPath("missing/store.dat")));
    EXPECT_TRUE(warnings.join('\n').contains("failed to open courseware database"))
        << warnings.join('\n').toStdString();
}

TEST_F(CoursewareStorageTest, IsForItsOwnerAloneWhateverTheMaskAndAnOlderStoreIsTightened)
{
    // Qt reports the owner's rights a second time as those of the current user, so both sets are
    // expected.
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // This mask takes away just the write rights of others, so a file created with the usual 0666
    // would end up as 0644. The store has to reach 0600 by itself.
    const mode_t usual = ::umask(S_IWGRP | S_IWOTH);
    // The mask belongs to the whole process and would otherwise carry over into later tests.
    const auto restoreMask = qScopeGuard([usual] { ::umask(usual); });

    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.insertLearningRecords("7", "{\"page\":1}"));
    EXPECT_EQ(QFile::permissions(path), owner);
    store.close();

    // An older player left it readable by everyone.
    ASSERT_TRUE(QFile::setPermissions(path, owner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(QFile::permissions(path), owner);
    EXPECT_EQ(store.getLearningRecords("7"), "{\"page\":1}");
}

} // namespace
} // namespace ztcp
