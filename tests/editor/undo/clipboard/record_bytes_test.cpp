/*
 * Runs the reader of every record kind listed in recordKinds over damaged bytes and checks what
 * comes out. That function builds valid bytes for each kind from the fixture courseware and pairs
 * them with a Reader, which turns any bytes into one text per item plus a character count. This
 * common form lets both tests loop over the kinds without knowing their types. The first test cuts
 * the bytes at every length and compares with the full reading; the second overwrites fields or
 * uses random bytes, where only the amount of output can be checked.
 */
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "model/element.h"
#include "model/triggers/trigger.h"
#include "tests/editor/undo/support/fixture_courseware.h"

#include <QMimeData>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

// Clipboard and drag bytes come from other programs and other users: whatever they hold, a reader gives only items
// that it read whole, in proportion to the bytes, and ends.
namespace {

using undo_test::FixtureCourseware;

/// What a reader made of some bytes, one text per item, and how many characters its texts hold.
struct Read
{
    QStringList items;
    qsizetype characters = 0;
};

// Callers name Item explicitly, because it could not be deduced from a lambda passed as the
// std::function parameter.
template <typename Item>
Read readItems(const QList<Item>& list, std::function<QString(const Item&)> text)
{
    Read read;
    for (const Item& item : list) {
        read.items.append(text(item));
        // Counts UTF-16 units of the printed text, so the digits and separators that the text
        // function adds count as well.
        read.characters += read.items.last().size();
    }
    return read;
}

/// A reader for the bytes of one record kind, as a paste or a drop would hand them over.
using Reader = std::function<Read(const QByteArray&)>;

// The caller takes ownership; the readers below put the result straight into a unique_ptr.
QMimeData* holding(const QString& type, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(type, bytes);
    return data;
}

// Only the length of the result is used. A variable with id 3, name "score" and value "0" becomes
// "3score0" and counts seven characters.
QString variables(const QList<ztc::Variable>& list)
{
    QStringList all;
    for (const ztc::Variable& variable : list)
        all << QString::number(variable.id) + QString::fromStdString(variable.name + variable.value);
    return all.join(QLatin1Char(','));
}

// Makes a reader for records that expose their items as a public const list, reached through a
// member pointer. Both arguments are captured by value, so the reader stays usable after this call
// has returned.
template <typename Record, typename Item>
Reader documentReader(const QList<Item> Record::*items, std::function<QString(const Item&)> text)
{
    return [items, text](const QByteArray& bytes) {
        const Record record(bytes);
        Read read = readItems<Item>(record.*items, text);
        // The dependencies count towards what the reader made of the bytes.
        read.characters += variables(record.relatedVariables).size();
        // localFile is not counted: reading puts the shared resource folder in front of the file
        // name, and that length does not come from the bytes.
        for (const ResourceMimeItem& resource : record.relatedResources)
            read.characters += resource.id.size() + resource.name.size();
        for (const PageMimeItem& page : record.relatedPages)
            read.characters += page.xml.size();
        return read;
    };
}

// The counterpart for trigger records, whose items are reached through a const accessor instead of
// a list member. Their layout has no resources or pages, so only the variables are added.
template <typename Record, typename Item>
Reader triggerReader(const QList<Item>& (Record::*items)() const, std::function<QString(const Item&)> text)
{
    return [items, text](const QByteArray& bytes) {
        const Record record(bytes);
        Read read = readItems<Item>((record.*items)(), text);
        read.characters += variables(record.relatedVariables).size();
        return read;
    };
}

// Holds the fields that travel with a slice. The generated resource id is left out because it is
// not written to the bytes.
QString sliceText(const MediaResource& slice)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(static_cast<int>(slice.type()))
        .arg(slice.refResId())
        .arg(slice.startTime())
        .arg(slice.endTime())
        .arg(slice.maxEndTime())
        .arg(slice.name());
}

// The valid bytes of one kind together with the function that reads them; the name only labels
// failures.
struct RecordKind
{
    const char* name;
    QByteArray bytes;
    Reader read;
};

