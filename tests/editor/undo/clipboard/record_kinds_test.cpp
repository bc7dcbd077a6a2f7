/*
 * Builds every concrete clipboard record from the fixture courseware, the slice builder or literal
 * values and pins what it carries, what survives the bytes and what a damaged copy still gives.
 * Elements, layers and pages bring their panels' pages, resources and variables along, while
 * triggers, cases and actions bring variables only. The usual path is to construct a record, turn
 * it into bytes or mime data, read that back and compare the items as text. Media and material
 * records go through static functions instead, which fill a list or variables passed in by the
 * caller.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "model/element.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "tests/editor/undo/support/fixture_courseware.h"
#include "tests/model/document_builder.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

using undo_test::FixtureCourseware;

// GoogleTest constructs this anew for each test, so a test may change the fixture courseware
// without affecting the others.
struct Records : testing::Test
{
    // Looks on page 11 only; ids of elements on other pages cannot be used with these helpers.
    Element* element(Id id) { return fixture.page(11).elementById(id); }
    QList<const Element*> elements(std::initializer_list<Id> ids)
    {
        QList<const Element*> found;
        for (const Id id : ids)
            found.append(element(id));
        return found;
    }
    // The pointer refers into the fixture's own model, so it is good only while the fixture lives
    // and the element keeps this trigger first in its list.
    ztc::Trigger* clickTrigger() { return element(101)->model()->GetTriggers().GetAt(0); }

    FixtureCourseware fixture;
};

// Turning items into text lets whole lists be compared at once without comparison operators on the
// item types, and a failure prints the XML that differs.
QStringList texts(const QList<ElementMimeItem>& items)
{
    QStringList all;
    for (const ElementMimeItem& item : items)
        all << QStringLiteral("%1 %2 %3 %4").arg(item.pageId).arg(item.elementId).arg(item.type, item.xml);
    return all;
}

QStringList texts(const QList<LayerMimeItem>& items)
{
    QStringList all;
    for (const LayerMimeItem& item : items)
        all << QStringLiteral("%1 %2 %3").arg(item.pageId).arg(item.layerId).arg(item.xml);
    return all;
}

QStringList texts(const QList<PageMimeItem>& items)
{
    QStringList all;
    for (const PageMimeItem& item : items)
        all << QStringLiteral("%1 %2").arg(item.pageId).arg(item.xml);
    return all;
}

/// The items that a reader gave must be the first ones that were written, each whole.
void expectPrefix(const QStringList& written, const QStringList& read, int size)
{
    // A failed ASSERT leaves only this helper; the calling loop goes on with the next cut.
    ASSERT_LE(read.size(), written.size()) << size;
    // An empty result passes as a prefix of length zero, so this allows a reader to give nothing.
    // The separate full round trips show that it does give the items when the bytes are complete.
    EXPECT_EQ(read, written.mid(0, read.size())) << size;
}

} // namespace

TEST_F(Records, ElementsCarryTheirPanelsPagesResourcesAndVariables)
{
    const ElementMimeData record(elements({101, 103, 107}), false);
    EXPECT_EQ(record.coursewareId, QStringLiteral("fixture"));
    ASSERT_EQ(record.elements.size(), 3);
    EXPECT_EQ(record.elements.at(2).type, QStringLiteral("dynamicPanel"));
    EXPECT_EQ(record.elements.at(0).pageId, 11);
    // The cut flag has no field of its own in the record; it travels as an attribute inside the
    // element's XML.
    EXPECT_TRUE(record.elements.at(0).xml.contains(QLatin1String("cut=\"false\"")));
    ASSERT_EQ(record.relatedPages.size(), 1);
    // Page 31 belongs to the dynamic panel 107. It is not an element of the selection, yet the
    // panel could not be rebuilt elsewhere without it.
    EXPECT_EQ(record.relatedPages.at(0).pageId, 31);
    ASSERT_EQ(record.relatedVariables.size(), 1);
    EXPECT_EQ(record.relatedVariables.at(0).name, "score");
    ASSERT_EQ(record.relatedResources.size(), 1);
    EXPECT_EQ(record.relatedResources.at(0).id, QStringLiteral("pic-1"));
    // The panel is the last of the three elements, so looking at the first one alone would not
    // find it.
    EXPECT_TRUE(record.containsDynamicPanel());

    const ElementMimeData plain(elements({102}), true);
    EXPECT_TRUE(plain.relatedPages.isEmpty());
    EXPECT_TRUE(plain.elements.at(0).xml.contains(QLatin1String("cut=\"true\"")));
    EXPECT_FALSE(plain.containsDynamicPanel());
    EXPECT_FALSE(ElementMimeData({}, false).containsDynamicPanel());
    // Four counts and the length of a null string, four bytes each. With no elements there is
    // nothing to take a courseware id from, so it stays null and adds no characters.
    EXPECT_EQ(ElementMimeData({}, false).toByteArray().size(), 20);
}

TEST_F(Records, TwoElementBlocksReadAsOneRecord)
{
    const ElementMimeData first(elements({101}), false);
    const ElementMimeData second(elements({107}), false);
    // A block has no total length in front. The reader goes on with a new block where the previous
    // one ended and appends to the same lists, keeping the order of the blocks.
    const ElementMimeData read(first.toByteArray() + second.toByteArray());
    EXPECT_EQ(texts(read.elements), texts(first.elements) + texts(second.elements));
    EXPECT_EQ(read.relatedPages.size(), 1);
    EXPECT_EQ(read.coursewareId, QStringLiteral("fixture"));
}

TEST_F(Records, LayersAndPagesGatherThePagesOfTheirPanels)
{
    const LayerMimeData layers({&fixture.layer(11, 201), &fixture.layer(11, 202)}, true);
    ASSERT_EQ(layers.layers.size(), 2);
    EXPECT_EQ(layers.layers.at(1).layerId, 202);
    EXPECT_TRUE(layers.layers.at(0).xml.contains(QLatin1String("cut=\"true\"")));
    // The two layers together refer to two panel pages, which share one list and do not appear
    // under the layers themselves.
    ASSERT_EQ(layers.relatedPages.size(), 2);
    EXPECT_EQ(layers.relatedPages.at(0).pageId, 31);
    EXPECT_EQ(layers.relatedPages.at(1).pageId, 32);

    const PageMimeData pages({&fixture.page(12), &fixture.page(11)});
    ASSERT_EQ(pages.pages.size(), 2);
    // The pages keep the order in which they were passed, 12 before 11, and are not sorted by id.
    EXPECT_EQ(pages.pages.at(0).pageId, 12);
    EXPECT_EQ(pages.relatedPages.size(), 2);
    EXPECT_EQ(pages.relatedResources.size(), 4) << "both pictures and both slices";

    // Without an id in the courseware neither the record nor the page's XML can supply one, so the
    // fallback to the first fragment must also end with an empty id.
    fixture.courseware().setId(QString());
    const PageMimeData anonymous({&fixture.page(12)});
    EXPECT_TRUE(PageMimeData(anonymous.toByteArray()).coursewareId.isEmpty());
}

// Every record reads back from its own bytes, and every cut of them gives the first items whole or none.
TEST_F(Records, ReadBackFromTheirOwnBytesAndWholeItemsOnlyFromACut)
{
    const ElementMimeData elementRecord(elements({101, 103, 104, 107, 109}), false);
    const LayerMimeData layerRecord({&fixture.layer(11, 201), &fixture.layer(11, 202)}, false);
    const PageMimeData pageRecord({&fixture.page(11), &fixture.page(12)});

    const QByteArray elementBytes = elementRecord.toByteArray();
    // Items are compared with those of the record that was written, not with literals, so this
    // pins the round trip and leaves the XML format itself open.
    EXPECT_EQ(texts(ElementMimeData(elementBytes).elements), texts(elementRecord.elements));
    EXPECT_EQ(texts(ElementMimeData(elementBytes).relatedPages), texts(elementRecord.relatedPages));
    EXPECT_EQ(texts(LayerMimeData(layerRecord.toByteArray()).layers), texts(layerRecord.layers));
    EXPECT_EQ(texts(PageMimeData(pageRecord.toByteArray()).pages), texts(pageRecord.pages));
    EXPECT_EQ(PageMimeData(pageRecord.toByteArray()).relatedVariables.size(), 1);

    // Steps of seven reach every remainder modulo four (0, 7, 14 and 21 leave 0, 3, 2 and 1), so
    // cuts fall at different points inside numbers and strings while only a seventh of the sizes
    // is read.
    for (int size = 0; size < elementBytes.size(); size += 7) {
        const ElementMimeData read(elementBytes.left(size));
        expectPrefix(texts(elementRecord.elements), texts(read.elements), size);
        // The pages stand before the elements in the bytes. Once a cut falls among the elements,
        // the pages are already complete.
        expectPrefix(texts(elementRecord.relatedPages), texts(read.relatedPages), size);
    }
    const QByteArray layerBytes = layerRecord.toByteArray();
    for (int size = 0; size < layerBytes.size(); size += 7)
        expectPrefix(texts(layerRecord.layers), texts(LayerMimeData(layerBytes.left(size)).layers), size);
    const QByteArray pageBytes = pageRecord.toByteArray();
    for (int size = 0; size < pageBytes.size(); size += 7)
        expectPrefix(texts(pageRecord.pages), texts(PageMimeData(pageBytes.left(size)).pages), size);

    // The layer drag travels under the layer record's type with a payload of its own.
    QByteArray drag;
    // Read as a record, the leading 3 is taken for the count of a dependency list. The 28 bytes
    // behind it cannot fill three such entries, so the reader gives up before it gets to any
    // layers.
    QDataStream(&drag, QIODevice::WriteOnly) << qint32(3) << QString("layer drag") << qint32(-1);
    EXPECT_TRUE(LayerMimeData(drag).layers.isEmpty());
}

TEST_F(Records, TriggersCasesAndActionsCarryTheirVariablesOnce)
{
    const Courseware& courseware = fixture.courseware();
    // The cast picks the overload for a single trigger. A null pointer gives an empty record: two
    // zero counts and a null id, 12 bytes.
    EXPECT_EQ(TriggerMimeData(courseware, static_cast<ztc::Trigger*>(nullptr)).toByteArray().toHex(),
              QByteArray("0000000000000000ffffffff"));
    // A trigger without an event is left out of the list, so a record can hold fewer triggers than
    // were passed in.
    ztc::Trigger withoutEvent;
    EXPECT_TRUE(TriggerMimeData(courseware, QList<ztc::Trigger*>{&withoutEvent}).triggerDataList().isEmpty());

    ztc::Trigger* trigger = clickTrigger();
    const TriggerMimeData triggers(courseware, trigger);
    ASSERT_EQ(triggers.triggerDataList().size(), 1);
    EXPECT_EQ(triggers.triggerDataList().at(0).conditionType, static_cast<int>(ztc::ConditionType::Click));
    EXPECT_EQ(triggers.relatedVariables.size(), 1);
    const TriggerMimeData readTriggers(triggers.toByteArray());
    EXPECT_EQ(readTriggers.triggerDataList().at(0).xml, triggers.triggerDataList().at(0).xml);
    // The record was made with a courseware whose id is "fixture", yet no id comes back. Element
    // records differ here: theirs survives the round trip.
    EXPECT_TRUE(readTriggers.coursewareId.isEmpty());

    ztc::TriggerCase* triggerCase = trigger->GetCaseAt(0);
    ztc::TriggerAction* assign = triggerCase->GetActionAt(1);
    TriggerActionMimeData actions(courseware, QList<ztc::TriggerAction*>{assign, assign});
    // The same action is now in the record three times. Actions keep their duplicates, while the
    // variable they share is listed once, even across separate calls.
    actions.add(courseware, {assign});
    EXPECT_EQ(actions.triggerActionDataList().size(), 3);
    ASSERT_EQ(actions.relatedVariables.size(), 1);
    EXPECT_EQ(actions.triggerActionDataList().at(0).actionType, static_cast<int>(ztc::ActionType::Assignment));
    EXPECT_EQ(TriggerActionMimeData(actions.toByteArray()).triggerActionDataList().size(), 3);

    const TriggerCaseMimeData cases(courseware, triggerCase);
    const QByteArray caseBytes = cases.toByteArray();
    EXPECT_EQ(TriggerCaseMimeData(caseBytes).triggerCaseDataList().at(0).xml, cases.triggerCaseDataList().at(0).xml);
    // The record holds one case, so a cut gives either that case with its complete XML or an empty
    // list, for which the inner loop checks nothing.
    for (int size = 0; size < caseBytes.size(); ++size) {
        const TriggerCaseMimeData read(caseBytes.left(size));
        for (const TriggerCaseMimeItem& item : read.triggerCaseDataList())
            EXPECT_EQ(item.xml, cases.triggerCaseDataList().at(0).xml) << size;
    }
}

TEST(MediaRecords, SlicesReadBackWholeAndACutOneIsDropped)
{
    // An empty list gives no mime object at all, so callers have to allow for null. Material files
    // behave differently and give an object with empty data.
    EXPECT_EQ(MediaResourceMimeData::toQMimeData({}), nullptr);
    // The id holds a character outside ASCII and the name one outside Latin-1, so both show
    // whether text passes unchanged.
    MediaResource voice(builder::Slice("voice-\xe9", 100, 4000));
    voice.setName(QStringLiteral("Ansage \u4e2d"));
    const MediaResource video(builder::Slice("clip", 0, 9000, ztc::MediaType::Video));
    const std::unique_ptr<QMimeData> data(MediaResourceMimeData::toQMimeData({voice, video}));

    QList<MediaResource> read;
    ASSERT_TRUE(MediaResourceMimeData::extractFromQMimeData(*data, read));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(0).name(), voice.name());
    EXPECT_EQ(read.at(0).refResId(), QString::fromLatin1("voice-\xe9"));
    EXPECT_EQ(read.at(0).startTime(), 100);
    EXPECT_TRUE(read.at(0).genResId().isEmpty()) << "the generated resource does not travel";
    EXPECT_EQ(read.at(1).type(), ztc::MediaType::Video);

    const QByteArray bytes = data->data(MediaResourceMimeData::kType);
    QMimeData cut;
    // Removing a single byte breaks the last slice. The first one is still returned, and the call
    // still reports success.
    cut.setData(MediaResourceMimeData::kType, bytes.left(bytes.size() - 1));
    // Cleared so that the size checked below counts the slices of this extraction alone.
    read.clear();
    ASSERT_TRUE(MediaResourceMimeData::extractFromQMimeData(cut, read));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.at(0).endTime(), 4000);

    QMimeData foreign;
    QByteArray unknownType;
    // The fields stand in the order they are written: type, resource id, start, end, maximum end
    // and name. Apart from the type 77 they are well formed, so the type alone makes the reader
    // drop the slice.
    QDataStream(&unknownType, QIODevice::WriteOnly)
        << qint32(77) << QString("x") << qint64(0) << qint64(1) << qint64(1) << QString("n");
    foreign.setData(MediaResourceMimeData::kType, unknownType);
    read.clear();
    EXPECT_TRUE(MediaResourceMimeData::extractFromQMimeData(foreign, read));
    EXPECT_TRUE(read.isEmpty());
    // Failure is reported only when the format itself is absent; in the case above it was present
    // with nothing usable in it, and the call succeeded.
    EXPECT_FALSE(MediaResourceMimeData::extractFromQMimeData(QMimeData(), read));

    // A page's XML keeps no slice without length, so a paste must not bring one: it and what follows stay out.
    const MediaResource noLength(builder::Slice("voice", 4000, 4000));
    const std::unique_ptr<QMimeData> withNoLength(MediaResourceMimeData::toQMimeData({voice, noLength, video}));
    read.clear();
    ASSERT_TRUE(MediaResourceMimeData::extractFromQMimeData(*withNoLength, read));
    // Reading stops at the slice from 4000 to 4000 and does not skip it, so the valid video behind
    // it is lost too and one slice of three remains.
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.at(0).endTime(), 4000);
}

TEST(MediaRecords, ADraggedSliceCarriesItsOrigin)
{
    const MediaResource voice(builder::Slice("voice", 0, 4000));
    const std::unique_ptr<QMimeData> data(
        MediaResourceItemMimeData::toQMimeData(voice, 11, 2, MediaResourceItemMimeData::FromPage));
    // The target starts with values of its own, to show which of them the drag overwrites and
    // which it leaves alone.
    MediaResource read(builder::Slice("other", 1, 2));
    int page = -1;
    int index = -1;
    int kind = -1;
    ASSERT_TRUE(MediaResourceItemMimeData::extractFromQMimeData(*data, read, page, index, kind));
    EXPECT_EQ(read.refResId(), QStringLiteral("voice"));
    EXPECT_EQ(read.genResId(), QStringLiteral("gen-other")) << "kept, as the drag does not carry it";
    EXPECT_EQ(page, 11);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(kind, MediaResourceItemMimeData::FromPage);

    QMimeData cut;
    // Two bytes less leave the last field incomplete. A drag is one unit, so the whole extraction
    // fails.
    cut.setData(MediaResourceItemMimeData::kType, data->data(MediaResourceItemMimeData::kType).chopped(2));
    // Reset because the successful extraction above left 11 here, which would hide whether the
    // failing one writes to it.
    page = -1;
    EXPECT_FALSE(MediaResourceItemMimeData::extractFromQMimeData(cut, read, page, index, kind));
    EXPECT_EQ(page, -1);
    // The slice still has the value of the first extraction: a failing call does not touch the
    // caller's slice either.
    EXPECT_EQ(read.refResId(), QStringLiteral("voice"));

    // Start and end are both 2000. The bytes are complete, but a slice without length is refused
    // just as it is in the list format.
    const MediaResource silence(builder::Slice("silence", 2000, 2000));
    const std::unique_ptr<QMimeData> noLength(
        MediaResourceItemMimeData::toQMimeData(silence, 11, 0, MediaResourceItemMimeData::FromPage));
    EXPECT_FALSE(MediaResourceItemMimeData::extractFromQMimeData(*noLength, read, page, index, kind));
    EXPECT_EQ(read.refResId(), QStringLiteral("voice"));
}

TEST(MaterialRecords, ReadBackItemByItemAndDropACutOne)
{
    const std::unique_ptr<QMimeData> empty(MaterialFileMimeData::toQMimeData({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data(MaterialFileMimeData::kType).isEmpty());
    QList<MaterialFileMimeItem> files;
    // No files is a valid message: the format is present with no bytes, and extraction succeeds
    // without adding anything.
    EXPECT_TRUE(MaterialFileMimeData::extractFromMimeData(*empty, files));
    EXPECT_TRUE(files.isEmpty());

    const std::unique_ptr<QMimeData> two(
        MaterialFileMimeData::toQMimeData({{QStringLiteral("a1"), QStringLiteral("A")}, {"b2", "B"}}));
    ASSERT_TRUE(MaterialFileMimeData::extractFromMimeData(*two, files));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(1).id, QStringLiteral("b2"));
    EXPECT_EQ(files.at(1).name, QStringLiteral("B"));

    const MaterialCompositeMimeItem composite{QStringLiteral("Quiz \u4e2d"), QStringLiteral("00ff"),
                                              QStringLiteral("r1,r2"), QStringLiteral("snap")};
    const std::unique_ptr<QMimeData> composites(MaterialCompositeMimeData::toQMimeData({composite, composite}));
    const QByteArray bytes = composites->data(MaterialCompositeMimeData::kType);
    // The full size gives both items. Three bytes less break only the second, and three bytes in
    // total are fewer than the four that the first string's length takes, so nothing is read.
    for (const auto& [size, expected] : {std::pair{bytes.size(), 2}, {bytes.size() - 3, 1}, {3, 0}}) {
        QMimeData cut;
        cut.setData(MaterialCompositeMimeData::kType, bytes.left(size));
        QList<MaterialCompositeMimeItem> read;
        ASSERT_TRUE(MaterialCompositeMimeData::extractFromMimeData(cut, read));
        ASSERT_EQ(read.size(), expected) << size;
        // The items were written as equal copies, so whatever number of them a cut leaves can be
        // compared with the one original.
        for (const MaterialCompositeMimeItem& item : read) {
            EXPECT_EQ(item.name, composite.name);
            EXPECT_EQ(item.snapshot, composite.snapshot);
        }
    }
}
