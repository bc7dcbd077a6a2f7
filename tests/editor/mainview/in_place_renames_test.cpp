// Every rename in place that has no list of its own in the timeline or the layers: Escape ends it with the old name and
// no change, Return and a click elsewhere commit, and a field left as it opened changes nothing, also of a name longer
// than the field takes. The page, story, layer, element, trigger case and media lists run the same ends in their own
// tests (tests/editor/timeline/support/cancelled_renames.h).

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/story.h"
#include "editor/document/courseware/style_library.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library_dialog/composite_effect_list_widget.h"
#include "editor/effects/list/effect_list_view_group_item.h"
#include "editor/effects/list/effect_list_view_item.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_view.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_view_item.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_widget.h"
#include "editor/packaging/dialogs/courseware_versions_dialog.h"
#include "editor/properties/dynamic_panel/dynamic_panel_editor.h"
#include "editor/properties/text/text_style_list_view.h"
#include "editor/properties/text/text_style_list_view_item.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/triggers/dialog/trigger_case_list_view.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/variable_list_item.h"
#include "editor/variables/variable_manage_dialog.h"
#include "editor/web/transport.h"
#include "editor/widgets/text/line_edit.h"
#include "model/effects/composite_effect.h"
#include "model/libraries/effect_dir.h"
#include "model/libraries/effect_library.h"
#include "model/libraries/text_style.h"
#include "model/media_resource.h"
#include "model/triggers/trigger.h"
#include "model/variables/variable_manager.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/timeline/support/cancelled_renames.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

/// One rename in place, over an entry that a row of the table makes with the name given.
class Renaming
{
public:
    virtual ~Renaming() = default;
    /// Opens the field as a user does.
    virtual void open() = 0;
    /// The open field, or null.
    virtual QLineEdit* field() const = 0;
    /// The name as the document, the library or the platform holds it.
    virtual QString name() const = 0;
    /// What the renames have changed: steps on the stack, requests to the platform, or marks of a change outside
    /// the stack.
    virtual int changes() const = 0;
    /// A click on another part of the window, which takes the focus.
    virtual void clickElsewhere() = 0;
    /// What one rename changes.
    virtual int changesOfARename() const { return 1; }
    /// Whether the field bounds what is typed.
    virtual bool bounded() const { return true; }

protected:
    /// The one stack, which every row puts in place for its time.
    static QUndoStack& stack() { return *undo_stack::current(); }
};

/// As a user double-clicks a row of a view: the press makes the row the one that the double click acts on.
void doubleClick(QAbstractItemView& view, const QPoint& at)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
}

/// A window of the part and a field beside it, where a click elsewhere goes.
struct WindowBeside
{
    explicit WindowBeside(QWidget* part, const QSize& size = {360, 240})
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(part, 1);
        column->addWidget(other);
        window.resize(size);
        EXPECT_TRUE(test_support::showAndActivate(window));
    }
    void click() { QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center()); }

    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
};

/// A story page with one rectangle.
struct OnePage
{
    OnePage()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        element = page->baseLayer()->elementManager()->addElement(QStringLiteral("rect"), 0, {0, 0});
    }

    Courseware courseware;
    SharedPage page;
    Element* element = nullptr;
};

class EffectRow : public Renaming
{
public:
    explicit EffectRow(const QString& name)
    {
        ztc::Effect* model = effect_util::newEffect(document.element, ztc::EffectActionType::FadeIn);
        model->name = name.toStdString();
        effect = document.page->effectManager()->addNewEffect(document.element, model);
        group = new EffectListViewGroupItem(document.page->baseLayer(),
                                            document.page->effectManager()->groupById(effect->groupId()));
        QObject::connect(group, &EffectListViewGroupItem::undoCommandYielded, group, &undo_stack::pushYielded);
        window = std::make_unique<WindowBeside>(group);
    }
    void open() override
    {
        EffectListViewItem* row = group->childItem(effect->id());
        QTest::mouseDClick(row, Qt::LeftButton, {}, row->findChild<QLabel*>("name")->geometry().center());
    }
    QLineEdit* field() const override { return group->findChild<QLineEdit*>("name_edit"); }
    QString name() const override { return effect->name(); }
    int changes() const override { return stack().count(); }
    void clickElsewhere() override { window->click(); }

private:
    undo_stack::Scoped undo;
    OnePage document;
    Effect* effect = nullptr;
    EffectListViewGroupItem* group = nullptr;
    std::unique_ptr<WindowBeside> window;
};

