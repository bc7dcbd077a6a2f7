/*
 * Checks ElementTableItem, which shows a table element through a table widget, together with the
 * commands and announced changes that reach it. The tests set up the model, call makeItem() to
 * connect the item and bring it up to date, then make an edit and compare model, element and
 * widget. The later tests put the item into a scene whose commands go to the fixture's undo stack,
 * so that steps can be counted and undone.
 */
#include "editor/document/elements/table_element.h"
#include "editor/table/element_table_item.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/table/element_table_header_view.h"
#include "editor/table/element_table_widget.h"
#include "editor/table/table_cell_actions.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_cell_roles.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_table.h"
#include "model/elements/table_item.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_table.h"
#include "model/properties/property_text.h"
#include "tests/support/qt/screenshots.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

/// A table on a page of a new courseware, with an item that gets the element's changes as the layer item passes
/// them on, and a stack of its own.
struct TableItem : testing::Test
{
    TableItem()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        element = layer->elementManager()->addElement(QStringLiteral("table"), 0, QPoint(100, 100));
        // QUndoStack takes a limit only while it is empty, so this comes before any push.
        stack.setUndoLimit(200);
    }

    // Makes the item, connects it and fills it from the model. Call it once in a test, after the
    // model is set up: each call adds another connection, and later changes to the model need
    // updateFromElement() or an announced change to be shown.
    ElementTableItem& makeItem()
    {
        item = std::make_unique<ElementTableItem>(nullptr, element, nullptr);
        QObject::connect(layer->elementManager(), &ElementManager::elementChanged, layer->elementManager(),
                         [this](Element* changed, int kind, int type, const QVariant& value, void* sender) {
                             // Changes that the item itself sent are not passed back to it, or it
                             // would react to its own edits.
                             if (changed == element && sender != item.get())
                                 item->onElementChanged(
                                     kind, element->model()->GetPropertyByType(ztc::PropertyType(type)), value);
                         });
        item->updateFromElement();
        // A table made in the editor is as large as its sections.
        item->onTableLayoutChanged();
        return *item;
    }
    ztc::ElementTable& model() { return *element->model()->As<ztc::ElementTable>(); }
    TableElement& table() { return static_cast<TableElement&>(*element); }
    ElementTableWidget& widget() { return *item->tableWidget(); }
    // The sum of the widget's section sizes, which the tests compare with the element's width or
    // height.
    int sectionSum(Qt::Orientation orientation)
    {
        QHeaderView* header = orientation == Qt::Horizontal ? widget().horizontalHeader() : widget().verticalHeader();
        int sum = 0;
        for (int i = 0; i < header->count(); ++i)
            sum += header->sectionSize(i);
        return sum;
    }
    // Writes to the model only, so it belongs before makeItem().
    void setColumns(const QList<int>& widths)
    {
        model().SetColumnCount(widths.size());
        for (int c = 0; c < widths.size(); ++c)
            model().SetHorizontalSectionSize(c, widths[c]);
    }
    QImage painted()
    {
        // The picture reaches from the origin to the far corner of the rectangle, with 2 pixels to
        // spare, so the item can be drawn in its own coordinates without a shift.
        QImage picture(qRound(item->rect().right()) + 2, qRound(item->rect().bottom()) + 2,
                       QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        item->paint(&painter, nullptr, nullptr);
        painter.end();
        return test_support::keep(
            picture, QStringLiteral("table-%1")
                         .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name())));
    }

    // The members are destroyed from the last to the first: the item and the commands on the stack
    // go before the courseware that holds the element they work on.
    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    Element* element = nullptr;
    QUndoStack stack;
    std::unique_ptr<ElementTableItem> item;
};

} // namespace

TEST(TableColumnLabels, AreLettersThenPairsOfLetters)
{
    // After the 26 single letters the count goes on with pairs. For 98 that leaves 72, which is 2
    // * 26 + 20, so the letters are C and U. It is the last column of a table of 99.
    const std::pair<int, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {98, "CU"}};
    for (const auto& [column, label] : cases)
        EXPECT_EQ(ElementTableItem::columnLabel(column), QString::fromLatin1(label)) << column;
}

