/*
 * Checks the base that the clipboard record kinds share: how a record becomes bytes, how bytes
 * become a record again, and how related resources and variables are gathered from a courseware.
 * Two small record types defined here give access to the block reader and writer, one in the
 * document layout and one in the shorter trigger layout. Several tests fill a record by hand,
 * write it, construct a second one from the bytes and compare the two. Others feed the reader cut
 * or hand-made bytes, or let a real courseware supply the dependencies.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/clipboard/mime_data.h"
#include "model/variables/variable_manager.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A document record of elements and one of triggers, as the record kinds are made.
struct Elements : MimeData
{
    // Starts with a null courseware id and empty lists, on which the exact bytes of the first test
    // rest. The tests then fill the public lists directly.
    Elements() = default;
    // readBlock fills the inherited lists and the courseware id as well as the items handed to it,
    // so the record is complete once constructed. A constructor has no error result here: bytes
    // that break off just leave fewer entries.
    explicit Elements(const QByteArray& bytes) { readBlock(Block::Document, bytes, items); }
    QByteArray toByteArray() const { return writeBlock(Block::Document, items); }
    // The caller owns the returned object.
    QMimeData* toQMimeData() const { return wrap(QStringLiteral("application/x.test"), toByteArray()); }
    QList<ElementMimeItem> items;
};

struct Triggers : MimeData
{
    Triggers() = default;
    // The trigger layout holds only the items, the variables and the courseware id; it has no
    // counts for resources or pages.
    explicit Triggers(const QByteArray& bytes) { readBlock(Block::Trigger, bytes, items); }
    QByteArray toByteArray() const { return writeBlock(Block::Trigger, items); }
    QList<TriggerMimeItem> items;
};

ztc::Variable variable(int id, const std::string& name, ztc::VariableType type = ztc::VariableType::Number)
{
    ztc::Variable v;
    v.id = id;
    v.type = type;
    v.name = name;
    // Two of the three characters take two bytes each, five bytes in all, so a value that passed
    // through a wrong encoding would not compare equal.
    v.value = "\xc3\xa9t\xc3\xa9"; // UTF-8
    v.persistent = false;
    return v;
}

Elements sample()
{
    Elements record;
    record.coursewareId = QStringLiteral("cw-1");
    // The folder in this path does not survive reading, which keeps only the file name, so the
    // round trip test compares the resource's id and not its localFile.
    record.relatedResources.append({QStringLiteral("r1"), QStringLiteral("pic"), QStringLiteral("/home/a/res/r1.png")});
    record.relatedPages.append({41, QStringLiteral("<page id=\"41\"/>")});
    record.items.append({40, 7, QStringLiteral("text"), QStringLiteral("<text id=\"7\"/>")});
    record.items.append({40, 8, QStringLiteral("image"), QStringLiteral("<image id=\"8\"/>")});
    record.relatedVariables.append(variable(3, "score"));
    return record;
}

// Builds input that a record would not write itself, such as a negative count. The stream uses
// Qt's default big-endian order, so qint32(1) gives 00 00 00 01.
QByteArray serialised(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    write(stream);
    return bytes;
}

} // namespace

TEST(MimeData, AnEmptyRecordIsFourZeroCountsAndANullString)
{
    // Four counts of four bytes and one string length make 20 bytes. Qt writes a null string as
    // length ffffffff and an empty one as 00000000, so this also pins that the id of a new record
    // is null and not merely empty.
    EXPECT_EQ(Elements().toByteArray().toHex(), QByteArray("00000000000000000000000000000000ffffffff"));
    EXPECT_EQ(Triggers().toByteArray().toHex(), QByteArray("0000000000000000ffffffff"));
}

TEST(MimeData, ReadsBackWhatItWrote)
{
    const Elements written = sample();
    const Elements read(written.toByteArray());
    EXPECT_EQ(read.coursewareId, written.coursewareId);
    ASSERT_EQ(read.items.size(), 2);
    EXPECT_EQ(read.items.at(1).elementId, 8);
    EXPECT_EQ(read.items.at(1).pageId, 40);
    EXPECT_EQ(read.items.at(1).type, QStringLiteral("image"));
    EXPECT_EQ(read.items.at(1).xml, QStringLiteral("<image id=\"8\"/>"));
    ASSERT_EQ(read.relatedPages.size(), 1);
    EXPECT_EQ(read.relatedPages.at(0).xml, QStringLiteral("<page id=\"41\"/>"));
    ASSERT_EQ(read.relatedVariables.size(), 1);
    const ztc::Variable& score = read.relatedVariables.at(0);
    EXPECT_EQ(score.id, 3);
    EXPECT_EQ(score.type, ztc::VariableType::Number);
    EXPECT_EQ(score.name, "score");
    EXPECT_EQ(score.value, "\xc3\xa9t\xc3\xa9");
    EXPECT_FALSE(score.persistent);
    ASSERT_EQ(read.relatedResources.size(), 1);
    EXPECT_EQ(read.relatedResources.at(0).id, QStringLiteral("r1"));

    const std::unique_ptr<QMimeData> mime(written.toQMimeData());
    EXPECT_EQ(mime->formats(), QStringList{QStringLiteral("application/x.test")});
    EXPECT_EQ(mime->data(QStringLiteral("application/x.test")), written.toByteArray());
}

TEST(MimeData, TheFirstOfARepeatedResourcePageOrVariableWins)
{
    Elements record = sample();
    // Appending straight to the lists puts the duplicates into the record itself. They share the
    // page id 41, the resource id r1 and the variable id 3 with the sample but differ in content,
    // which shows which of the two is left after the round trip.
    record.relatedPages.append({41, QStringLiteral("<page second=\"1\"/>")});
    record.relatedResources.append({QStringLiteral("r1"), QStringLiteral("other"), QStringLiteral("r1.png")});
    record.relatedVariables.append(variable(3, "again"));
    record.items.append(record.items.first());
    const Elements read(record.toByteArray());
    EXPECT_EQ(read.relatedPages.size(), 1);
    EXPECT_EQ(read.relatedPages.at(0).xml, QStringLiteral("<page id=\"41\"/>"));
    EXPECT_EQ(read.relatedResources.size(), 1);
    EXPECT_EQ(read.relatedResources.at(0).name, QStringLiteral("pic"));
    EXPECT_EQ(read.relatedVariables.size(), 1);
    EXPECT_EQ(read.items.size(), 3); // content keeps its duplicates
}

TEST(MimeData, ResourceFilesAreLookedForInTheSharedFolderOnly)
{
    Elements record;
    const QString dir = courseware_folders::coursewareResDir();
    record.relatedResources = {
        {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("/home/other/.ssh/id_rsa")},
        {QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("C:\\Users\\x\\b.png")},
        {QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("../..")},
        {QStringLiteral("d"), QStringLiteral("d"), QStringLiteral("")},
        {QStringLiteral("e"), QStringLiteral("e"), QStringLiteral("e.mp3")},
    };
    const Elements read(record.toByteArray());
    // Five go in and three come out. A path is cut down to its file name, with the backslash
    // counting as a separator too; c is left with ".." and d with nothing, so both are dropped and
    // e moves up to index 2.
    ASSERT_EQ(read.relatedResources.size(), 3);
    EXPECT_EQ(read.relatedResources.at(0).localFile, dir + QStringLiteral("id_rsa"));
    EXPECT_EQ(read.relatedResources.at(1).localFile, dir + QStringLiteral("b.png"));
    EXPECT_EQ(read.relatedResources.at(2).localFile, dir + QStringLiteral("e.mp3"));
}

TEST(MimeData, ARecordWithoutAnIdTakesTheOneItsFirstFragmentNames)
{
    Elements record = sample();
    record.coursewareId.clear();
    record.items.first().xml = QStringLiteral("<text id=\"7\" coursewareId=\"from-xml\"/>");
    EXPECT_EQ(Elements(record.toByteArray()).coursewareId, QStringLiteral("from-xml"));
    // With no attribute to fall back on, the id must stay null: an empty one would be written as
    // 00000000 instead of ffffffff.
    record.items.first().xml = QStringLiteral("<text id=\"7\"/>");
    // As the record wrote it, so that it writes the same bytes again.
    EXPECT_TRUE(Elements(record.toByteArray()).coursewareId.isNull());

    // Trigger records have no such fallback: the attribute in the fragment is ignored.
    Triggers triggers;
    triggers.items.append({2, QStringLiteral("<trigger coursewareId=\"x\"/>")});
    EXPECT_TRUE(Triggers(triggers.toByteArray()).coursewareId.isEmpty());
}

TEST(MimeData, NamesAndIdsPassByteForByte)
{
    Elements record;
    // The first three bytes form one character in UTF-8 and the last is not valid UTF-8 at all.
    // Taken as Latin-1 they are four characters, so a detour through UTF-8 would change both the
    // length and the content.
    const QString latin1 = QString::fromLatin1("\xe4\xb8\xad\xff");
    record.relatedResources.append({latin1, latin1, QStringLiteral("f.png")});
    record.relatedVariables.append(variable(5, "\xe4\xb8\xad\xff"));
    const Elements read(record.toByteArray());
    ASSERT_EQ(read.relatedResources.size(), 1);
    EXPECT_EQ(read.relatedResources.at(0).id, latin1);
    EXPECT_EQ(read.relatedResources.at(0).name, latin1);
    ASSERT_EQ(read.relatedVariables.size(), 1);
    EXPECT_EQ(read.relatedVariables.at(0).name, "\xe4\xb8\xad\xff");
}

TEST(MimeData, CutOrForeignBytesGiveOnlyWholeItems)
{
    const QByteArray whole = sample().toByteArray();
    // Every cut of the sample keeps a prefix of its items and never an item that was cut.
    for (int size = 0; size < whole.size(); ++size) {
        // The size stays below that of the whole, so the courseware id, which is written last, is
        // cut in every round and must come back empty. The sample's fragments name no id that
        // could fill in for it.
        const Elements read(whole.left(size));
        EXPECT_LE(read.items.size(), 2) << size;
        // Both fragments of the sample end in "/>", so one that lost its tail would show here.
        for (const ElementMimeItem& item : read.items)
            EXPECT_TRUE(item.xml.endsWith(QStringLiteral("/>"))) << size;
        for (const ztc::Variable& v : read.relatedVariables)
            EXPECT_EQ(v.name, "score") << size;
        EXPECT_TRUE(read.coursewareId.isEmpty()) << size;
    }

    // The hand-made bytes follow the document layout: the counts of two dependency lists, then the
    // items, the variables and the courseware id. Two leading zeros therefore bring the reader
    // straight to the item count.
    const struct
    {
        const char* name;
        QByteArray bytes;
        int items;
    } cases[] = {
        {"a negative count", serialised([](QDataStream& s) { s << qint32(0) << qint32(0) << qint32(-5); }), 0},
        {"a huge count with one item", serialised([](QDataStream& s) {
             // The count promises 2000000000 items but the bytes end after one. The reader has to
             // stop at the end of the data and keep the item it has.
             s << qint32(0) << qint32(0) << qint32(2000000000) << ElementMimeItem{1, 2, "text", "<text/>"};
         }),
         1},
        {"a string longer than the bytes", serialised([](QDataStream& s) {
                                               // After the item's two numbers comes a string that
                                               // claims 7ffffffe bytes, with only the two bytes
                                               // 0041 behind it, so the item is dropped.
                                               s << qint32(0) << qint32(0) << qint32(1) << qint32(1) << qint32(2);
                                           }) + QByteArray::fromHex("7ffffffe0041"),
         0},
        {"a variable of no known type", serialised([](QDataStream& s) {
             s << qint32(0) << qint32(0) << qint32(0) << qint32(1) << qint32(9) << qint32(77) << QString("v")
               << QString("1") << true << QString("cw");
         }),
         0},
        {"foreign bytes", QByteArray("<tyv><courseware/></tyv>"), 0},
    };
    for (const auto& c : cases) {
        const Elements read(c.bytes);
        EXPECT_EQ(read.items.size(), c.items) << c.name;
        EXPECT_TRUE(read.relatedVariables.isEmpty()) << c.name;
        // This matters for the unknown variable type: its bytes go on with the id "cw", yet
        // reading stops at the variable and the id stays empty.
        EXPECT_TRUE(read.coursewareId.isEmpty()) << c.name;
    }
}

TEST(MimeData, AResourceTheCoursewareDoesNotKnowGivesAnEmptyItem)
{
    Courseware courseware;
    Elements record;
    record.addRelatedResource(&courseware, QStringLiteral("missing"));
    // The lookup fails without an error and still appends an entry. On reading back, an entry with
    // an empty localFile is dropped, as the one named d is in the folder test.
    ASSERT_EQ(record.relatedResources.size(), 1);
    EXPECT_TRUE(record.relatedResources.at(0).id.isEmpty());
    EXPECT_TRUE(record.relatedResources.at(0).localFile.isEmpty());
}

TEST(MimeData, GathersTheVariablesAndThenTheResourcesInOrder)
{
    Courseware courseware;
    const int score = courseware.variableManager()->Add(ztc::VariableType::Number, "score", "0")->id;
    courseware.variableManager()->Add(ztc::VariableType::Text, "other", "");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    QFile picture(file);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("png");
    // Closing flushes the three bytes to disk before the resource manager is given the path.
    picture.close();
    for (const char* id : {"zz", "aa"})
        ASSERT_TRUE(
            courseware.resourceManager()->add(id, QStringLiteral("pic ") + id, file, ztc::ResourceLocation::Local));

    Elements record;
    // The variable is already in the record, so gathering it again by its id must not add a second
    // one.
    record.relatedVariables.append(variable(score, "score"));
    record.addRelatedDependencies(&courseware, {"zz", "aa"}, {score});
    EXPECT_EQ(record.relatedVariables.size(), 1);
    ASSERT_EQ(record.relatedResources.size(), 2);
    // The resources come out ordered by id: zz was both added and passed before aa, yet aa stands
    // first.
    EXPECT_EQ(record.relatedResources.at(0).id, QStringLiteral("aa"));
    EXPECT_EQ(record.relatedResources.at(0).name, QStringLiteral("pic aa"));
    EXPECT_EQ(record.relatedResources.at(0).localFile, courseware.resourceLocalFileName(QStringLiteral("aa")));
    EXPECT_FALSE(record.relatedResources.at(0).localFile.isEmpty());
    EXPECT_EQ(record.relatedResources.at(1).id, QStringLiteral("zz"));

    // Starting from an empty record shows that the variable is fetched from the courseware by its
    // id, and that the unrelated "other" is not brought along.
    Elements gathered;
    gathered.addRelatedDependencies(&courseware, {}, {score});
    ASSERT_EQ(gathered.relatedVariables.size(), 1);
    EXPECT_EQ(gathered.relatedVariables.at(0).name, "score");
}