/// The trigger dialog's cases rename a copy of the trigger, which the dialog's OK hands on.
class TriggerCaseRow : public Renaming
{
public:
    explicit TriggerCaseRow(const QString& name)
    {
        trigger.AddCase(name.toStdString());
        trigger.AddCase("Other");
        cases = new TriggerCaseListView(trigger);
        window = std::make_unique<WindowBeside>(cases);
    }
    void open() override
    {
        doubleClick(*cases->list(), cases->list()->visualItemRect(cases->list()->item(0)).center());
    }
    QLineEdit* field() const override { return cases->list()->viewport()->findChild<QLineEdit*>("name_edit"); }
    QString name() const override { return QString::fromStdString(trigger.GetCaseAt(0)->GetName()); }
    int changes() const override { return stack().count(); }
    int changesOfARename() const override { return 0; }
    void clickElsewhere() override { window->click(); }

private:
    undo_stack::Scoped undo;
    ztc::Trigger trigger;
    TriggerCaseListView* cases = nullptr;
    std::unique_ptr<WindowBeside> window;
};

/// The dialog's edits are no steps: they mark the courseware changed outside the stack.
class PanelStateRow : public Renaming
{
public:
    explicit PanelStateRow(const QString& name)
    {
        panel = static_cast<DynamicPanelElement*>(
            document.page->baseLayer()->elementManager()->addElement(QStringLiteral("dynamicPanel"), 0, {0, 0}));
        if (panel->panelCount() > 0)
            panel->renamePanel(0, name);
        else
            panel->addPanel(name, 0);
        panel->addPanel(QStringLiteral("Other"), 0);
        document.courseware.setModified(false);
        editor.setElement(*panel);
        EXPECT_TRUE(test_support::showAndActivate(editor));
    }
    void open() override { QTest::mouseClick(editor.findChild<QPushButton*>("rename"), Qt::LeftButton); }
    QLineEdit* field() const override { return editor.findChild<QLineEdit*>("rename_edit"); }
    QString name() const override { return panel->panelName(0); }
    int changes() const override { return stack().count() + (document.courseware.isModified() ? 1 : 0); }
    void clickElsewhere() override
    {
        QWidget* list = editor.findChild<QListWidget*>("list")->viewport();
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() / 2, list->height() - 4));
    }

private:
    undo_stack::Scoped undo;
    OnePage document;
    DynamicPanelElement* panel = nullptr;
    DynamicPanelEditor editor;
};

/// A rename of a knowledge point is no step: it marks the courseware changed outside the stack.
class KnowledgePointRow : public Renaming
{
public:
    explicit KnowledgePointRow(const QString& name)
    {
        ztc::MediaResource slice;
        slice.endTime = 10000;
        slice.maxEndTime = 10000;
        document.page->primaryMedia()->add(slice);
        document.courseware.storyAt(0)->updatePagesTimes();
        document.courseware.knowledgePointManager()->insert(document.page->id(), name, 1000);
        document.courseware.setModified(false);
        list = std::make_unique<KnowledgePointListWidget>(&document.courseware);
        list->resize(280, 300);
        EXPECT_TRUE(test_support::showAndActivate(*list));
    }
    void open() override
    {
        QWidget* row = list->view()->items().at(0);
        QTest::mouseClick(list->view(), Qt::LeftButton, {}, row->geometry().center());
        QTest::keyClick(list.get(), Qt::Key_F2);
    }
    QLineEdit* field() const override { return list->findChild<QLineEdit*>("name_edit"); }
    QString name() const override
    {
        return QString::fromStdString(document.courseware.knowledgePointManager()->at(0)->name);
    }
    int changes() const override { return stack().count() + (document.courseware.isModified() ? 1 : 0); }
    void clickElsewhere() override
    {
        QWidget* view = list->view();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() - 4));
    }

private:
    undo_stack::Scoped undo;
    OnePage document;
    std::unique_ptr<KnowledgePointListWidget> list;
};