TEST_F(TableItem, ShowsTheModelsCellsAndAtMost99Sections)
{
    // With 27 columns the last label is the first one of two letters. The text looks like markup,
    // but must arrive in the cell unchanged.
    model().SetColumnCount(27);
    model().GetItem(1, 26)->SetText("<b>kept</b>");
    makeItem();
    EXPECT_EQ(widget().columnCount(), 27);
    EXPECT_EQ(widget().rowCount(), model().GetRowCount());
    EXPECT_EQ(widget().horizontalHeaderItem(26)->text(), QStringLiteral("AA"));
    EXPECT_EQ(widget().item(1, 26)->text(), QStringLiteral("<b>kept</b>"));
    EXPECT_EQ(widget().item(1, 26)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);

    // The model may hold more columns than the widget shows.
    model().SetColumnCount(120);
    item->updateFromElement();
    EXPECT_EQ(widget().columnCount(), 99);

    model().SetColumnCount(3);
    item->updateFromElement();
    // Changes the widget's count alone and returns whether it changed: 150 is cut to 99 and
    // differs from 3, while 99 asked for again is no change.
    EXPECT_TRUE(item->setColumnCountOnly(150));
    EXPECT_EQ(model().GetColumnCount(), 3) << "the table element gives the model its counts, in the edit's step";
    EXPECT_EQ(widget().columnCount(), 99);
    EXPECT_FALSE(item->setColumnCountOnly(99));
    // The smallest size counts 30 for each section of the model, so it goes by 3 columns and not
    // by the widget's 99.
    EXPECT_EQ(element->minimumSize(), QSizeF(30 * 3, 30 * model().GetRowCount()));
}

TEST_F(TableItem, FollowsTheTableCommandsAndTheirUndo)
{
    makeItem();
    const int columns = widget().columnCount();
    const QSizeF size = element->rect().size();
    model().GetItem(0, 0)->SetText("first");
    item->updateFromElement();

    stack.push(new undo_cmds::TableInsertColumnsCommand(*element, -1, 1));
    EXPECT_EQ(widget().columnCount(), columns + 1);
    // The element grows with its sections, so the item must have followed the command down to the
    // rectangle.
    EXPECT_EQ(element->rect().width(), sectionSum(Qt::Horizontal));
    EXPECT_GT(element->rect().width(), size.width());
    // Labels go by position, so the last header gets this label wherever the new column was put
    // in.
    EXPECT_EQ(widget().horizontalHeaderItem(columns)->text(), ElementTableItem::columnLabel(columns));

    stack.push(new undo_cmds::TableClearCellsCommand(*element, {{0, 0, {}}}));
    EXPECT_EQ(widget().item(0, 0)->text(), QString());

    // The steps come back in reverse order: first the cleared text, then the inserted column with
    // the old size.
    stack.undo();
    EXPECT_EQ(widget().item(0, 0)->text(), QStringLiteral("first"));
    stack.undo();
    EXPECT_EQ(widget().columnCount(), columns);
    EXPECT_EQ(element->rect().size(), size);
    stack.redo();
    EXPECT_EQ(widget().columnCount(), columns + 1);
    EXPECT_EQ(element->rect().width(), sectionSum(Qt::Horizontal));
}

TEST_F(TableItem, ACentredCellAlignedToTheTopIsDrawnAtTheTop)
{
    model().SetRowCount(1);
    setColumns({200});
    model().SetVerticalSectionSize(0, 120);
    // Black text on a white cell 120 high, so that a dark pixel can only come from what is drawn
    // over the ground.
    ztc::TableItem& cell = *model().GetItem(0, 0);
    cell.SetText("Top");
    cell.SetTextHAlign(ztc::TextHAlign::Center);
    cell.SetTextVAlign(ztc::TextVAlign::Top);
    cell.SetFontColor("#ff000000");
    cell.SetBackgroundColor("#ffffffff");
    makeItem();
    EXPECT_EQ(widget().item(0, 0)->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignTop));

    const QImage picture = painted();
    // The rows are scanned from top to bottom, so the last dark pixel found gives the lowest row
    // with text. It must lie in the upper half, less than 60 below the top.
    int lowest = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 100)
                lowest = y;
        }
    }
    ASSERT_GE(lowest, 0) << "no text was drawn";
    EXPECT_LT(lowest, item->rect().top() + 60);
}