// Each kind must give at least two items, or the cut test stops at its first assertion. Where one
// object would do, it is therefore passed twice. The bytes are complete copies, and the readers
// hold no reference to the fixture.
std::vector<RecordKind> recordKinds(FixtureCourseware& fixture)
{
    Page& page = fixture.page(11);
    QList<Element*> elements;
    // Small records, for every cut of them is read: a picture and a dynamic panel with the page of its panel.
    for (const Id id : {103, 107})
        elements.append(page.elementById(id));
    // The fixture has to keep a trigger on element 101 whose first case has at least two actions,
    // and two primary media on page 11, since they are fetched by index.
    ztc::Trigger* trigger = page.elementById(101)->model()->GetTriggers().GetAt(0);
    const MediaResource voice = page.primaryMedia()->at(0);
    const MediaResource music = page.primaryMedia()->at(1);

    const auto elementText = [](const ElementMimeItem& i) {
        return QStringLiteral("%1 %2 %3 %4").arg(i.pageId).arg(i.elementId).arg(i.type, i.xml);
    };
    const auto layerText = [](const LayerMimeItem& i) {
        return QStringLiteral("%1 %2 %3").arg(i.pageId).arg(i.layerId).arg(i.xml);
    };
    const auto pageText = [](const PageMimeItem& i) { return QStringLiteral("%1 %2").arg(i.pageId).arg(i.xml); };

    std::unique_ptr<QMimeData> slices(MediaResourceMimeData::toQMimeData({voice, music, voice}));
    std::unique_ptr<QMimeData> dragged(
        MediaResourceItemMimeData::toQMimeData(music, 11, 1, MediaResourceItemMimeData::FromPage));
    std::unique_ptr<QMimeData> files(
        MaterialFileMimeData::toQMimeData({{QStringLiteral("pic-1"), QStringLiteral("Picture")}, {"pic-2", "Two"}}));
    // The first composite carries a whole element record as hex text in its content. The second
    // has three empty strings beside its name, which covers items of nearly the smallest size.
    std::unique_ptr<QMimeData> composites(MaterialCompositeMimeData::toQMimeData(
        {{QStringLiteral("Quiz"), QString::fromLatin1(ElementMimeData({elements.at(0)}, false).toByteArray().toHex()),
          QStringLiteral("pic-1"), QStringLiteral("snap")},
         {"Empty", "", "", ""}}));

    // The elements entry joins two blocks, one with two elements and one with a single cut
    // element, so cuts also fall inside a second block and at the border between the two.
    return {
        {"elements",
         ElementMimeData(constParts(elements), false).toByteArray()
             + ElementMimeData({elements.at(1)}, true).toByteArray(),
         documentReader<ElementMimeData, ElementMimeItem>(&ElementMimeData::elements, elementText)},
        {"layers", LayerMimeData({&fixture.layer(12, 203), &fixture.layer(12, 203)}, false).toByteArray(),
         documentReader<LayerMimeData, LayerMimeItem>(&LayerMimeData::layers, layerText)},
        {"pages", PageMimeData({&fixture.page(12), &fixture.page(12)}).toByteArray(),
         documentReader<PageMimeData, PageMimeItem>(&PageMimeData::pages, pageText)},
        {"triggers", TriggerMimeData(fixture.courseware(), QList<ztc::Trigger*>{trigger, trigger}).toByteArray(),
         triggerReader<TriggerMimeData, TriggerMimeItem>(
             &TriggerMimeData::triggerDataList,
             [](const TriggerMimeItem& i) { return QString::number(i.conditionType) + i.xml; })},
        {"cases",
         TriggerCaseMimeData(fixture.courseware(),
                             QList<ztc::TriggerCase*>{trigger->GetCaseAt(0), trigger->GetCaseAt(0)})
             .toByteArray(),
         triggerReader<TriggerCaseMimeData, TriggerCaseMimeItem>(&TriggerCaseMimeData::triggerCaseDataList,
                                                                 [](const TriggerCaseMimeItem& i) { return i.xml; })},
        {"actions",
         TriggerActionMimeData(fixture.courseware(), QList<ztc::TriggerAction*>{trigger->GetCaseAt(0)->GetActionAt(0),
                                                                                trigger->GetCaseAt(0)->GetActionAt(1)})
             .toByteArray(),
         triggerReader<TriggerActionMimeData, TriggerActionMimeItem>(
             &TriggerActionMimeData::triggerActionDataList,
             [](const TriggerActionMimeItem& i) { return QString::number(i.actionType) + i.xml; })},
        {"slices", slices->data(MediaResourceMimeData::kType),
         [](const QByteArray& bytes) {
             const std::unique_ptr<QMimeData> data(holding(MediaResourceMimeData::kType, bytes));
             QList<MediaResource> read;
             // The result tells only whether the format is present. Damaged or empty bytes still
             // count as success and show up as fewer items.
             EXPECT_TRUE(MediaResourceMimeData::extractFromQMimeData(*data, read));
             return readItems<MediaResource>(read, sliceText);
         }},
        {"dragged slice", dragged->data(MediaResourceItemMimeData::kType),
         [](const QByteArray& bytes) {
             const std::unique_ptr<QMimeData> data(holding(MediaResourceItemMimeData::kType, bytes));
             MediaResource slice(ztc::MediaResource{});
             // No origin written here uses -1, so a page that is still -1 shows that the
             // extraction has not touched it.
             int page = -1;
             int index = -1;
             int kind = -1;
             Read read;
             // A drag is read as a whole or not at all, unlike the lists, which keep the slices
             // before the damage.
             if (MediaResourceItemMimeData::extractFromQMimeData(*data, slice, page, index, kind))
                 read = readItems<MediaResource>({slice}, sliceText);
             else
                 EXPECT_EQ(page, -1) << "a drag that fails leaves the origin as it was";
             // The origin becomes a second item, which gives this kind the two items the cut test
             // asks for. It is not added to the character count.
             if (page != -1)
                 read.items.append(QStringLiteral("%1 %2 %3").arg(page).arg(index).arg(kind));
             return read;
         }},
        {"material files", files->data(MaterialFileMimeData::kType),
         [](const QByteArray& bytes) {
             const std::unique_ptr<QMimeData> data(holding(MaterialFileMimeData::kType, bytes));
             QList<MaterialFileMimeItem> read;
             EXPECT_TRUE(MaterialFileMimeData::extractFromMimeData(*data, read));
             return readItems<MaterialFileMimeItem>(read,
                                                    [](const MaterialFileMimeItem& i) { return i.id + '/' + i.name; });
         }},
        {"material composites", composites->data(MaterialCompositeMimeData::kType),
         [](const QByteArray& bytes) {
             const std::unique_ptr<QMimeData> data(holding(MaterialCompositeMimeData::kType, bytes));
             QList<MaterialCompositeMimeItem> read;
             EXPECT_TRUE(MaterialCompositeMimeData::extractFromMimeData(*data, read));
             return readItems<MaterialCompositeMimeItem>(read, [](const MaterialCompositeMimeItem& i) {
                 return i.name + '/' + i.content + '/' + i.relatedResources + '/' + i.snapshot;
             });
         }},
    };
}