/// The tag of a version is the platform's: a rename is a request to it.
class VersionTagRow : public Renaming
{
public:
    explicit VersionTagRow(const QString& tag)
    {
        const std::string reply = QStringLiteral(R"({"status":0,"message":"","data":[{"version":2,)"
                                                 R"("updateAt":"2027-01-01T10:00:00","versionTag":"%1",)"
                                                 R"("saveMode":"manual","editorUserName":"Ann","editorUser":7}]})")
                                      .arg(tag)
                                      .toStdString();
        server->Get(R"(/v5/editor_contents/versions/.*)", [reply](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(reply, "application/json");
        });
        server->Put(R"(/v5/editor_contents/versions/tag/.*)",
                    [this](const httplib::Request&, httplib::Response& answer) {
                        ++requests;
                        answer.set_content(R"({"status":0,"message":"","data":null})", "application/json");
                    });
        server.start();
        resetSettings(QString::fromStdString(server.url()));
        document.courseware.setId(QStringLiteral("c1"));
        UserSettings::instance()->setUserSign(QStringLiteral("c1"), QStringLiteral("sign"));
        dialog = std::make_unique<CoursewareVersionsDialog>(&document.courseware);
        EXPECT_TRUE(test_support::showAndActivate(*dialog));
        EXPECT_TRUE(test_support::spinUntil([&] { return dialog->table()->rowCount() == 1; }));
    }
    ~VersionTagRow() override { resetSettings(); }
    void open() override
    {
        QTableWidget& table = *dialog->table();
        doubleClick(table, table.visualItemRect(table.item(0, 0)).center());
    }
    QLineEdit* field() const override { return dialog->table()->findChild<QLineEdit*>("tag_edit"); }
    QString name() const override
    {
        return dialog->table()->item(0, 0)->data(CoursewareVersionsDialog::TagRole).toString();
    }
    /// Waits for a request that the platform may still be answering.
    int changes() const override
    {
        (void)test_support::spinUntil([&] { return requests > 0; }, std::chrono::milliseconds(300));
        return requests;
    }
    void clickElsewhere() override
    {
        QWidget* rows = dialog->table()->viewport();
        QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(rows->width() / 2, rows->height() - 4));
    }

private:
    std::atomic<int> requests{0};
    test_support::LoopbackServer server;
    Transport transport;
    OnePage document;
    std::unique_ptr<CoursewareVersionsDialog> dialog;
};

/// The shared libraries' trees and lists name their entries in place; a rename marks the library changed.
class CompositeEffectRow : public Renaming
{
public:
    explicit CompositeEffectRow(const QString& name)
    {
        library.addSubDir(&library.value()->GetDir(), QStringLiteral("Motion"));
        dir = library.value()->GetDir().GetSub("Motion");
        auto composite = std::make_unique<ztc::CompositeEffect>(ztc::Effect::GenNewId());
        composite->name = name.toStdString();
        dir->AddEffect(std::move(composite));
        list = new CompositeEffectListWidget;
        list->setCurrentDir(dir);
        window = std::make_unique<WindowBeside>(list);
        library.modified = false;
    }
    void open() override
    {
        QListWidget* rows = list->findChild<QListWidget*>();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(0)).center());
        list->rename();
    }
    QLineEdit* field() const override { return list->findChild<QLineEdit*>("name_edit"); }
    QString name() const override { return QString::fromStdString(dir->GetEffectAt(0)->name); }
    int changes() const override { return library.modified ? 1 : 0; }
    void clickElsewhere() override { window->click(); }

private:
    EffectLibrary library;
    ztc::EffectDir* dir = nullptr;
    CompositeEffectListWidget* list = nullptr;
    std::unique_ptr<WindowBeside> window;
};

/// The styles of the text panel's chooser, in its popup.
class TextStyleRow : public Renaming
{
public:
    explicit TextStyleRow(const QString& name)
    {
        ztc::TextStyle style;
        style.name = name.toStdString();
        style.sample = "Aa";
        style.fontSize = 24;
        courseware.styleLibrary()->addTextStyle(style);
        courseware.setModified(false);
        chooser = new TextStyleListWidget(&courseware);
        window = std::make_unique<WindowBeside>(chooser, QSize(280, 120));
        QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_TRUE(chooser->popup() && chooser->popup()->isVisible());
    }
    /// As from the item's menu, in the popup that a click on it has made the active window.
    void open() override
    {
        chooser->popup()->activateWindow();
        EXPECT_TRUE(test_support::spinUntil([&] { return chooser->popup()->isActiveWindow(); }));
        item()->rename();
    }
    QLineEdit* field() const override { return item()->findChild<QLineEdit*>("edit"); }
    QString name() const override { return QString::fromStdString(courseware.styleLibrary()->at(0)->name); }
    int changes() const override { return stack().count(); }
    bool bounded() const override { return false; }
    /// In the popup, beside the style: a click outside it would close it.
    void clickElsewhere() override
    {
        QWidget* popup = chooser->popup();
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(2, 2));
        popup->setFocus(Qt::MouseFocusReason);
    }

private:
    TextStyleListViewItem* item() const { return chooser->ownList()->items().at(0); }

    undo_stack::Scoped undo;
    Courseware courseware;
    TextStyleListWidget* chooser = nullptr;
    std::unique_ptr<WindowBeside> window;
};