TEST_F(TableItem, InnerPositionsOfACombinedAreaAreCovered)
{
    model().SetRowCount(3);
    setColumns({60, 60, 60});
    model().SetSpan(0, 0, 2, 2);
    model().GetItem(0, 0)->SetBackgroundColor("#ff00ff00");
    makeItem();
    painted();
    // The points hold the column in x and the row in y. The trace number shows both, as 10 for
    // column 1 of row 0.
    for (const QPoint& inner : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
        SCOPED_TRACE(inner.x() * 10 + inner.y());
        EXPECT_TRUE(widget().isConvered(inner.y(), inner.x()));
        // A covered position refers back to the cell that leads its area, here row 0 and column 0.
        EXPECT_EQ(widget().item(inner.y(), inner.x())->data(OverlayRowRole).toInt(), 0);
        EXPECT_EQ(widget().item(inner.y(), inner.x())->data(OverlayColumnRole).toInt(), 0);
    }
    EXPECT_FALSE(widget().isConvered(0, 0));
    EXPECT_FALSE(widget().isConvered(2, 2));
    EXPECT_EQ(widget().rowSpan(0, 0), 2);
    EXPECT_EQ(widget().columnSpan(0, 0), 2);
}

TEST_F(TableItem, ResizingTheElementKeepsEachSectionsShare)
{
    setColumns({100, 100, 200});
    makeItem();
    struct Case
    {
        int width;
        QList<int> widths;
    };
    // The widths start as 100, 100 and 200, so 800 doubles them. A width of 90 would give 22.5,
    // 22.5 and 45, but no section goes below 30, and 60 cannot shrink them further. The cases run
    // on the same item, each from the widths that the one before left.
    const Case cases[] = {{800, {200, 200, 400}}, {90, {30, 30, 30}}, {60, {30, 30, 30}}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.width);
        item->setRect(QRectF(item->rect().topLeft(), QSizeF(entry.width, item->rect().height())), true, true, true);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(widget().horizontalHeader()->sectionSize(c), entry.widths[c]);
            EXPECT_EQ(model().GetHorizontalSectionSize(c), entry.widths[c]);
        }
    }
}

TEST_F(TableItem, HeaderBandsKeep24ScreenPixels)
{
    makeItem();
    item->setCurrentMode(2);
    ASSERT_TRUE(item->isHeaderVisible());
    // The band is 24 divided by the scale, rounded to whole units: 24 / 7 is 3.43 and gives 3. The
    // margin checked below keeps the fraction.
    const std::pair<double, int> cases[] = {{0.5, 48}, {1.0, 24}, {3.0, 8}, {7.0, 3}};
    for (const auto& [scale, band] : cases) {
        SCOPED_TRACE(scale);
        item->setSceneScale(scale);
        EXPECT_EQ(widget().horizontalHeader()->height(), band);
        EXPECT_EQ(widget().verticalHeader()->width(), band);
        // Right and bottom start at 1, so that finding 0 proves they were written.
        double left = 0, top = 0, right = 1, bottom = 1;
        item->contentsMargin(left, top, right, bottom);
        EXPECT_DOUBLE_EQ(left, 24 / scale);
        EXPECT_DOUBLE_EQ(top, 24 / scale);
        EXPECT_EQ(right, 0);
        EXPECT_EQ(bottom, 0);
    }
    // A locked table hides its headers even though the mode is still the same.
    element->setLocked(true);
    EXPECT_FALSE(item->isHeaderVisible());
}

