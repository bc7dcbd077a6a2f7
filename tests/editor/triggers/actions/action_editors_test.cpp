/*
 * Checks how each trigger action editor shows a stored action, what it offers and what it writes
 * back. The fixture's edit() makes an action, lets the test fill it, creates the editor, calls
 * updateAction() and then starts counting changed signals. Tests act through choose() or typed
 * keys, call setActionValue() where the write is to be forced, and read the result with stored().
 * The rule behind most of them is that showing an action and writing it back leaves it as it was
 * until the author chooses something, even when its target no longer exists.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/triggers/actions/assignment_action_widget.h"
#include "editor/triggers/actions/change_element_state_action_widget.h"
#include "editor/triggers/actions/dynamic_panel_action_widget.h"
#include "editor/triggers/actions/effect_action_widget.h"
#include "editor/triggers/actions/media_action_widget.h"
#include "editor/triggers/actions/no_choice_action_widgets.h"
#include "editor/triggers/actions/page_action_widgets.h"
#include "editor/triggers/actions/target_action_widgets.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "editor/widgets/text/line_edit.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "tests/editor/triggers/actions/actions_document.h"
#include "tests/editor/widgets/editor_style.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace actions_test;

namespace {

// Keeps the order of the list, so a comparison with the result checks the order as well as the
// wording.
QStringList texts(const ComboSelection& combo)
{
    QStringList all;
    for (int index = 0; index < combo.count(); ++index)
        all.append(combo.itemText(index));
    return all;
}

// toInt() gives 0 for data that is not a number, so an item without an id also reads as 0.
QList<int> ids(const ComboSelection& combo)
{
    QList<int> all;
    for (int index = 0; index < combo.count(); ++index)
        all.append(combo.itemData(index).toInt());
    return all;
}

/// The text of the current item, which the author cannot choose again.
std::string missing(const ComboSelection& combo)
{
    // With nothing current there is no row to ask, hence the null check. "(none)" therefore means
    // either that no item is current or that the current one can be chosen.
    const ComboSelectionItem* row = combo.itemAt(combo.currentIndex());
    return row && !row->isEnabled() ? combo.currentText().toStdString() : std::string("(none)");
}

/// Picks an item as the author does, by clicking its row in the open list.
void choose(ComboSelection& combo, int index)
{
    // The index is a position in the list, not an id. Tests that know only the id find the
    // position through ids() and indexOf(), which gives -1 when the id is not offered.
    combo.setCurrentIndex(index);
}

// Members are destroyed in reverse order: the spy goes before the editor it watches, and the
// editor before the action, trigger and courseware it was given. Keep that order when adding a
// member. Each test gets a fresh fixture, so a change to the courseware does not reach the next
// test.
struct ActionEditors : testing::Test
{
    // The texts compared are the English wording that an author reads, loaded whether or not another test did.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    /// The editor of a new action of the kind, shown as the trigger dialog shows it.
    template <class Editor, class Action = ztc::TriggerAction>
    Editor& edit(ztc::ActionType type, const std::function<void(Action&)>& fill = {})
    {
        // Each call replaces the action and the editor of the call before, so references that an
        // earlier edit() or stored() returned must not be used afterwards.
        action = ztc::NewAction(type);
        // The fill runs before the editor exists, so the editor meets the values as if they had
        // been loaded. Action must be the class that the kind really has, as the result of As is
        // dereferenced.
        if (fill)
            fill(*action->As<Action>());
        editor.reset(TriggerActionEdit::create(&layerOf(*courseware, layerId), &trigger, action.get(), nullptr));
        // The ASSERT macros return without a value, which a function returning a reference cannot
        // do, so these checks are EXPECT.
        EXPECT_NE(editor, nullptr);
        auto* typed = dynamic_cast<Editor*>(editor.get());
        EXPECT_NE(typed, nullptr) << typeid(*editor).name();
        editor->updateAction();
        // Started after updateAction(), so signals sent while the editor fills itself are not
        // counted; the count covers what the test does from here on.
        changes = std::make_unique<QSignalSpy>(editor.get(), &TriggerActionEdit::changed);
        return *typed;
    }
    template <class Action>
    Action& stored()
    {
        // Reads the action itself and not the editor, so a test sees what has been written so far,
        // with or without a call to setActionValue().
        return *action->As<Action>();
    }

    std::unique_ptr<Courseware> courseware = actionsDocument();
    // No test here sets it, so edit() opens its editors for the base layer throughout.
    int layerId = kBaseLayer;
    ztc::Trigger trigger;
    std::unique_ptr<ztc::TriggerAction> action;
    std::unique_ptr<TriggerActionEdit> editor;
    std::unique_ptr<QSignalSpy> changes;
};

TEST_F(ActionEditors, EveryOfferedKindHasItsEditorAndOthersNone)
{
    using Type = ztc::ActionType;
    // PlayMedia and PauseMedia share one editor class, so the mapping from kind to editor is not
    // one to one.
    const std::vector<std::pair<Type, const std::type_info*>> kinds{
        {Type::OpenUrl, &typeid(OpenUrlActionWidget)},
        {Type::GotoStory, &typeid(GotoStoryActionWidget)},
        {Type::GotoPage, &typeid(GotoPageActionWidget)},
        {Type::PlayMedia, &typeid(MediaActionWidget)},
        {Type::PauseMedia, &typeid(MediaActionWidget)},
        {Type::PlayMainMedia, &typeid(MainMediaActionWidget)},
        {Type::DynamicPanel, &typeid(DynamicPanelActionWidget)},
        {Type::Effect, &typeid(EffectActionWidget)},
        {Type::Assignment, &typeid(AssignmentActionWidget)},
        {Type::RescissionRestrictions, &typeid(AllowedToSPActionWidget)},
        {Type::HideLayer, &typeid(SetLayerVisibleActionWidget)},
        {Type::ShowAllLayers, &typeid(SetAllLayersVisibleActionWidget)},
        {Type::ChangeElementState, &typeid(ChangeElementStateActionWidget)},
        {Type::RestudyPages, &typeid(RestudyPagesActionWidget)},
    };
    for (const auto& [type, editorType] : kinds) {
        auto kindAction = ztc::NewAction(type);
        std::unique_ptr<TriggerActionEdit> made(
            TriggerActionEdit::create(&layerOf(*courseware), &trigger, kindAction.get(), nullptr));
        ASSERT_NE(made, nullptr) << int(type);
        // typeid of the dereferenced pointer gives the class of the object itself, so an editor
        // derived from the expected one would fail, where a dynamic_cast would accept it.
        EXPECT_EQ(typeid(*made), *editorType) << int(type);
    }
    // A Restudy action can be made, yet it has no editor: create() answers with null, which its
    // callers have to expect.
    auto restudy = ztc::NewAction(ztc::ActionType::Restudy);
    EXPECT_EQ(TriggerActionEdit::create(&layerOf(*courseware), &trigger, restudy.get(), nullptr), nullptr);
}

TEST_F(ActionEditors, EffectListsTriggerableEffectsAndKeepsATimedOne)
{
    auto& effects = edit<EffectActionWidget>(ztc::ActionType::Effect);
    EXPECT_EQ(effects.layerCombo()->currentText(), "Base");
    // The first item stands for no element and carries the id 0, so the box is at index 1.
    EXPECT_EQ(ids(*effects.elementCombo()), QList<int>({0, kBox}));
    // The effects listed are those of the chosen element, so without one the list is empty.
    EXPECT_EQ(effects.effectCombo()->count(), 0);
    choose(*effects.elementCombo(), 1);
    // Read without setActionValue(): the choice itself has already written the target.
    EXPECT_EQ(stored<ztc::EffectAction>().targetId, kBox);
    // The box also has the effect kTimed, used further down, but an effect placed on the time line
    // is not offered for a trigger.
    EXPECT_EQ(texts(*effects.effectCombo()), QStringList({"Fade"}));
    choose(*effects.effectCombo(), 0);
    EXPECT_EQ(stored<ztc::EffectAction>().effectId, kFade);
    // One signal for the element and one for the effect.
    EXPECT_EQ(changes->count(), 2);
    EXPECT_FALSE(effects.noEffectNote()->isVisibleTo(&effects));
    choose(*effects.layerCombo(), 2);
    EXPECT_EQ(effects.elementCombo()->count(), 0) << "the quiz layer has no element with effects";
    EXPECT_EQ(stored<ztc::EffectAction>().targetId, kBox) << "a layer alone changes nothing";
    // The empty lists say why.
    EXPECT_TRUE(effects.noEffectNote()->isVisibleTo(&effects));
    EXPECT_TRUE(effects.noEffectNote()->text().contains("without a time"))
        << effects.noEffectNote()->text().toStdString();
    // Item 1 is the base layer, whose box has an effect to offer, so the note goes away again.
    choose(*effects.layerCombo(), 1);
    EXPECT_FALSE(effects.noEffectNote()->isVisibleTo(&effects));

    // An effect since placed on the time line stays the action's, shown last.
    auto& timed = edit<EffectActionWidget, ztc::EffectAction>(ztc::ActionType::Effect, [](ztc::EffectAction& a) {
        // The box and its timed effect both exist; the effect is just not among those normally
        // offered, so it has to be added to the list for this action.
        a.targetId = kBox;
        a.effectId = kTimed;
    });
    EXPECT_EQ(timed.effectCombo()->currentText(), "Timed");
    // Writing back without a choice must not swap the stored effect for "Fade", the one that is
    // regularly offered.
    timed.setActionValue();
    EXPECT_EQ(stored<ztc::EffectAction>().effectId, kTimed);
}

TEST_F(ActionEditors, GoneTargetsStayAsStoredUntilTheAuthorChooses)
{
    // An element since deleted is shown as missing and written back as it was.
    auto& effect = edit<EffectActionWidget, ztc::EffectAction>(ztc::ActionType::Effect, [](ztc::EffectAction& a) {
        a.targetId = 999;
        a.effectId = kFade;
    });
    EXPECT_EQ(missing(*effect.elementCombo()), "Deleted element");
    effect.setActionValue();
    EXPECT_EQ(stored<ztc::EffectAction>().targetId, 999);
    EXPECT_EQ(stored<ztc::EffectAction>().effectId, kFade);
    // The layer comes first, because the element list holds the elements of the chosen layer and
    // the box is on the base layer.
    choose(*effect.layerCombo(), 1);
    choose(*effect.elementCombo(), ids(*effect.elementCombo()).indexOf(kBox));
    effect.setActionValue();
    EXPECT_EQ(stored<ztc::EffectAction>().targetId, kBox);
    // kFade does belong to the box, yet the stored id is not carried over: a change of element
    // clears the effect whatever the new element offers.
    EXPECT_EQ(stored<ztc::EffectAction>().effectId, 0) << "a new element takes no effect of the old one";
    // So does an effect since deleted from an element that is still there.
    auto& goneEffect = edit<EffectActionWidget, ztc::EffectAction>(ztc::ActionType::Effect, [](ztc::EffectAction& a) {
        a.targetId = kBox;
        // The element is found here and only the effect is not, so the missing item appears in the
        // second list.
        a.effectId = 499;
    });
    EXPECT_EQ(missing(*goneEffect.effectCombo()), "Deleted effect");
    goneEffect.setActionValue();
    EXPECT_EQ(stored<ztc::EffectAction>().effectId, 499);
    // On a panel's own page the panel that shows it is there, though no layer of the page holds it.
    Page* panelPage = courseware->pageById(kPanelPage);
    ASSERT_NE(panelPage, nullptr);
    ASSERT_FALSE(panelPage->isStoryPage());
    // Built by hand, since edit() takes its layer from layerOf() and this editor has to open on
    // the base layer of the panel's own page.
    action = ztc::NewAction(ztc::ActionType::Effect);
    action->As<ztc::EffectAction>()->targetId = kPanel;
    editor.reset(TriggerActionEdit::create(panelPage->baseLayer(), &trigger, action.get(), nullptr));
    editor->updateAction();
    // The panel lies outside the layers of this page. Looking only there would report it as
    // deleted, so "(none)" shows that it was found elsewhere.
    EXPECT_EQ(missing(*static_cast<EffectActionWidget&>(*editor).elementCombo()), "(none)");

    auto& media = edit<MediaActionWidget, ztc::MediaAction>(ztc::ActionType::PlayMedia,
                                                            [](ztc::MediaAction& a) { a.targetId = 999; });
    EXPECT_EQ(missing(*media.mediaCombo()), "Deleted audio or video");
    // The combo marks its label with a property that follows the current item: true on the missing
    // one, false once item 0 is chosen.
    const auto* mediaLabel = media.mediaCombo()->findChild<QLabel*>(QStringLiteral("label"));
    EXPECT_TRUE(mediaLabel->property("missing").toBool()) << "drawn as a fault";
    media.setActionValue();
    EXPECT_EQ(stored<ztc::MediaAction>().targetId, 999);
    // Item 0 is the empty one. Choosing it is a choice like another and writes 0, while leaving
    // the missing item alone has just kept 999.
    choose(*media.mediaCombo(), 0);
    EXPECT_FALSE(mediaLabel->property("missing").toBool());
    media.setActionValue();
    EXPECT_EQ(stored<ztc::MediaAction>().targetId, 0) << "the author chose no media";

    // The base layer, which the list leaves out, is there still: no item shows it.
    for (int target : {999, kBaseLayer}) {
        // Both targets are absent from the list, but only 999 is gone. The base layer exists, so
        // calling it deleted would mislead the author; either id must survive the write.
        auto& layers = edit<SetLayerVisibleActionWidget, ztc::HideLayerAction>(
            ztc::ActionType::HideLayer, [target](ztc::HideLayerAction& a) { a.targetId = target; });
        EXPECT_EQ(missing(*layers.layerCombo()), target == kBaseLayer ? "(none)" : "Deleted layer");
        layers.setActionValue();
        EXPECT_EQ(stored<ztc::HideLayerAction>().targetId, target);
    }

    // 77 is the id of no page, while 8888 is the entry for the page itself and can be chosen. The
    // stored story 2 has to come back in both cases, even though a relative target needs none.
    for (int target : {77, 8888}) {
        auto& pages =
            edit<GotoPageActionWidget, ztc::GotoAction>(ztc::ActionType::GotoPage, [target](ztc::GotoAction& a) {
                a.pageId = target;
                a.storyId = 2;
            });
        EXPECT_EQ(missing(*pages.pageCombo()), target == 77 ? "Deleted page" : "(none)");
        pages.setActionValue();
        EXPECT_EQ(stored<ztc::GotoAction>().pageId, target);
        EXPECT_EQ(stored<ztc::GotoAction>().storyId, 2) << target;
    }

    auto& story = edit<GotoStoryActionWidget, ztc::GotoAction>(ztc::ActionType::GotoStory, [](ztc::GotoAction& a) {
        a.storyId = 9;
        a.pageId = 77;
    });
    // Story 9 does not exist and neither does page 77. The page has no list of its own in this
    // editor, so only the write back can show that it was kept.
    EXPECT_EQ(missing(*story.storyCombo()), "Deleted story");
    story.setActionValue();
    EXPECT_EQ(stored<ztc::GotoAction>().storyId, 9);
    EXPECT_EQ(stored<ztc::GotoAction>().pageId, 77);

    auto& restudy = edit<RestudyPagesActionWidget, ztc::RestudyPagesTriggerAction>(
        ztc::ActionType::RestudyPages, [](ztc::RestudyPagesTriggerAction& a) {
            a.ids = {77, 12};
        });
    // Page 12 exists, but the missing 77 decides what the combo shows. As the combo can show one
    // page and the action holds a list, the write must leave the whole list alone.
    EXPECT_EQ(missing(*restudy.pageCombo()), "Deleted page");
    restudy.setActionValue();
    EXPECT_EQ(stored<ztc::RestudyPagesTriggerAction>().ids, std::vector<int>({77, 12}));
    auto& panel = edit<DynamicPanelActionWidget, ztc::DynamicPanelAction>(ztc::ActionType::DynamicPanel,
                                                                          [](ztc::DynamicPanelAction& a) {
                                                                              a.targetId = 999;
                                                                              a.state = "one";
                                                                          });
    EXPECT_EQ(missing(*panel.panelCombo()), "Deleted dynamic panel");
    // States come from the panel, so with the panel gone there is nothing to list, not even the
    // stored "one".
    EXPECT_EQ(panel.stateCombo()->count(), 0);
    panel.setActionValue();
    EXPECT_EQ(stored<ztc::DynamicPanelAction>().targetId, 999);
}

TEST_F(ActionEditors, MediaOffersTheAudioAndVideoOfEveryLayer)
{
    auto& media = edit<MediaActionWidget>(ztc::ActionType::PauseMedia);
    // The editor is opened for the base layer, yet the audio of the quiz layer is offered; the
    // layer's name before the dash tells the author where it is.
    EXPECT_EQ(texts(*media.mediaCombo()), QStringList({"", "Quiz-Song"}));
    choose(*media.mediaCombo(), 1);
    EXPECT_EQ(stored<ztc::MediaAction>().targetId, kAudio);
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(ActionEditors, PageTargetsKeepAStoredNeighbour)
{
    auto& pages = edit<GotoPageActionWidget>(ztc::ActionType::GotoPage);
    // On the first page the previous one cannot be chosen; the next page is offered as "Next Page" only.
    EXPECT_EQ(ids(*pages.pageCombo()), QList<int>({0, 8888, -9999, 9999, 13, 14, 21}));
    EXPECT_EQ(pages.pageCombo()->itemText(4), "1.3 Page 13");
    EXPECT_EQ(pages.pageCombo()->itemText(6), "2.1 Other");
    // The pages that the list leaves out are named by the tips of the entries that stand for them.
    const auto tip = [&pages](int index) { return pages.pageCombo()->itemAt(index)->toolTip(); };
    EXPECT_EQ(tip(1), "1.1 Start");
    // The entry for the previous page has no page to name here, so its tip gives the reason
    // instead.
    EXPECT_EQ(tip(2), "This is the first page of its story.");
    EXPECT_EQ(tip(3), "1.2 Page 12");
    // The thumbnail says what it shows until a page is chosen, then shows that page.
    EXPECT_EQ(pages.thumbnail()->text(), "No page chosen");
    choose(*pages.pageCombo(), 3);
    // The page is written as soon as it is chosen; the story is checked after setActionValue()
    // below.
    EXPECT_EQ(stored<ztc::GotoAction>().pageId, 9999);
    EXPECT_TRUE(pages.thumbnail()->text().isEmpty());
    pages.setActionValue();
    // A relative target depends on the page where the trigger runs, so a newly chosen one has no
    // story.
    EXPECT_EQ(stored<ztc::GotoAction>().storyId, 0);
    choose(*pages.pageCombo(), 6);
    pages.setActionValue();
    // Only the page was chosen; the story 2 is derived from page 21, listed as "2.1 Other".
    EXPECT_EQ(stored<ztc::GotoAction>().storyId, 2);

    auto& neighbour = edit<GotoPageActionWidget, ztc::GotoAction>(ztc::ActionType::GotoPage, [](ztc::GotoAction& a) {
        a.pageId = kNextPage;
        a.storyId = 1;
    });
    // A stored neighbour has to be current under its own id. Turning it into the relative entry
    // would change where the action leads if the pages were reordered.
    EXPECT_EQ(neighbour.pageCombo()->currentData().toInt(), kNextPage);
    neighbour.setActionValue();
    EXPECT_EQ(stored<ztc::GotoAction>().pageId, kNextPage);
    EXPECT_EQ(stored<ztc::GotoAction>().storyId, 1);
}

TEST_F(ActionEditors, ShownNavigationKeepsItsStoryAndPageUntilChosen)
{
    // Shown and left: a relative target keeps its story, a page of story 0 gets none, a story keeps its page.
    struct Case
    {
        ztc::ActionType type;
        int pageId;
        int storyId;
    };
    // Page 13 is the third page of story 1, so the rows with story 0 would come back with 1 if the
    // editor filled in the story while writing.
    const Case cases[] = {
        {ztc::ActionType::GotoPage, 9999, 1},
        {ztc::ActionType::GotoPage, 13, 0},
        {ztc::ActionType::RescissionRestrictions, 9999, 1},
        {ztc::ActionType::RescissionRestrictions, 13, 0},
        {ztc::ActionType::RescissionRestrictions, 0, 0},
        {ztc::ActionType::GotoStory, 0, 1},
        {ztc::ActionType::GotoStory, 12, 1},
    };
    for (const Case& c : cases) {
        action = ztc::NewAction(c.type);
        // As gives null for an action of another class, which tells the two classes apart here.
        // GotoPage and GotoStory both use GotoAction.
        if (auto* go = action->As<ztc::GotoAction>()) {
            go->pageId = c.pageId;
            go->storyId = c.storyId;
        } else {
            action->As<ztc::RescissionRestrictionsAction>()->pageId = c.pageId;
            action->As<ztc::RescissionRestrictionsAction>()->storyId = c.storyId;
        }
        editor.reset(TriggerActionEdit::create(&layerOf(*courseware), &trigger, action.get(), nullptr));
        ASSERT_NE(editor, nullptr);
        editor->updateAction();
        // Shown and written with no choice in between, the path on which an editor could quietly
        // normalise the values.
        editor->setActionValue();
        const int pageId = action->As<ztc::GotoAction>() ? stored<ztc::GotoAction>().pageId
                                                         : stored<ztc::RescissionRestrictionsAction>().pageId;
        const int storyId = action->As<ztc::GotoAction>() ? stored<ztc::GotoAction>().storyId
                                                          : stored<ztc::RescissionRestrictionsAction>().storyId;
        EXPECT_EQ(pageId, c.pageId) << int(c.type) << " " << c.pageId << " " << c.storyId;
        EXPECT_EQ(storyId, c.storyId) << int(c.type) << " " << c.pageId << " " << c.storyId;
    }

    // A choice writes what it leads to.
    auto& skip = edit<AllowedToSPActionWidget, ztc::RescissionRestrictionsAction>(
        ztc::ActionType::RescissionRestrictions, [](ztc::RescissionRestrictionsAction& a) { a.pageId = 9999; });
    // Page 21 is found by its id, so the test does not depend on how many entries stand before it.
    choose(*skip.pageCombo(), ids(*skip.pageCombo()).indexOf(21));
    skip.setActionValue();
    EXPECT_EQ(stored<ztc::RescissionRestrictionsAction>().pageId, 21);
    // The story follows from the chosen page: 21 belongs to story 2.
    EXPECT_EQ(stored<ztc::RescissionRestrictionsAction>().storyId, 2);
    auto& story = edit<GotoStoryActionWidget, ztc::GotoAction>(ztc::ActionType::GotoStory, [](ztc::GotoAction& a) {
        a.storyId = 1;
        a.pageId = 12;
    });
    EXPECT_EQ(story.storyCombo()->currentData().toInt(), 1);
    choose(*story.storyCombo(), 2);
    // Counted before setActionValue(), so the one signal comes from the choice itself.
    EXPECT_EQ(changes->count(), 1);
    story.setActionValue();
    EXPECT_EQ(stored<ztc::GotoAction>().storyId, 2);
    // A new story replaces the old page 12 with a page of its own: 21, the first page of story 2.
    EXPECT_EQ(stored<ztc::GotoAction>().pageId, 21);
}

TEST_F(ActionEditors, RestudyRewritesItsListOnlyWhenChosen)
{
    auto& fresh = edit<RestudyPagesActionWidget, ztc::RestudyPagesTriggerAction>(
        ztc::ActionType::RestudyPages, [](ztc::RestudyPagesTriggerAction& a) { a.ids = {8888}; });
    // 8888 is recognised in a list too and shown by name, not as a deleted page.
    EXPECT_EQ(fresh.pageCombo()->currentText(), "This page");
    auto& kept = edit<RestudyPagesActionWidget, ztc::RestudyPagesTriggerAction>(ztc::ActionType::RestudyPages,
                                                                                [](ztc::RestudyPagesTriggerAction& a) {
                                                                                    a.ids = {12, 13};
                                                                                });
    kept.setActionValue();
    // The combo can show one page only. Writing what it shows would cut {12, 13} down to one
    // entry, so an untouched combo writes nothing.
    EXPECT_EQ(stored<ztc::RestudyPagesTriggerAction>().ids, std::vector<int>({12, 13}));
    choose(*kept.pageCombo(), ids(*kept.pageCombo()).indexOf(14));
    // A choice replaces the whole list: {12, 13} becomes {14}, at once and without
    // setActionValue().
    EXPECT_EQ(stored<ztc::RestudyPagesTriggerAction>().ids, std::vector<int>({14}));
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(ActionEditors, UrlsKeepWhatTheAuthorTyped)
{
    // An empty typed text and a null one differ: the first clears the field, the second leaves it
    // untouched.
    struct Case
    {
        const char* stored;
        const char* typed; // null: left alone
        int scheme;        // the item chosen before typing, -1 for none
        const char* written;
    };
    const Case cases[] = {
        {"https://a.example/x?u=http://b", nullptr, -1, "https://a.example/x?u=http://b"},
        {"HTTP://A.example", nullptr, -1, "HTTP://A.example"},
        {"", "https://typed.example", 0, "https://typed.example"},
        {"", "ftp://files.example", -1, "ftp://files.example"},
        {"", "site.example/a?next=https://b", 1, "https://site.example/a?next=https://b"},
        {"http://old.example", "", -1, ""},
    };
    for (const Case& c : cases) {
        auto& url = edit<OpenUrlActionWidget, ztc::OpenUrlAction>(ztc::ActionType::OpenUrl,
                                                                  [&c](ztc::OpenUrlAction& a) { a.url = c.stored; });
        // Chosen before the typing, so the typed text has the last word where it names a scheme
        // itself.
        if (c.scheme >= 0)
            choose(*url.schemeCombo(), c.scheme);
        if (c.typed) {
            url.urlEdit()->selectAll();
            // Typing an empty text sends no keys, so the old address has to be deleted by a key of
            // its own.
            QTest::keyClick(url.urlEdit(), Qt::Key_Backspace);
            QTest::keyClicks(url.urlEdit(), c.typed);
        }
        url.setActionValue();
        EXPECT_EQ(stored<ztc::OpenUrlAction>().url, c.written) << c.stored << " / " << (c.typed ? c.typed : "-");
    }
}

TEST_F(ActionEditors, LayersOtherThanTheBase)
{
    auto& layers = edit<SetLayerVisibleActionWidget>(ztc::ActionType::ShowLayer);
    EXPECT_EQ(texts(*layers.layerCombo()), QStringList({"Quiz"}));
    // This list has no empty item, so a new action leaves it without a current one, and index 0
    // below is already a real layer.
    EXPECT_EQ(layers.layerCombo()->currentIndex(), -1);
    choose(*layers.layerCombo(), 0);
    EXPECT_EQ(stored<ztc::ShowLayerAction>().targetId, kQuizLayer);
}

TEST_F(ActionEditors, PanelAndStateChangeTheActionTogether)
{
    auto& panels = edit<DynamicPanelActionWidget, ztc::DynamicPanelAction>(ztc::ActionType::DynamicPanel,
                                                                           [](ztc::DynamicPanelAction& a) {
                                                                               a.targetId = kPanel;
                                                                               a.state = "two";
                                                                           });
    // The action stores the panel and not its layer, so the editor has to find the layer from the
    // panel; it was opened for the base layer.
    EXPECT_EQ(panels.layerCombo()->currentText(), "Quiz");
    EXPECT_EQ(panels.stateCombo()->currentText(), "two");
    // The empty item is no state: choosing it leaves the stored "two" in place, and only a real
    // state such as "one" at index 1 replaces it.
    choose(*panels.stateCombo(), 0);
    EXPECT_EQ(stored<ztc::DynamicPanelAction>().state, "two") << "no state chosen";
    choose(*panels.stateCombo(), 1);
    EXPECT_EQ(stored<ztc::DynamicPanelAction>().state, "one");
}

TEST_F(ActionEditors, ElementStatesOfElementsThatHaveThem)
{
    auto& states = edit<ChangeElementStateActionWidget>(ztc::ActionType::ChangeElementState);
    // Elements without states are left out. The empty first item puts the one with states at index
    // 1.
    EXPECT_EQ(texts(*states.elementCombo()), QStringList({"", "Base-Stated"}));
    choose(*states.elementCombo(), 1);
    EXPECT_EQ(states.stateCombo()->count(), 3);
    // Writing the element now would pair it with a state that is not its own, so it waits for the
    // state.
    EXPECT_EQ(stored<ztc::ChangeElementStateAction>().targetId, 0) << "only a state changes the action";
    choose(*states.stateCombo(), 2);
    // The single choice of a state writes the element, the state's name and its id together.
    EXPECT_EQ(stored<ztc::ChangeElementStateAction>().targetId, kStated);
    EXPECT_EQ(stored<ztc::ChangeElementStateAction>().stateName, "hover");
    EXPECT_EQ(stored<ztc::ChangeElementStateAction>().stateId, kHover);
    EXPECT_EQ(changes->count(), 2);

    // A state id that no longer names the state (its name is what the player switches by) is kept on show; a chosen
    // state writes its own id.
    auto& stale = edit<ChangeElementStateActionWidget, ztc::ChangeElementStateAction>(
        ztc::ActionType::ChangeElementState, [](ztc::ChangeElementStateAction& a) {
            a.targetId = kStated;
            a.stateName = "hover";
            a.stateId = 4321;
        });
    // Found by its name, since the id 4321 matches no state of the element.
    EXPECT_EQ(stale.stateCombo()->currentData().toString(), "hover");
    stale.setActionValue();
    EXPECT_EQ(stored<ztc::ChangeElementStateAction>().stateId, 4321);
    choose(*stale.stateCombo(), 0);
    EXPECT_EQ(stored<ztc::ChangeElementStateAction>().stateId, 4321) << "the empty item leaves the action";
    // Back to the state that was shown at first. This time it is the author's choice, so the stale
    // 4321 gives way to the state's own id.
    choose(*stale.stateCombo(), 2);
    EXPECT_EQ(stored<ztc::ChangeElementStateAction>().stateId, kHover);

    // A base layer under the name that a page gives it is named as the layer list names it.
    layerOf(*courseware).setName(QStringLiteral("BaseLayer"));
    auto& named = edit<ChangeElementStateActionWidget>(ztc::ActionType::ChangeElementState);
    // The space shows that the stored name "BaseLayer" is not printed as it is.
    EXPECT_EQ(texts(*named.elementCombo()), QStringList({"", "Base Layer-Stated"}));
}

TEST_F(ActionEditors, AssignmentsOfferWhatFitsTheTarget)
{
    auto& assign = edit<AssignmentActionWidget>(ztc::ActionType::Assignment);
    EXPECT_EQ(texts(*assign.targetCombo()), QStringList({"score", "name", "done", "level"}));
    choose(*assign.targetCombo(), 0);
    // The kinds depend on the type of the target: "score" is a number, so plain text is not
    // offered.
    EXPECT_EQ(texts(*assign.valueTypeCombo()),
              QStringList({"Number", "Expression", "Content of an element", "Result of an oral item", "Variable"}));
    // A number still being typed is written as the number it leads to.
    assign.numberEdit()->clear();
    QTest::keyClicks(assign.numberEdit(), "7.");
    assign.setActionValue();
    // The unfinished "7." is stored as "7", without the point that has no digits after it.
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, ztc::Operand(ztc::OperandType::Number, 0, "7"));
    choose(*assign.valueTypeCombo(), 4);
    // "score" is the target and is left out of its own values.
    EXPECT_EQ(texts(*assign.valueCombo()), QStringList({"level"})) << "other number variables";
    choose(*assign.valueTypeCombo(), 2);
    choose(*assign.valueLayerCombo(), 1);
    EXPECT_EQ(texts(*assign.valueCombo()), QStringList({"Digits"}));
    choose(*assign.valueTypeCombo(), 3);
    // The layer picked for the element's content is not carried over to this kind, so it is picked
    // again below before "Oral" appears.
    EXPECT_TRUE(texts(*assign.valueCombo()).isEmpty()) << "no oral item on the base layer";
    choose(*assign.valueLayerCombo(), 1);
    EXPECT_EQ(texts(*assign.valueCombo()), QStringList({"Oral"}));
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue.type, ztc::OperandType::ElementResult);

    choose(*assign.targetCombo(), 1);
    // For the text variable "name", Number and Expression drop out, so the same index means
    // another kind than it did for "score".
    EXPECT_EQ(texts(*assign.valueTypeCombo()),
              QStringList({"Text", "Content of an element", "Result of an oral item", "Variable"}));
    choose(*assign.targetCombo(), 2);
    EXPECT_EQ(texts(*assign.valueTypeCombo()), QStringList({"True or false", "Variable"}));
    choose(*assign.valueCombo(), 1);
    // Truth values are stored as the words "true" and "false"; item 1 is the second of them.
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, ztc::Operand(ztc::OperandType::Boolean, 0, "false"));

    // Switches the target from variables to elements. No element is chosen afterwards, yet the
    // stored target below is the caption: the first element listed is taken at once.
    choose(*assign.targetTypeCombo(), 1);
    EXPECT_EQ(texts(*assign.targetCombo()), QStringList({"Caption", "Member"}));
    EXPECT_EQ(texts(*assign.valueTypeCombo()), QStringList({"Number", "Text", "Content of an element",
                                                            "Result of an oral item", "Variable", "Expression"}));
    EXPECT_EQ(stored<ztc::AssignmentAction>().lvalue,
              ztc::Operand(ztc::OperandType::ElementProperty, kCaption, "text"));
}

TEST_F(ActionEditors, AssignmentsKeepWhatTheyCannotShow)
{
    // A new assignment has neither side: shown, it offers none and writes none.
    auto& fresh = edit<AssignmentActionWidget>(ztc::ActionType::Assignment);
    // A copy, not a reference, because it is compared again after the next edit() has replaced the
    // action.
    const ztc::AssignmentAction empty = stored<ztc::AssignmentAction>();
    EXPECT_EQ(fresh.targetCombo()->currentIndex(), -1);
    // Without a target it is not known which kinds fit, so none are offered. With a target but no
    // value, below, the kinds are listed and none is current.
    EXPECT_EQ(fresh.valueTypeCombo()->count(), 0);
    fresh.setActionValue();
    EXPECT_EQ(stored<ztc::AssignmentAction>().lvalue, empty.lvalue);
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, empty.rvalue);
    // A target without a value: the value side shows nothing until chosen.
    auto& noValue =
        edit<AssignmentActionWidget, ztc::AssignmentAction>(ztc::ActionType::Assignment, [](ztc::AssignmentAction& a) {
            a.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
        });
    EXPECT_EQ(noValue.targetCombo()->currentText(), "score");
    EXPECT_EQ(noValue.valueTypeCombo()->currentIndex(), -1);
    noValue.setActionValue();
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, empty.rvalue);
    choose(*noValue.valueTypeCombo(), 0);
    // The kind is enough to change the value's type, even before a number has been typed.
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue.type, ztc::OperandType::Number);

    const ztc::Operand goneTarget(ztc::OperandType::Variable, 999);
    const ztc::Operand value(ztc::OperandType::Expression, 0, "tyv.score + 1");
    auto& gone =
        edit<AssignmentActionWidget, ztc::AssignmentAction>(ztc::ActionType::Assignment, [&](ztc::AssignmentAction& a) {
            a.lvalue = goneTarget;
            a.rvalue = value;
        });
    // Unlike the editors that show a "Deleted" item, this one shows a lost variable by having no
    // current item; the stored id 999 has to survive all the same.
    EXPECT_EQ(gone.targetCombo()->currentIndex(), -1);
    gone.setActionValue();
    EXPECT_EQ(stored<ztc::AssignmentAction>().lvalue, goneTarget);
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, value);

    // A text variable cannot take an expression: the value stays until the author chooses one.
    const ztc::Operand expression(ztc::OperandType::Expression, 0, "1 + 1");
    auto& unfit =
        edit<AssignmentActionWidget, ztc::AssignmentAction>(ztc::ActionType::Assignment, [&](ztc::AssignmentAction& a) {
            a.lvalue = ztc::Operand(ztc::OperandType::Variable, kName);
            a.rvalue = expression;
        });
    // The target itself is found and shown, so here it is only the value that the lists cannot
    // express.
    EXPECT_EQ(unfit.targetCombo()->currentText(), "name");
    unfit.setActionValue();
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, expression);
    // For a text variable, item 0 is "Text". Only this choice gives up the stored expression.
    choose(*unfit.valueTypeCombo(), 0);
    QTest::keyClicks(unfit.textEdit(), "Tom");
    unfit.setActionValue();
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, ztc::Operand(ztc::OperandType::Text, 0, "Tom"));

    // A truth value that neither item names is no choice of "true" or "false" either.
    const ztc::Operand one(ztc::OperandType::Boolean, 0, "1");
    auto& truth =
        edit<AssignmentActionWidget, ztc::AssignmentAction>(ztc::ActionType::Assignment, [&](ztc::AssignmentAction& a) {
            a.lvalue = ztc::Operand(ztc::OperandType::Variable, kDone);
            a.rvalue = one;
        });
    // Choosing "true" for the stored "1" would look harmless but rewrite the action on the next
    // write.
    EXPECT_EQ(truth.valueCombo()->currentIndex(), -1);
    truth.setActionValue();
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, one);
    // Item 0 is "true", so the author's choice replaces "1" with the word.
    choose(*truth.valueCombo(), 0);
    EXPECT_EQ(stored<ztc::AssignmentAction>().rvalue, ztc::Operand(ztc::OperandType::Boolean, 0, "true"));
}

} // namespace