/// The variable dialog edits a copy of the page's variables, which its Save hands on; a row shows and hides its name
/// field again.
class VariableRow : public Renaming
{
public:
    explicit VariableRow(const QString& name)
    {
        variable = variables.Add(ztc::VariableType::Text, name.toStdString(), "\"\"");
        variables.Add(ztc::VariableType::Text, "other", "\"\"");
        dialog = std::make_unique<VariableManageDialog>(document.page.Get(), &variables, nullptr);
        EXPECT_TRUE(test_support::showAndActivate(*dialog));
    }
    void open() override { QTest::mouseDClick(row()->nameLabel(), Qt::LeftButton); }
    QLineEdit* field() const override { return row()->nameEdit()->isVisible() ? row()->nameEdit() : nullptr; }
    QString name() const override { return QString::fromStdString(variable->name); }
    int changes() const override { return stack().count(); }
    int changesOfARename() const override { return 0; }
    void clickElsewhere() override { QTest::mouseClick(row(1)->nameLabel(), Qt::LeftButton); }

private:
    VariableListItem* row(int index = 0) const { return dialog->view()->listView()->items().at(index); }

    undo_stack::Scoped undo;
    OnePage document;
    ztc::VariableManager variables;
    ztc::Variable* variable = nullptr;
    std::unique_ptr<VariableManageDialog> dialog;
};

struct Row
{
    const char* name;
    std::function<std::unique_ptr<Renaming>(const QString& name)> make;
};

template <typename Kind>
Row row(const char* name)
{
    return {name, [](const QString& entry) { return std::make_unique<Kind>(entry); }};
}

const Row kRows[] = {
    row<EffectRow>("EffectList"),
    row<TriggerCaseRow>("TriggerDialogCases"),
    row<PanelStateRow>("DynamicPanelStates"),
    row<KnowledgePointRow>("KnowledgePoints"),
    row<VersionTagRow>("CoursewareVersions"),
    row<CompositeEffectRow>("LibraryNames"),
    row<TextStyleRow>("TextStyles"),
    row<VariableRow>("Variables"),
};

enum class End { Escape, Return, ClickElsewhere };

struct Case
{
    const char* name;
    QString entry;
    QString typed;
    End end;
    bool renames;
};

class InPlaceRename : public testing::TestWithParam<Row>
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }
};

TEST_P(InPlaceRename, EscapeKeepsTheNameAndReturnOrAClickElsewhereCommits)
{
    // Past the length of every field.
    const QString longName(60, QLatin1Char('L'));
    const Case cases[] = {
        {"typed, then Escape", "Water", "Renamed", End::Escape, false},
        {"a long name, Escape", longName, "", End::Escape, false},
        {"a long name, Return untouched", longName, "", End::Return, false},
        {"typed, then Return", "Water", "Renamed", End::Return, true},
        {"typed, then a click elsewhere", "Water", "Renamed", End::ClickElsewhere, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Renaming> renaming = GetParam().make(c.entry);
        renaming->open();
        QLineEdit* field = renaming->field();
        ASSERT_TRUE(field && field->isVisible());
        const QPointer<QWidget> window = field->window();
        if (c.end == End::Escape && c.typed.isEmpty())
            test_support::grab(*field->window(), QStringLiteral("in_place_rename_%1").arg(GetParam().name));
        if (!c.typed.isEmpty()) {
            field->selectAll();
            QTest::keyClicks(field, c.typed);
        }
        if (c.end == End::ClickElsewhere)
            renaming->clickElsewhere();
        else
            QTest::keyClick(field, c.end == End::Escape ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_TRUE(!renaming->field() || !renaming->field()->isVisible()) << "the field closes at once";
        EXPECT_TRUE(window && window->isVisible()) << "the window around the field stays";
        // The focus loss of the closed field, and a click after it, change nothing more.
        renaming->clickElsewhere();
        EXPECT_TRUE(test_support::spinUntil([&] { return !renaming->field(); }));
        EXPECT_EQ(renaming->name(), c.renames ? c.typed : c.entry);
        EXPECT_EQ(renaming->changes(), c.renames ? renaming->changesOfARename() : 0);
    }
}

TEST_P(InPlaceRename, ALongNameOpensWholeAndAnEditKeepsItsTail)
{
    const std::unique_ptr<Renaming> renaming = GetParam().make(list_test::longStoredName());
    renaming->open();
    QLineEdit* field = renaming->field();
    ASSERT_TRUE(field && field->isVisible());
    const QString edited = list_test::cutTheEndsOfALongName(*field, renaming->bounded());
    renaming->clickElsewhere();
    EXPECT_TRUE(test_support::spinUntil([&] { return !renaming->field(); }));
    EXPECT_EQ(renaming->name(), edited);
    EXPECT_EQ(renaming->changes(), renaming->changesOfARename());
}

INSTANTIATE_TEST_SUITE_P(EveryField, InPlaceRename, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