TEST_F(TableItem, TheSnapshotGrowsByHalfTheOuterBorder)
{
    model().SetRowCount(2);
    setColumns({50, 50});
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            ztc::TableItem& cell = *model().GetItem(r, c);
            cell.SetBorderLineType(ztc::LineType(0));
            // Only one corner cell has the thick border, so the outer thickness has to be the
            // largest one and not that of the first cell.
            cell.SetBorderThickness(r == 1 && c == 1 ? 5 : 1);
            cell.SetBorderColor("#ff000000");
            cell.SetBorderMask(ztc::TableItem::kAllBorders);
        }
    }
    makeItem();
    // Selected before the snapshot, so that the last check can tell whether grab() leaves the
    // selection visible in the widget.
    widget().item(0, 0)->setSelected(true);
    EXPECT_EQ(item->outerBorderThickness(), 5);
    const QPixmap snapshot = item->grab();
    EXPECT_EQ(model().GetSnapshotMargin(), 0) << "a picture is only drawn; the save stores its margin";
    element->beginToSave();
    EXPECT_EQ(model().GetSnapshotMargin(), 3);
    // Half of 5 is 2.5, rounded up to 3, and the picture grows by that on each side, 6 in all.
    EXPECT_EQ(snapshot.size(), QSize(qRound(item->rect().width()) + 6, qRound(item->rect().height()) + 6));
    EXPECT_TRUE(widget().showSelection());
    test_support::keep(snapshot.toImage(), QStringLiteral("table-snapshot"));
}

TEST_F(TableItem, SavingTakesASnapshotOfAChangedTableOrOfOneWithoutItsPicture)
{
    makeItem();
    // The modified flag, not a comparison of contents, decides whether beginToSave() takes a new
    // picture.
    element->setModified(true);
    item->beginToSave();
    const std::string first = model().GetResId();
    ASSERT_FALSE(first.empty());
    const QString firstFile = courseware.resourceLocalFileName(QString::fromStdString(first));
    ASSERT_TRUE(QFileInfo::exists(firstFile));

    // A picture taken now would differ; a table that counts as unchanged keeps the one it has.
    model().GetItem(0, 0)->SetText("changed");
    item->updateFromElement();
    element->setModified(false);
    item->beginToSave();
    EXPECT_EQ(model().GetResId(), first) << "an unchanged table keeps its picture";

    // The content is the same as in the step before; only the flag differs, and now the picture is
    // replaced.
    element->setModified(true);
    item->beginToSave();
    const std::string second = model().GetResId();
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFileInfo::exists(firstFile)) << "the replaced picture's file goes";

    // An unchanged table whose picture went is taken again.
    const QString secondFile = courseware.resourceLocalFileName(QString::fromStdString(second));
    ASSERT_TRUE(QFile::remove(secondFile));
    element->setModified(false);
    item->beginToSave();
    EXPECT_TRUE(QFileInfo::exists(courseware.resourceLocalFileName(QString::fromStdString(model().GetResId()))));
}

