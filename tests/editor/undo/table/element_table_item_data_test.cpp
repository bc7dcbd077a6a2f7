/*
 * Pins down the bytes in which table cells are put on the clipboard, and the numbers of the cell
 * roles. The helpers make cells that differ by index and compare them field by field. The tests
 * read rectangles back, check the bytes against a stream written by hand, and then give the reader
 * cut, altered and random input, which it must either refuse or read as a complete rectangle.
 */
#include "editor/undo/table/element_table_item_data.h"
#include "editor/undo/table/table_cell_roles.h"

#include <QDataStream>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// Most fields depend on the index, so that cells in the wrong order are noticed. Cell 0 is italic,
// of normal weight and 10 points; cell 1 is upright, bold, underlined and 11 points, with a row
// span of 2.
ElementTableItemData cell(int index)
{
    ElementTableItemData item;
    item.text = QStringLiteral("cell %1").arg(index);
    item.backgroundColor = QStringLiteral("#ff10203%1").arg(index);
    item.foregroundColor = QStringLiteral("#80ffffff");
    item.font.setFamily(QStringLiteral("Noto Sans"));
    item.font.setPointSize(10 + index);
    item.font.setWeight(index % 2 ? QFont::Bold : QFont::Normal);
    item.font.setStyle(index % 3 ? QFont::StyleNormal : QFont::StyleItalic);
    // Only cell 1 is underlined and only cell 2 struck out, so the two flags cannot be exchanged
    // unnoticed.
    item.font.setUnderline(index == 1);
    item.font.setStrikeOut(index == 2);
    item.alignment = Qt::AlignRight | Qt::AlignBottom;
    item.skewType = index % 4;
    item.borderColor = QStringLiteral("#ff000000");
    // Runs from -1 to 2, which puts a negative number among the stored values.
    item.borderLineType = index % 4 - 1;
    item.borderThickness = index;
    item.borderMask = 15 - index;
    item.rowSpan = 1 + index % 2;
    item.columnSpan = 2;
    return item;
}

TableCellClipboard rectangle(int rows, int columns)
{
    TableCellClipboard clipboard;
    clipboard.rows = rows;
    clipboard.columns = columns;
    for (int i = 0; i < rows * columns; ++i)
        clipboard.items.append(cell(i));
    return clipboard;
}

// Compares of the font what the format stores: family, size and four flags. The exact weight is
// not stored, hence bold() and not weight().
void expectSame(const ElementTableItemData& read, const ElementTableItemData& written)
{
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.backgroundColor, written.backgroundColor);
    EXPECT_EQ(read.foregroundColor, written.foregroundColor);
    EXPECT_EQ(read.font.family(), written.font.family());
    EXPECT_EQ(read.font.pointSize(), written.font.pointSize());
    EXPECT_EQ(read.font.bold(), written.font.bold());
    EXPECT_EQ(read.font.italic(), written.font.italic());
    EXPECT_EQ(read.font.underline(), written.font.underline());
    EXPECT_EQ(read.font.strikeOut(), written.font.strikeOut());
    EXPECT_EQ(read.alignment, written.alignment);
    EXPECT_EQ(read.skewType, written.skewType);
    EXPECT_EQ(read.borderColor, written.borderColor);
    EXPECT_EQ(read.borderLineType, written.borderLineType);
    EXPECT_EQ(read.borderThickness, written.borderThickness);
    EXPECT_EQ(read.borderMask, written.borderMask);
    EXPECT_EQ(read.rowSpan, written.rowSpan);
    EXPECT_EQ(read.columnSpan, written.columnSpan);
}

} // namespace

TEST(TableCellRoles, KeepTheirStoredValues)
{
    // Literal numbers on this side, so a renumbered role cannot pass by changing both sides at
    // once.
    EXPECT_EQ(SkewTypeRole, 266);
    EXPECT_EQ(BorderColorRole, 267);
    EXPECT_EQ(BorderLineTypeRole, 268);
    EXPECT_EQ(BorderThicknessRole, 269);
    EXPECT_EQ(ZOrderRole, 270);
    EXPECT_EQ(BorderMaskRole, 271);
    EXPECT_EQ(OverlayRowRole, 272);
    EXPECT_EQ(OverlayColumnRole, 273);
}

TEST(TableCellClipboard, ReadsBackEveryFieldOfEveryCellInOrder)
{
    // Sides of different length, so that rows and columns taken for each other would show.
    const TableCellClipboard written = rectangle(2, 3);
    const std::optional<TableCellClipboard> read = TableCellClipboard::fromByteArray(written.toByteArray());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rows, 2);
    EXPECT_EQ(read->columns, 3);
    // Has to stop the test on failure, because the loop below reads six items by position.
    ASSERT_EQ(read->items.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectSame(read->items.at(i), written.items.at(i));
    }
}

// Reading back what was written would still succeed if writer and reader changed their order
// together; the stream built by hand notices that.
TEST(TableCellClipboard, WritesTheFieldsInTheirStoredOrder)
{
    TableCellClipboard clipboard = rectangle(1, 1);
    ElementTableItemData& item = clipboard.items[0];
    item.font.setWeight(QFont::DemiBold); // above Medium, so it counts as bold

    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    // The casts fix the width, since QDataStream writes as many bytes as the type has: four for a
    // qint32, one for a bool. The four flags are bold, italic, underline and strikeout; cell 0 is
    // italic, and the weight set above makes it bold.
    stream << qint32(1) << qint32(1) << item.text << item.backgroundColor << item.foregroundColor
           << QStringLiteral("Noto Sans") << qint32(10) << true << true << false << false
           << qint32(Qt::AlignRight | Qt::AlignBottom) << qint32(0) << item.borderColor << qint32(-1) << qint32(0)
           << qint32(15) << qint32(1) << qint32(2);
    EXPECT_EQ(clipboard.toByteArray().toHex(), expected.toHex());

    // The caller owns the returned object, so the unique_ptr deletes it.
    const std::unique_ptr<QMimeData> mime(clipboard.toQMimeData());
    EXPECT_EQ(mime->formats(), QStringList{QStringLiteral("application/x.zt.velbor.tableitem")});
    EXPECT_EQ(mime->data(TableCellClipboard::kType), expected);
}

