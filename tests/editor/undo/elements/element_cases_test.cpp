/*
 * Lists element commands as named cases for the shared command tests. Each case has a function
 * that returns a command not yet pushed, and may have another that prepares the document first.
 * Elements are found by fixed ids on one page, apart from the table cases, which take the first
 * table they find and return null when it gives them nothing to do. For commands that record a
 * finished edit, the case makes that edit itself before returning.
 */
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/element_values.h"
#include "editor/undo/elements/change_element_polygon_command.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/elements/change_table_item_text_command.h"
#include "editor/undo/elements/clipping_command.h"
#include "editor/undo/elements/replace_image_resource_command.h"
#include "editor/undo/elements/replace_media_resource_command.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/table/table_fixture.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QImage>

#include <algorithm>
#include <functional>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;

// Page and base layer of the fixture courseware. Lookups go to this page, and elements that a
// preparation adds go to this layer.
constexpr int kPage = 11;
constexpr int kBase = 201;
// The element whose state has the member 110.
constexpr int kStateOwner = 109;
// The table that the cases that need one add to the base layer.
constexpr int kTable = 150;

// The id has to exist, either in the fixture or through the case's preparation, because the result
// is a reference. The expectation puts a wrong id into the failure message.
Element& el(FixtureCourseware& f, int id)
{
    Element* element = element_util::elementInPageById(&f.page(kPage), id);
    EXPECT_TRUE(element) << "no element " << id;
    return *element;
}

// Keeps the order of the ids, so a case can rely on first() being the first id it named.
QList<Element*> els(FixtureCourseware& f, std::initializer_list<int> ids)
{
    QList<Element*> found;
    for (int id : ids)
        found.append(&el(f, id));
    return found;
}

// Entry i belongs to element i, which lets the command pair the properties before and after the
// edit with its targets.
QList<ztc::Property*> propertiesOf(const QList<Element*>& elements, ztc::PropertyType type)
{
    QList<ztc::Property*> properties;
    for (const Element* element : elements)
        properties.append(element->model()->GetPropertyByType(type));
    return properties;
}

/// A finished property edit, as a panel hands it over.
QUndoCommand* editProperties(FixtureCourseware& f, std::initializer_list<int> ids, ztc::PropertyType type,
                             int changeKind, const std::function<void(const QList<Element*>&)>& edit)
{
    // Looked up once and used for the command and the edit alike. The edit receives them as an
    // argument, so cases need no lookup of their own.
    const QList<Element*> targets = els(f, ids);
    // Reads the old values, and so has to be built before edit() runs.
    auto* command =
        new undo_cmds::ChangeElementsPropertiesCommand(f.page(kPage), targets, propertiesOf(targets, type), type);
    edit(targets);
    command->setChange(propertiesOf(targets, type), changeKind);
    // Returned with the edit already made but without a push, which is left to the caller.
    return command;
}

void addTable(FixtureCourseware& f)
{
    Element* table = f.layer(kPage, kBase).elementManager()->addElement("table", kTable, QPoint(600, 300));
    auto& model = *table->model()->As<ztc::ElementTable>();
    // Gives the table something to lose: a text in the last row, which a lower row count removes,
    // and one cell with its own font size, which a table-wide style overwrites.
    model.GetItem(4, 0)->SetText("last");
    model.GetItem(1, 1)->SetFontSize(30);
}

/// Members of states are found once their element has a default state.
void showStates(FixtureCourseware& f)
{
    // Needed by the cases that work on member 110, which el() could not find otherwise.
    f.page(kPage).elementById(kStateOwner)->setDefaultStateName(QStringLiteral("normal"));
}

void addKind(FixtureCourseware& f, const char* type, int id)
{
    // The id is chosen by the caller, so that the case can look the new element up by the same
    // number.
    f.layer(kPage, kBase).elementManager()->addElement(type, id, QPoint(700, 100));
}