TEST_F(TableItem, BorderTypesGiveMasksAndRaiseTheZOrders)
{
    model().SetRowCount(3);
    setColumns({60, 60, 60});
    makeItem();
    auto& border = *model().GetDefaultBorderStyleOption();
    // Replaces the selection with the given cells, as the border types work on the selected ones.
    auto select = [&](const QList<QPoint>& cells) {
        widget().clearSelection();
        for (const QPoint& cell : cells)
            widget().item(cell.y(), cell.x())->setSelected(true);
    };
    auto masks = [&](const QList<QPoint>& cells) {
        QList<int> result;
        // Also checks that the widget's cell and the model agree on each mask, since drawing and
        // saving would otherwise differ.
        for (const QPoint& cell : cells) {
            EXPECT_EQ(widget().item(cell.y(), cell.x())->data(BorderMaskRole).toInt(),
                      model().GetItem(cell.y(), cell.x())->GetBorderMask());
            result.append(model().GetItem(cell.y(), cell.x())->GetBorderMask());
        }
        return result;
    };

    // The masks add up 1 for left, 2 for top, 4 for right and 8 for bottom. The outer border of a
    // square thus gives 3 to the top left cell, 6 to the top right, 9 to the bottom left and 12 to
    // the bottom right.
    const QList<QPoint> square = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Taken before the change, because each cell that gets a border must end up above everything
    // that was there.
    const int top = model().GetMaxZorder();
    select(square);
    border.borderType = ztc::TableBorderType::Outer;
    element->notifyChanged(40, ztc::PropertyType::BorderTable, nullptr);
    EXPECT_EQ(masks(square), (QList<int>{3, 6, 9, 12}));
    QList<int> zOrders;
    for (const QPoint& cell : square)
        zOrders.append(model().GetItem(cell.y(), cell.x())->GetZorder());
    // Sorted because only the set of new values matters, not which cell gets which.
    std::sort(zOrders.begin(), zOrders.end());
    EXPECT_EQ(zOrders, (QList<int>{top + 1, top + 2, top + 3, top + 4}));

    // Inner borders lie between the selected cells: the top cell gets its bottom edge, 8, the
    // middle one top and bottom, 10, and the lower one its top, 2.
    const QList<QPoint> column = {{2, 0}, {2, 1}, {2, 2}};
    select(column);
    border.borderType = ztc::TableBorderType::Inner;
    element->notifyChanged(40, ztc::PropertyType::BorderTable, nullptr);
    EXPECT_EQ(masks(column), (QList<int>{8, 10, 2}));

    // Three cells do not fill a rectangle. The masks read just as the outer border left them,
    // without the inner edges that a full square would get.
    const QList<QPoint> threeOfSquare = {{0, 0}, {1, 0}, {0, 1}};
    select(threeOfSquare);
    border.borderType = ztc::TableBorderType::Inner;
    element->notifyChanged(40, ztc::PropertyType::BorderTable, nullptr);
    EXPECT_EQ(masks(threeOfSquare), (QList<int>{3, 6, 9}));

    select({{1, 2}});
    border.borderType = ztc::TableBorderType::None;
    element->notifyChanged(40, ztc::PropertyType::BorderTable, nullptr);
    EXPECT_EQ(masks({{1, 2}}), QList<int>{0});
}

TEST_F(TableItem, BorderTypesTakeACombinedAreaToItsFarEdges)
{
    model().SetRowCount(3);
    setColumns({60, 60, 60});
    model().SetSpan(0, 0, 2, 2);
    makeItem();
    auto& border = *model().GetDefaultBorderStyleOption();
    // Selects the cells, announces the border type and returns the model's masks in the order of
    // the cells. A combined area is named by its leading cell alone.
    auto maskAfter = [&](ztc::TableBorderType type, const QList<QPoint>& cells) {
        widget().clearSelection();
        for (const QPoint& cell : cells)
            widget().item(cell.y(), cell.x())->setSelected(true);
        border.borderType = type;
        element->notifyChanged(40, ztc::PropertyType::BorderTable, nullptr);
        QList<int> result;
        for (const QPoint& cell : cells)
            result.append(model().GetItem(cell.y(), cell.x())->GetBorderMask());
        return result;
    };
    // The area alone is its own outer edge on all four sides.
    EXPECT_EQ(maskAfter(ztc::TableBorderType::Outer, {{0, 0}}), QList<int>{15});
    // Beside two cells of the third column, the area's inner edge is its right one only.
    EXPECT_EQ(maskAfter(ztc::TableBorderType::Inner, {{0, 0}, {2, 0}, {2, 1}}), (QList<int>{4, 9, 3}));
    // The area and the two cells fill a rectangle of three columns and two rows. The area has all
    // its sides but the right one, 15 - 4 = 11, and the cells beside it share out the right side
    // with 6 and 12.
    EXPECT_EQ(maskAfter(ztc::TableBorderType::Outer, {{0, 0}, {2, 0}, {2, 1}}), (QList<int>{11, 6, 12}));
}