TEST(TableCellClipboard, ReadsAMediumFontAsNormalAndAHeavierOneAsBold)
{
    // Medium and DemiBold lie on either side of the limit that QFont::bold() uses. Black comes
    // back as plain Bold, because only the flag is stored.
    for (const auto& [weight, bold] :
         {std::pair{QFont::Medium, false}, {QFont::DemiBold, true}, {QFont::Black, true}}) {
        TableCellClipboard clipboard = rectangle(1, 1);
        clipboard.items[0].font.setWeight(weight);
        const std::optional<TableCellClipboard> read = TableCellClipboard::fromByteArray(clipboard.toByteArray());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->items.at(0).font.weight(), bold ? QFont::Bold : QFont::Normal) << weight;
    }
}

TEST(TableCellClipboard, DropsBytesThatAreCutForeignOrOutOfBounds)
{
    const QByteArray whole = rectangle(2, 2).toByteArray();
    // Writes just the two counts, so that a case can claim a size that its records do not have.
    auto header = [](qint32 rows, qint32 columns) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << rows << columns;
        return bytes;
    };
    // Skips the two counts of four bytes each, which leaves a single record.
    const QByteArray oneCell = rectangle(1, 1).toByteArray().mid(8);

    // Several cases are consistent but for one thing. Counts of -1 and -1 multiply to 1 and one
    // record follows, so checking the product is not enough; 100 columns come with all 100
    // records, so only the limit can refuse them. QDataStream stores a string's length in bytes,
    // two for each UTF-16 unit, so 3 is impossible, while 7ffffffe is even but far beyond the two
    // bytes that follow.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"half a header", whole.left(6)},
        {"the last record cut short", whole.left(whole.size() - 1)},
        {"a record too many", whole + oneCell},
        {"a byte too many", whole + '\0'},
        {"two negative counts", header(-1, -1) + oneCell},
        {"no rows", header(0, 1)},
        {"too many columns", header(1, 100) + oneCell.repeated(100)},
        {"a text of odd length", header(1, 1) + QByteArray::fromHex("00000003414243") + oneCell},
        {"a text longer than the bytes", header(1, 1) + QByteArray::fromHex("7ffffffe0041")},
        {"foreign bytes", QByteArray("<tyv><courseware/></tyv>")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TableCellClipboard::fromByteArray(c.bytes)) << c.name;
}

TEST(TableCellClipboard, TakesTheLargestRectangle)
{
    // The limit itself is still accepted; the case of too many columns above covers the other
    // side.
    const std::optional<TableCellClipboard> read =
        TableCellClipboard::fromByteArray(rectangle(TableCellClipboard::kMaxExtent, 1).toByteArray());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->items.size(), TableCellClipboard::kMaxExtent);
}

TEST(TableCellClipboard, TakesNothingFromBytesCutAnywhereOrChangedAtRandom)
{
    const TableCellClipboard written = rectangle(3, 2);
    const QByteArray whole = written.toByteArray();
    // Stops one short of the full size, since the uncut bytes are valid.
    for (int size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(TableCellClipboard::fromByteArray(whole.left(size))) << "cut at " << size;

    // Changed or random bytes may still read whole; then they hold a rectangle of records in proportion to them.
    const auto expectWholeIfTaken = [](const QByteArray& bytes, const std::string& what) {
        const std::optional<TableCellClipboard> read = TableCellClipboard::fromByteArray(bytes);
        if (!read)
            return;
        EXPECT_GE(read->rows, 1) << what;
        EXPECT_LE(read->rows, TableCellClipboard::kMaxExtent) << what;
        EXPECT_GE(read->columns, 1) << what;
        EXPECT_LE(read->columns, TableCellClipboard::kMaxExtent) << what;
        EXPECT_EQ(read->items.size(), read->rows * read->columns) << what;
        // A record takes 56 bytes at least: five string lengths and eight numbers of four bytes, four flags of one.
        EXPECT_LE(read->items.size() * 56 + 8, bytes.size()) << what;
        // A rectangle that was taken must also survive being written and read once more.
        EXPECT_EQ(TableCellClipboard::fromByteArray(read->toByteArray())->items.size(), read->items.size()) << what;
    };
    // A fixed seed, so that a failing round comes up again in the next run.
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> byte(0, 255);
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<int> place(0, whole.size() - 1);
    int taken = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = whole;
        // Changes one byte in round 0, four in round 3, then starts over. The same place may be
        // drawn twice.
        for (int k = round % 4 + 1; k > 0; --k)
            bytes[place(random)] = static_cast<char>(byte(random));
        expectWholeIfTaken(bytes, "changed, round " + std::to_string(round));
        // Adds 1 for each altered copy that still reads, for the check after the loop.
        taken += TableCellClipboard::fromByteArray(bytes).has_value();

        // The length may be 0, so empty input can occur here too.
        QByteArray noise(std::uniform_int_distribution<int>(0, 400)(random), '\0');
        for (char& c : noise)
            c = static_cast<char>(byte(random));
        expectWholeIfTaken(noise, "noise, round " + std::to_string(round));
    }
    // A changed text or colour still reads whole, so some of the changed bytes are taken.
    EXPECT_GT(taken, 0);
}