/// Nothing that a reader gives can be larger than the bytes it came from: every item takes four bytes at least, a
/// character of a string two, and a number of four bytes prints in at most eleven characters.
void expectInProportion(const Read& read, const QByteArray& bytes, const std::string& what)
{
    // For an empty record of 20 bytes this allows six items; for no bytes at all it allows one.
    EXPECT_LE(read.items.size(), bytes.size() / 4 + 1) << what;
    // The longest number, -2147483648, prints 11 characters from four bytes, or 2.75 a byte, which
    // the factor 3 covers. A string gives half a character a byte. The 16 leaves room for
    // separators when the input is tiny.
    EXPECT_LE(read.characters, 3 * bytes.size() + 16) << what;
}

TEST(RecordBytes, EveryRecordReadsBackAndACutGivesItsFirstItemsWhole)
{
    FixtureCourseware fixture;
    for (const RecordKind& kind : recordKinds(fixture)) {
        const Read whole = kind.read(kind.bytes);
        // With a single item, a cut could only give everything or nothing, and the order of the
        // items would go unchecked.
        ASSERT_GE(whole.items.size(), 2) << kind.name;
        for (int size = 0; size < kind.bytes.size(); ++size) {
            const Read read = kind.read(kind.bytes.left(size));
            const std::string what = std::string(kind.name) + " cut at " + std::to_string(size);
            // This has to end the test on failure, because the loop below indexes whole.items with
            // positions taken from read.items.
            ASSERT_LE(read.items.size(), whole.items.size()) << what;
            for (int i = 0; i < read.items.size(); ++i)
                EXPECT_EQ(read.items.at(i), whole.items.at(i)) << what;
            expectInProportion(read, kind.bytes, what);
        }
    }
}

TEST(RecordBytes, HugeOrBrokenFieldsAndRandomBytesGiveOnlyWholeItemsInProportion)
{
    FixtureCourseware fixture;
    // The fixed seed makes a run repeatable, so the round named in a failure message can be
    // reached again with the same bytes.
    std::mt19937 random(20261228);
    for (const RecordKind& kind : recordKinds(fixture)) {
        // A huge count or string length at every place where a field can start.
        for (int at = 0; at + 4 <= kind.bytes.size(); at += 2) {
            // As signed numbers these are 2147483647, -2 and -2147483648. The second is one below
            // ffffffff, the length that marks a null string, so it cannot pass as null.
            for (const char* field : {"\x7f\xff\xff\xff", "\xff\xff\xff\xfe", "\x80\x00\x00\x00"}) {
                QByteArray bytes = kind.bytes;
                // The length is given explicitly because the last pattern contains zero bytes, at
                // which a plain C string would end. Four bytes replace four, so the total size and
                // the limits stay the same.
                bytes.replace(at, 4, field, 4);
                expectInProportion(kind.read(bytes), bytes, std::string(kind.name) + " at " + std::to_string(at));
            }
        }
        // Bytes changed at random places, and bytes that are random throughout.
        std::uniform_int_distribution<int> byte(0, 255);
        // Changed bytes can still form valid items with other content, so there is nothing to
        // compare them with; only the proportion is checked.
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = kind.bytes;
            std::uniform_int_distribution<int> place(0, bytes.size() - 1);
            // Rounds change one to eight bytes in turn: round 0 changes one, round 7 eight, round
            // 8 one again. The same place may be drawn twice.
            for (int k = round % 8 + 1; k > 0; --k)
                bytes[place(random)] = static_cast<char>(byte(random));
            expectInProportion(kind.read(bytes), bytes, std::string(kind.name) + " round " + std::to_string(round));

            // The length runs from 0 to 96, so empty input is among the cases.
            QByteArray noise(std::uniform_int_distribution<int>(0, 96)(random), '\0');
            for (char& c : noise)
                c = static_cast<char>(byte(random));
            expectInProportion(kind.read(noise), noise, std::string(kind.name) + " noise " + std::to_string(round));
        }
    }
}

} // namespace