TEST_F(TableItem, StylesGoToTheTargetCells)
{
    model().SetRowCount(2);
    setColumns({60, 60});
    // Joins the two cells of the first row, so that position (0, 1) is covered.
    model().SetSpan(0, 0, 1, 2);
    // A stored size of 0, for the later check that bold type leaves the size in which this cell is
    // shown alone.
    model().GetItem(1, 1)->SetFontSize(0);
    makeItem();
    auto& text = *model().GetDefaultTextStyleOption();
    text.fontColor = "#ffff0000";
    // Nothing is selected, so the colour goes to the whole table except for the covered position.
    element->notifyChanged(9, ztc::PropertyType::Text, nullptr);
    EXPECT_EQ(model().GetItem(0, 0)->GetTextStyleOption().fontColor, "#ffff0000");
    EXPECT_NE(model().GetItem(0, 1)->GetTextStyleOption().fontColor, "#ffff0000") << "a covered position";
    EXPECT_EQ(widget().item(1, 1)->foreground().color(), QColor(255, 0, 0));

    const int pointSize = widget().item(1, 1)->font().pointSize();
    // From here on one cell is selected, and the changes below go to it alone; its neighbour must
    // not turn bold.
    widget().item(1, 1)->setSelected(true);
    text.bold = true;
    element->notifyChanged(13, ztc::PropertyType::Text, nullptr);
    EXPECT_TRUE(widget().item(1, 1)->font().bold());
    EXPECT_EQ(widget().item(1, 1)->font().pointSize(), pointSize);
    EXPECT_FALSE(widget().item(1, 0)->font().bold());

    auto& border = *model().GetDefaultBorderStyleOption();
    border.fillColor = "#ff0000ff";
    element->notifyChanged(32, ztc::PropertyType::BorderTable, nullptr);
    EXPECT_EQ(model().GetItem(1, 1)->GetBackgroundColor(), "#ff0000ff");
    EXPECT_EQ(widget().item(1, 1)->background().color(), QColor(0, 0, 255));
}

TEST_F(TableItem, TheTableShowsItsCellsStylesNotTheDefaultsStoredBesideThem)
{
    model().SetRowCount(2);
    setColumns({60, 60});
    // The cells name no font family, and only the last one has a fill of its own, so the checks
    // can tell whose style is shown.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            ztc::TableItem& cell = *model().GetItem(r, c);
            cell.GetTextStyleOption().fontFamily.clear();
            cell.GetTextStyleOption().fontColor = "#ff333333";
            cell.SetBackgroundColor(r == 1 && c == 1 ? "#ffe8f0f8" : "#ffffffff");
        }
    }
    // As a stored table may hold them: the defaults of no cell.
    model().SetDefaultTextStyleOption(ztc::PropertyText());
    ztc::PropertyBorderTable black;
    black.fillColor = "#ff000000";
    model().SetDefaultBorderStyleOption(black);
    makeItem();
    const auto& shown = dynamic_cast<const TableElement&>(*element);
    // Both ask the element anew at each call, because the style shown follows the selection.
    const auto text = [&] { return shown.shownText(); };
    const auto border = [&] { return shown.shownBorder(); };
    // Run after each step: showing and selecting may change what the element reports, but not the
    // defaults stored in the model.
    const auto expectStored = [this](const char* moment) {
        EXPECT_EQ(model().GetDefaultBorderStyleOption()->fillColor, "#ff000000") << moment;
        EXPECT_EQ(model().GetDefaultTextStyleOption()->fontColor, "") << moment;
        EXPECT_EQ(model().GetDefaultTextStyleOption()->fontFamily, "") << moment;
    };
    // Showing the table, as a page or its thumbnail does, leaves the document as it was stored.
    expectStored("shown");
    EXPECT_EQ(widget().item(0, 0)->font().family(), text_util::kDefaultFontFamily);

    // Selecting it shows the last cell's, whose family is the default one that it is drawn in; the stored defaults
    // stay as they were.
    item->setCurrentMode(1);
    EXPECT_EQ(border().fillColor, "#ffe8f0f8");
    EXPECT_EQ(text().fontColor, "#ff333333");
    EXPECT_EQ(QString::fromStdString(text().fontFamily), text_util::kDefaultFontFamily);
    expectStored("selected");

    // A selected cell takes the place of the last one as the source of the shown style.
    widget().item(0, 1)->setSelected(true);
    EXPECT_EQ(border().fillColor, "#ffffffff");
    widget().clearSelection();
    EXPECT_EQ(border().fillColor, "#ffe8f0f8") << "the whole table's again";
    expectStored("a cell selected and the selection cleared");
}