QString pictureFile()
{
    // A real image of 60 by 30, drawn here so that the case needs no picture file at hand. A
    // failed save is reported before a command gets the path.
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    const QString path = test_support::scratchPath(QStringLiteral("replacement.png"));
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

QString toneFile()
{
    // Serves the video case as well, where all that matters is that a file is there.
    return test_support::toQString(test_support::makeTone(test_support::scratchPath("tone.wav").toStdString()));
}

std::vector<CommandCase> elementCases()
{
    using namespace undo_cmds;
    std::vector<CommandCase> cases{
        {"MoveElements",
         [](FixtureCourseware& f) {
             return editProperties(f, {101, 102}, ztc::PropertyType::Layout, element_change::Pos,
                                   [](const QList<Element*>& targets) {
                                       // Moves from where the elements are now. A fixed target
                                       // would change nothing if the case ran a second time on the
                                       // same document.
                                       for (Element* element : targets)
                                           element->setPos(element->x() + 30, element->y() + 5);
                                   });
         }},
        {"GroupOpacity",
         [](FixtureCourseware& f) {
             return editProperties(f, {104}, ztc::PropertyType::Layout, element_change::Opacity,
                                   [](const QList<Element*>& targets) {
                                       // The group is the target, but its opacity is that of its
                                       // members, so the edit writes and announces each child and
                                       // leaves the group's own alpha alone.
                                       for (Element* child : targets.first()->children()) {
                                           child->setAlpha(40);
                                           child->notifyChanged(element_change::Opacity);
                                       }
                                   });
         }},
        {"MoveStateMember",
         [](FixtureCourseware& f) {
             // A fixed position is set here, not an offset. The member is reachable only after
             // showStates.
             return editProperties(f, {110}, ztc::PropertyType::Layout, element_change::Pos,
                                   [](const QList<Element*>& targets) { targets.first()->setPos(420, 30); });
         },
         showStates},
        // The table cases look their table up as the document has it, so that the random walk mixes them in too
        // (the last true: walksUnprepared).
        {"LowerTableRowCount",
         [](FixtureCourseware& f) -> QUndoCommand* {
             Element* table = undo_test::firstTable(f);
             // Zero when there is no table, so the one check below covers both a missing table and
             // one with too few rows to lower.
             const int rows = table ? table->model()->As<ztc::ElementTable>()->GetRowCount() : 0;
             if (rows < 2)
                 return nullptr;
             // The id comes from the table that was found, which need not be the one that addTable
             // made.
             return editProperties(f, {int(table->id())}, ztc::PropertyType::Table, element_change::TableCount,
                                   [rows](const QList<Element*>& targets) {
                                       // Takes two rows away but always leaves one: 5 rows become
                                       // 3, while 2 rows become 1 and not 0.
                                       targets.first()->model()->As<ztc::ElementTable>()->SetRowCount(
                                           std::max(rows - 2, 1));
                                       targets.first()->setHeight(150);
                                   });
         },
         addTable, true, true, true},
        {"TableTextStyle",
         [](FixtureCourseware& f) -> QUndoCommand* {
             Element* table = undo_test::firstTable(f);
             if (!table)
                 return nullptr;
             return editProperties(f, {int(table->id())}, ztc::PropertyType::Text, element_change::TextFontColor,
                                   [](const QList<Element*>& targets) {
                                       auto& table = *targets.first()->model()->As<ztc::ElementTable>();
                                       // Default and cells are both set, as a style chosen for the
                                       // whole table reaches each cell. The undo then has to
                                       // restore cells that had a size of their own.
                                       table.GetDefaultTextStyleOption()->fontSize = 12;
                                       for (const ztc::TableRow* row : table.GetRows()) {
                                           for (ztc::TableItem* cell : row->GetColumns())
                                               cell->SetFontSize(12);
                                       }
                                       targets.first()->notifyChanged(element_change::TextFontColor);
                                   });
         },
         addTable, true, true, true},
        {"TableCellText",
         [](FixtureCourseware& f) -> QUndoCommand* {
             // The first cell of the last row.
             Element* table = undo_test::firstTable(f);
             // Null without a table, so that the check below can test the model alone.
             const ztc::ElementTable* model = table ? table->model()->As<ztc::ElementTable>() : nullptr;
             // With no rows the last row's index would be -1. With 5 rows it is 4.
             if (!model || model->GetRowCount() == 0 || model->GetColumnCount() == 0)
                 return nullptr;
             return new ChangeTableItemTextCommand(*table, model->GetRowCount() - 1, 0, "new");
         },
         addTable, true, true, true},
        {"HideElements",
         [](FixtureCourseware& f) {
             // The command is returned without any edit made here, so hiding is left to the
             // command itself.
             return new HideElementsCommand(f.page(kPage), els(f, {101, 105}));
         }},
        {"HideStateMember", [](FixtureCourseware& f) { return new HideElementsCommand(f.page(kPage), els(f, {110})); },
         showStates},
        {"LockMember",
         [](FixtureCourseware& f) {
             return new ChangeElementLockedCommand(f.page(kPage), els(f, {105, 111}), true);
         }},
        {"RenamePicture",
         [](FixtureCourseware& f) {
             return new ChangeElementNameCommand(f.page(kPage), els(f, {103}), QStringLiteral("Photo"));
         }},
        {"TypeText",
         [](FixtureCourseware& f) {
             // Typed into the text as it is now, which earlier edits may have changed.
             Element& text = el(f, 102);
             auto& model = *text.model()->As<ztc::ElementText>();
             const QString before = QString::fromStdString(model.GetContent());
             const QString after = before + QStringLiteral("<p>there</p>");
             // The model is changed and announced before the command exists, because the command
             // only records typing that has already happened.
             model.SetContent(after.toStdString());
             text.notifyChanged(element_change::TextContent);
             return new ChangeElementTextCommand(text, before, after, 5, 11);
         },
         {},
         true,
         false},
        {"MovePoints",
         [](FixtureCourseware& f) {
             // Has to be built before the frame and points change, as it keeps the old ones.
             auto* command = new ChangeElementPolygonCommand(f.page(kPage), els(f, {101}));
             Element& shape = el(f, 101);
             shape.setRect(0, 0, 120, 90);
             auto& painted = *shape.model()->As<ztc::ElementPaintBase>();
             // The new triangle fills the new frame of 120 by 90, so frame and points change
             // together and have to be undone together.
             painted.SetPoints({{0, 0}, {120, 0}, {60, 90}});
             // Takes the frame and points after the edit as the state for redo, so it must follow
             // both changes.
             command->recordCurrent();
             return command;
         },
         [](FixtureCourseware& f) {
             // Gives the shape three points to start from, a smaller triangle within 80 by 40, so
             // that the undo has known points to return to.
             el(f, 101).model()->As<ztc::ElementPaintBase>()->SetPoints({{0, 0}, {80, 0}, {40, 40}});
         }},
        {"ReplacePicture",
         [](FixtureCourseware& f) { return new ReplaceImageResourceCommand(el(f, 103), pictureFile(), true); }},
        {"ReplaceAudio", [](FixtureCourseware& f) { return new ReplaceAudioResourceCommand(el(f, 160), toneFile()); },
         [](FixtureCourseware& f) { addKind(f, "audio", 160); }},
        // Without the media layer the file cannot be opened: the element keeps its size and hears of its file.
        {"ReplaceVideo", [](FixtureCourseware& f) { return new ReplaceVideoResourceCommand(el(f, 161), toneFile()); },
         [](FixtureCourseware& f) { addKind(f, "video", 161); }},
        {"ClipPicture",
         [](FixtureCourseware& f) {
             auto* command = new ClippingCommand(el(f, 103));
             // The same record serves as cut and as whole picture, so no second one has to be
             // added. The rotation of 450 lies beyond one turn and is stored as 90.
             command->setInfo({"pic-1", "pic-1", 210, 15, 60, 30, 450, ztc::PictureShadowType::Roll});
             return command;
         }},
    };
    return cases;
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Elements, elementCases());
} // namespace undo_test
