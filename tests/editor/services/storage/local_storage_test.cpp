/*
 * Tests the store of keys and values in a database file and the cipher that seals texts with a key
 * file. Both work in the scratch folder, and making a new object on the same folder stands for a
 * restart. One test puts the two together by keeping a sealed value in the store.
 */
#include "editor/services/storage/local_storage.h"
#include "editor/services/storage/value_cipher.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

using namespace test_support;

namespace {

QString storePath()
{
    return toQString(scratchDir() / "local_storage.dat");
}

TEST(LocalStorage, KeepsValuesAcrossOpenings)
{
    // Used as key and as value; it survives only if both reach the database as data and not as
    // part of the statement.
    const QString tricky = "it's \"quoted\"; drop table velbor_local_storage; --";
    {
        LocalStorage store;
        EXPECT_EQ(LocalStorage::instance_, &store);
        // Before it is opened, a store refuses to insert and reads as empty.
        EXPECT_FALSE(store.insert("k", "v"));
        EXPECT_EQ(store.get("k"), "");
        ASSERT_TRUE(store.open(storePath()));
        // A store that is already open refuses a second open and goes on working.
        EXPECT_FALSE(store.open(storePath()));

        EXPECT_TRUE(store.insert("k", "first"));
        EXPECT_TRUE(store.insert("k", "second"));
        EXPECT_TRUE(store.insert(tricky, tricky));
        EXPECT_TRUE(store.insert("zero", QString("before") + QChar(0) + "after"));
        EXPECT_FALSE(store.insert("", "v"));
        EXPECT_EQ(store.get("never"), "");
    }
    EXPECT_EQ(LocalStorage::instance_, nullptr);

    LocalStorage store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_EQ(store.get("k"), "second");
    EXPECT_EQ(store.get(tricky), tricky);
    // The store keeps a value only up to its first zero character.
    EXPECT_EQ(store.get("zero"), "before");
}

TEST(LocalStorage, TwoStoresOnOneFileUseTwoConnections)
{
    LocalStorage first;
    LocalStorage second;
    ASSERT_TRUE(first.open(storePath()));
    // Qt replaces a connection when another is added under the same name, so two stores need two
    // names or the first would lose its own.
    const int connections = QSqlDatabase::connectionNames().size();
    ASSERT_TRUE(second.open(storePath()));
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections + 1);
    EXPECT_TRUE(first.insert("shared", "yes"));
    EXPECT_EQ(second.get("shared"), "yes");
}

TEST(LocalStorage, ADamagedFileDoesNotOpenAndReadsAsEmpty)
{
    writeFile(scratchDir() / "local_storage.dat", std::string(4096, '\x7f'));
    LocalStorage store;
    EXPECT_FALSE(store.open(storePath()));
    EXPECT_EQ(store.get("k"), "");
    EXPECT_FALSE(store.insert("k", "v"));
}

TEST(ValueCipher, SealsWithAPrivateKeyThatSurvivesARestart)
{
    const QString folder = toQString(scratchDir());
    const QString sealed = ValueCipher(folder).seal("pass word");
    EXPECT_FALSE(sealed.contains("pass"));
    // Sealing the same text twice gives different results, so sealed values cannot be compared to
    // see whether their texts are equal.
    EXPECT_NE(ValueCipher(folder).seal("pass word"), sealed);
    EXPECT_EQ(ValueCipher(folder).open(sealed), "pass word");
    EXPECT_EQ(QFile::permissions(folder + "/local_storage.key") & 0x0077, 0);

    QByteArray changed = QByteArray::fromBase64(sealed.toLatin1());
    // One flipped bit in the last byte has to give no value at all rather than a changed text.
    changed[changed.size() - 1] = static_cast<char>(changed.back() ^ 1);
    EXPECT_EQ(ValueCipher(folder).open(QString::fromLatin1(changed.toBase64())), std::nullopt);
    EXPECT_EQ(ValueCipher(folder).open("plain text"), std::nullopt);

    QDir(folder).mkdir("other");
    // Another folder has another key, which does not open the value.
    EXPECT_EQ(ValueCipher(folder + "/other").open(sealed), std::nullopt);
}

TEST(LocalStorage, AStoreAndKeyThatAnOlderEditorLeftReadableAreTakenToTheirOwner)
{
    const QString folder = toQString(scratchDir());
    const QString sealed = ValueCipher(folder).seal("pass word");
    {
        LocalStorage store;
        ASSERT_TRUE(store.open(storePath()));
        EXPECT_TRUE(store.insert("k", sealed));
    }
    // Both files are opened to other readers after they were made, as only opening them again is
    // to narrow their permissions. That is why the last check comes after the store and the cipher
    // were both used.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& path : {storePath(), folder + "/local_storage.key"})
        ASSERT_TRUE(QFile::setPermissions(path, readable));

    LocalStorage store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_EQ(ValueCipher(folder).open(store.get("k")), "pass word");
    for (const QString& path : {storePath(), folder + "/local_storage.key"})
        EXPECT_EQ(QFile::permissions(path) & 0x0077, 0) << path.toStdString();
}

TEST(ValueCipher, OpensAValueWholeWhateverCharactersItHolds)
{
    const ValueCipher cipher(toQString(scratchDir()));
    const QChar zero(0);
    // An empty value must come back as a value, distinct from the nullopt of a failure. Unlike the
    // store, the cipher keeps zero characters and what follows them.
    for (const QString& value :
         {QString(), QString("a") + zero + "b", QString(zero), QStringLiteral("课文 \u2028 'x'")}) {
        const std::optional<QString> opened = cipher.open(cipher.seal(value));
        ASSERT_TRUE(opened.has_value()) << value.toStdString();
        EXPECT_EQ(*opened, value) << value.size();
    }
}

} // namespace