TEST_F(TableItem, CountsFromThePanelStopAt99)
{
    makeItem();
    // As the table panel gives them.
    ztc::PropertyTable& counts = *model().GetPropertyTable();
    // The counts are written to the property first and then announced; the notice itself carries
    // no value, so the order matters.
    counts.row = 3;
    counts.column = 120;
    element->notifyChanged(element_change::TableCount, ztc::PropertyType::Table, nullptr);
    EXPECT_EQ(widget().columnCount(), 99);
    EXPECT_EQ(model().GetColumnCount(), 99);
    EXPECT_EQ(widget().rowCount(), 3);
    EXPECT_EQ(model().GetRowCount(), 3);
    EXPECT_EQ(element->rect().width(), sectionSum(Qt::Horizontal));
    EXPECT_EQ(element->rect().height(), sectionSum(Qt::Vertical));
    // Here the model has taken the count of 99 itself, so the smallest width is 99 * 30.
    EXPECT_EQ(element->minimumSize(), QSizeF(99 * 30, 3 * 30));

    // A count of 0 is ignored, and the table keeps its 3 rows.
    counts.row = 0;
    element->notifyChanged(element_change::TableCount, ztc::PropertyType::Table, nullptr);
    EXPECT_EQ(widget().rowCount(), 3);
}

TEST_F(TableItem, TheCurrentCellsSizeIsAnnounced)
{
    model().SetRowCount(3);
    setColumns({100, 110, 120, 130});
    for (int r = 0; r < 3; ++r)
        model().SetVerticalSectionSize(r, r == 2 ? 50 : 40);
    makeItem();
    QList<int> announced;
    QObject::connect(layer->elementManager(), &ElementManager::elementChanged, layer->elementManager(),
                     [&](Element*, int kind, int type, const QVariant&, void* sender) {
                         // Counts only the notices that the item itself sent, not those of other
                         // senders.
                         if (kind == 37 && type == int(ztc::PropertyType::Table) && sender == item.get())
                             announced.append(kind);
                     });
    // A copy and not a reference, since it is compared with the model's property at the end.
    const ztc::PropertyTable stored = *model().GetPropertyTable();

    item->notifyCellSizeChanged();

    widget().item(1, 1)->setSelected(true);
    widget().item(2, 3)->setSelected(true);
    // One from the direct call and one for each of the two selections.
    EXPECT_EQ(announced.size(), 3) << "each selection change shows its last cell";
    item->notifyCellSizeChanged();
    EXPECT_EQ(announced.size(), 4);
    // The size is the table's to tell; nothing of it is written into the document.
    EXPECT_EQ(model().GetPropertyTable()->rowHeight, stored.rowHeight);
    EXPECT_EQ(model().GetPropertyTable()->columnWidth, stored.columnWidth);
}

namespace {

/// The table item in a page scene whose commands go to the fixture's stack, as the editor view connects them.
struct TableInScene : TableItem
{
    // A scene deletes the items it still holds, and it is destroyed before the base fixture's
    // members. The item belongs to the base's unique_ptr, so it has to leave the scene first or it
    // would be deleted twice.
    ~TableInScene() override
    {
        if (item)
            scene.removeItem(item.get());
    }
    // Like makeItem(), but with a way for the item's commands to reach the stack. It is connected
    // before the item enters the scene, so that no command goes astray.
    ElementTableItem& makeSceneItem()
    {
        QObject::connect(&scene, &PageGraphicsScene::undoCommandYielded, &scene,
                         [this](QUndoCommand* command) { undo_stack::pushYieldedTo(stack, command); });
        makeItem();
        scene.addItem(item.get());
        return *item;
    }
    ElementTableHeaderView& header(Qt::Orientation orientation)
    {
        return *static_cast<ElementTableHeaderView*>(orientation == Qt::Horizontal ? widget().horizontalHeader()
                                                                                   : widget().verticalHeader());
    }

    PageGraphicsScene scene;
};

} // namespace

