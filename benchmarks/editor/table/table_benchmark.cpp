// The table's two costs that grow with its size: the repaint after one typed cell, and a paste that grows the table.

#include "benchmarks/support/bench.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/table/element_table_item.h"
#include "editor/table/element_table_widget.h"
#include "editor/undo/elements/change_table_item_text_command.h"
#include "editor/undo/table/element_table_item_data.h"
#include "model/elements/element_table.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUndoStack>

#include <memory>

namespace {

constexpr int kSmall = 10;
constexpr int kLarge = 99;
constexpr int kTypings = 20;
constexpr int kGrownFrom = 80;
constexpr int kBlock = 20;
constexpr int kSectionSize = 30;

/// A table of that many rows and columns in a page scene whose commands go to a stack, as on the canvas.
struct TableOnPage
{
    explicit TableOnPage(int size)
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        Layer* layer = page->baseLayer();
        element = layer->elementManager()->addElement(QStringLiteral("table"), 0, QPoint(0, 0));
        auto& model = *element->model()->As<ztc::ElementTable>();
        model.SetColumnCount(size);
        while (model.GetRowCount() < size)
            model.AddRow();
        for (int c = 0; c < size; ++c)
            model.SetHorizontalSectionSize(c, kSectionSize);
        for (int r = 0; r < size; ++r)
            model.SetVerticalSectionSize(r, kSectionSize);
        stack.setUndoLimit(200);
        QObject::connect(&scene, &PageGraphicsScene::undoCommandYielded, &stack, &QUndoStack::push);
        item = std::make_unique<ElementTableItem>(nullptr, element, nullptr);
        QObject::connect(layer->elementManager(), &ElementManager::elementChanged, layer->elementManager(),
                         [this](Element* changed, int kind, int, const QVariant& value, void* sender) {
                             if (changed == element && sender != item.get())
                                 item->onElementChanged(kind, nullptr, value);
                         });
        item->updateFromElement();
        item->onTableLayoutChanged();
        scene.addItem(item.get());
        item->setCurrentMode(2);
    }

    Courseware courseware;
    SharedPage page;
    Element* element = nullptr;
    QUndoStack stack;
    PageGraphicsScene scene;
    std::unique_ptr<ElementTableItem> item;
};

/// Types into the middle cell and repaints what the view would expose: that cell.
double typingSeconds(int size)
{
    TableOnPage table(size);
    const int middle = size / 2;
    const QRectF cell =
        QRectF(table.item->tableWidget()->visualItemRect(table.item->tableWidget()->item(middle, middle)))
            .translated(table.item->rect().topLeft());
    QImage canvas(int(table.item->rect().right()) + 1, int(table.item->rect().bottom()) + 1,
                  QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    option.exposedRect = cell;
    return bench::wallSeconds([&] {
        for (int typed = 0; typed < kTypings; ++typed) {
            table.stack.push(new undo_cmds::ChangeTableItemTextCommand(*table.element, middle, middle,
                                                                       QStringLiteral("typed %1").arg(typed)));
            QPainter painter(&canvas);
            painter.setClipRect(cell);
            table.item->paint(&painter, &option, nullptr);
        }
    });
}

QList<ElementTableItemData> block()
{
    QList<ElementTableItemData> records;
    for (int k = 0; k < kBlock * kBlock; ++k) {
        ElementTableItemData record;
        record.text = QString::number(k);
        record.backgroundColor = QStringLiteral("#ffffffff");
        record.foregroundColor = QStringLiteral("#ff000000");
        record.borderColor = QStringLiteral("#ff000000");
        record.borderThickness = 1;
        record.borderMask = 15;
        records.append(record);
    }
    return records;
}

/// Pastes the block at the table's last cell, or at its first.
double pasteSeconds(int size, bool atLastCell)
{
    TableOnPage table(size);
    ElementTableWidget& widget = *table.item->tableWidget();
    const int at = atLastCell ? size - 1 : 0;
    widget.item(at, at)->setSelected(true);
    const QList<ElementTableItemData> records = block();
    return bench::wallSeconds([&] { table.item->paste(kBlock, kBlock, records); });
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);

    bench::Report report;
    report.add("table-repaint",
               bench::medianRatio([] { return typingSeconds(kLarge); }, [] { return typingSeconds(kSmall); }), 3.0);
    report.add(
        "table-grow-paste",
        bench::medianRatio([] { return pasteSeconds(kGrownFrom, true); }, [] { return pasteSeconds(kLarge, false); }),
        3.0);
    return report.exitCode();
}