TEST_F(TableInScene, DraggingAHeaderEdgeIsOneUndoStep)
{
    setColumns({100, 100, 100});
    makeSceneItem();
    // The steps of a drag: the element follows to 160 + 100 + 100 = 360, but nothing is pushed
    // yet.
    for (int size = 110; size <= 160; size += 10)
        header(Qt::Horizontal).resizeSection(0, size);
    EXPECT_EQ(element->rect().width(), 360);
    EXPECT_EQ(stack.count(), 0);
    // Sent by hand in place of the mouse release that ends a drag. Only this makes the command,
    // with the final size.
    emit header(Qt::Horizontal).sectionSizeChanged(0, 160);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(model().GetHorizontalSectionSize(0), 160);
    // The stretch is the section's share of the width, 160 of 360 or about 0.444.
    EXPECT_NEAR(item->horizontalStretches()[0], 160.0 / 360, 1e-9);

    stack.undo();
    // Undo leads back to the width before the drag and not to one of the sizes on the way, in the
    // model and the header alike.
    EXPECT_EQ(model().GetHorizontalSectionSize(0), 100);
    EXPECT_EQ(header(Qt::Horizontal).sectionSize(0), 100);
}

TEST_F(TableInScene, FittedRowsKeepTheirSharesWhenTheElementIsResized)
{
    model().SetRowCount(3);
    setColumns({80});
    for (int r = 0; r < 3; ++r)
        model().SetVerticalSectionSize(r, 40);
    // Sixty letters do not fit into a column of 80, so this row needs more height, while the empty
    // rows need only the least.
    model().GetItem(1, 0)->SetText(std::string(60, 'w'));
    makeSceneItem();
    // Fits the three rows in one command: the full row grows beyond 60 and the empty ones shrink
    // from 40 to 30.
    item->fitRowsToContent({0, 1, 2});
    ASSERT_EQ(stack.count(), 1);
    const int fitted = model().GetVerticalSectionSize(1);
    EXPECT_GT(fitted, 60);
    EXPECT_EQ(model().GetVerticalSectionSize(0), 30);
    EXPECT_EQ(element->rect().height(), sectionSum(Qt::Vertical));

    const double height = element->rect().height();
    // Twice the height must double each row from its fitted size, not from the 40 it had before.
    // The tolerance of 2 allows for rounding to whole units.
    item->setRect(QRectF(item->rect().topLeft(), QSizeF(item->rect().width(), height * 2)), true, true, true);
    EXPECT_NEAR(model().GetVerticalSectionSize(1), fitted * 2, 2);
    EXPECT_NEAR(model().GetVerticalSectionSize(0), 60, 2);

    // One step back undoes the fitting, down to the height set at the start.
    stack.undo();
    EXPECT_EQ(model().GetVerticalSectionSize(1), 40);
}

TEST_F(TableInScene, ClearingRowsAndColumnsIsOneUndoStep)
{
    model().SetRowCount(2);
    setColumns({60, 60});
    for (int r = 0; r < 2; ++r) {
        // The text of each cell is its row and column, so "01" is row 0, column 1, and a mix-up of
        // the two would show.
        for (int c = 0; c < 2; ++c)
            model().GetItem(r, c)->SetText(QStringLiteral("%1%2").arg(r).arg(c).toStdString());
    }
    makeSceneItem();
    item->cellActions().clearRows({1});
    EXPECT_EQ(widget().item(1, 0)->text(), QString());
    EXPECT_EQ(widget().item(1, 1)->text(), QString());
    EXPECT_EQ(widget().item(0, 1)->text(), QStringLiteral("01"));
    // Column 0 holds one cell that the first step already emptied; the call still counts as a
    // single step.
    item->cellActions().clearColumns({0});
    EXPECT_EQ(widget().item(0, 0)->text(), QString());
    EXPECT_EQ(stack.count(), 2);
    // Two undos for two calls: the first gives the column back, the second the row.
    stack.undo();
    stack.undo();
    EXPECT_EQ(widget().item(1, 1)->text(), QStringLiteral("11"));
    EXPECT_EQ(widget().item(0, 0)->text(), QStringLiteral("00"));
}
