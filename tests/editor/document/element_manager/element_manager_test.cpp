/*
 * Drives the element manager of a page's base layer through a real courseware, story and page, and
 * reads the results back from the elements, the layer's model and the manager's signals. A global
 * environment words the kinds' names in English before the first test, so texts such as "Picture"
 * can be expected in whatever order the tests run. The fixture then gives each test a page of its
 * own, on which elements are made by kind name or handed over as ready model objects. Naming,
 * stacking, grouping and selection are tested through the manager and the layer, while the lookups
 * of element_util and effect_util are mostly called directly.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/services/settings/global_settings.h"
#include "model/courseware.h"
#include "model/element_list.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_pic.h"
#include "model/resource_manager.h"
#include "model/state.h"
#include "tests/support/qt/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

/// The kinds' display names are worded once, at their first use, for the rest of the process. The editor has its
/// English wording installed by then; so has this program, before its first test, whichever test names a kind first.
class KindsWordedInEnglish : public testing::Environment
{
    void SetUp() override
    {
        QTranslator english;
        ASSERT_TRUE(
            english.load(GlobalSettings::installedPath(GlobalSettings::instance()->translatorsDir) + "/velbor_en.qm"));
        QCoreApplication::installTranslator(&english);
        // One lookup is enough to word the whole table: "image" still answers "Picture" later,
        // when no translator is installed any more. The kind asked for here doesn't matter.
        element_util::getElementTypeStr("rect");
        QCoreApplication::removeTranslator(&english);
    }
};

// Registered while the program's statics are set up, hence before the tests start. GoogleTest
// takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const kKindsWordedInEnglish =
    testing::AddGlobalTestEnvironment(new KindsWordedInEnglish);

// Gives each test an otherwise empty base layer. The layer and manager are plain pointers reached
// through the page, so they are only good while the page lives.
struct AnElementManager : testing::Test
{
    AnElementManager()
    {
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        manager = layer->elementManager();
    }

    /// Top-level rectangles with the given z values.
    QList<Element*> rects(const QList<int>& zValues)
    {
        QList<Element*> made;
        for (int z : zValues) {
            // The id 0 asks for a new element on each call. The place is given outright, so these
            // rectangles don't cascade from the page's centre.
            Element* element = manager->addElement("rect", 0, QPoint(0, 0));
            // Replaces the z value that the manager handed out on adding, so a test can start from
            // whatever stacking it needs.
            element->setZValue(z);
            made.append(element);
        }
        return made;
    }

    // Keeps the order of the list passed in and doesn't sort, so an expected {3, 1, 2} tells which
    // element lies at which height.
    static QList<int> zValues(const QList<Element*>& elements)
    {
        QList<int> values;
        for (const Element* element : elements)
            values.append(element->zValue());
        return values;
    }

    // Declared before the page because members are destroyed in reverse order: the page handle is
    // let go while the courseware still exists.
    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    ElementManager* manager = nullptr;
};

} // namespace

TEST_F(AnElementManager, CentresCascadesAndNamesNewElements)
{
    QList<Element*> added;
    QObject::connect(manager, &ElementManager::elementAdded, [&](Element* element) { added.append(element); });
    Element* first = manager->addElement("rect", 0);
    Element* second = manager->addElement("rect", 0);
    Element* third = manager->addElement("rect", 0);
    ASSERT_TRUE(first && second && third);
    // A new page is 1280 by 720. An element 72 wide and 72 high would start at (604, 324), and the
    // next one at (614, 334).
    const QPoint centre((1280 - first->width()) / 2, (720 - first->height()) / 2);
    EXPECT_EQ(first->pos(), centre);
    EXPECT_EQ(second->pos(), centre + QPoint(10, 10));
    EXPECT_EQ(added, (QList<Element*>{first, second, third}));
    const QString base = element_util::getElementTypeStr("rect");
    // The first element of a kind has the bare name; the number is added from the second one on,
    // with no dash, unlike the names that genElementName makes.
    EXPECT_EQ(first->name(), base);
    EXPECT_EQ(second->name(), base + "1");
    EXPECT_EQ(third->name(), base + "2");
    // Each new element goes on top of those before it, counting from 1 on an empty layer.
    EXPECT_EQ(zValues({first, second, third}), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(layer->isModified());
    EXPECT_EQ(page->elementById(third->id()), third);

    // Pictures never feed the next place, and a free number is taken again.
    Element* picture = manager->addElement("image", 0);
    // Two rectangles in a row would lie 10 pixels apart each way, but the second picture covers
    // the first exactly.
    Element* again = manager->addElement("image", 0);
    EXPECT_EQ(picture->pos(), again->pos());
    // Frees the number 1 while the third rectangle still holds 2. The next name takes the lowest
    // free number instead of counting on to 3.
    manager->removeElement(second);
    EXPECT_EQ(manager->addElement("rect", 0, QPoint(5, 6))->name(), base + "1");

    // An id that the layer has answers its element and announces nothing.
    added.clear();
    EXPECT_EQ(manager->addElement("rect", first->id()), first);
    EXPECT_TRUE(added.isEmpty());
    // A kind that the factories don't know gives null, so callers have to check the result.
    EXPECT_FALSE(manager->addElement("noSuchKind", 0));
}

TEST_F(AnElementManager, MakesNamesUniqueWithinTheirLength)
{
    // Each row puts `taken` on the layer, asks for `asked` and expects `given`. A number already
    // at the end is counted up, so "Picture-3" becomes "Picture-4" and not "Picture-3-1". The 12
    // letters of the third row lose two to make room for "-1", which keeps the result at 12. The
    // last row clashes with nothing, so its 15 letters are just cut to 12.
    const struct
    {
        const char* taken;
        const char* asked;
        const char* given;
    } cases[] = {
        {"Picture", "Picture", "Picture-1"},
        {"Picture-3", "Picture-3", "Picture-4"},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL", "ABCDEFGHIJ-1"},
        {"Other", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKL"},
    };
    for (const auto& c : cases) {
        Element* holder = manager->addElement("rect", 0, QPoint(0, 0));
        holder->setName(c.taken, false);
        EXPECT_EQ(manager->genElementName(c.asked, nullptr), QString(c.given)) << c.asked;
        // The holder's name must be free again before the next row, which expects only its own
        // `taken` on the layer.
        manager->removeElement(holder);
    }
}

TEST_F(AnElementManager, KeepsWholeNamesOfElementsThatCommandsPutBack)
{
    const std::string longName(40, 'n');
    const ztc::ElementFactoryManager& factories = page->elementFactoryManager();
    auto cut = factories.CreateElement("rect");
    cut->SetName(longName);
    // By default a name that is too long is cut to the automatic length, even though it clashes
    // with nothing.
    EXPECT_EQ(manager->addElement(std::move(cut), nullptr)->name().size(), ElementManager::kAutoNameLength);
    auto kept = factories.CreateElement("rect");
    kept->SetName(longName);
    // The third argument keeps names as they are, which a command needs to restore exactly what it
    // took away. The first element is still on the layer, but its cut name differs from the full
    // one, so no clash plays a part here.
    EXPECT_EQ(manager->addElement(std::move(kept), nullptr, true)->name(), QString::fromStdString(longName));
}

// A state member is named against the layer's names when it is first named, and a later element may take its name:
// putting its owner back or moving it keeps the member's name.
TEST_F(AnElementManager, RenamesStateMembersOnlyWhenTheyAreFirstNamed)
{
    const ztc::ElementFactoryManager& factories = page->elementFactoryManager();
    // Holds the name that the state's member also carries, so both rounds of the loop meet a
    // clash.
    manager->addElement("rect", 0, QPoint(0, 0))->setName(QStringLiteral("Box-1"), false);
    // With names kept, the member stays "Box-1" although the layer has another element of that
    // name. Without, "Box-1" is taken and the number is counted up to "Box-2".
    for (const bool keepNames : {true, false}) {
        auto owner = factories.CreateElement("rect");
        owner->SetName("Box");
        owner->SetDefaultStateName("normal");
        auto state = std::make_unique<ztc::State>("normal", 0);
        auto member = factories.CreateElement("rect");
        member->SetName("Box-1");
        state->addElement(std::move(member));
        owner->GetStates().Add(std::move(state));
        Element* added = manager->addElement(std::move(owner), nullptr, keepNames);
        // The list holds the members of the owner's states and not the owner itself, hence one
        // entry.
        ASSERT_EQ(added->allStatesElements().size(), 1);
        EXPECT_EQ(added->allStatesElements().first()->name(), keepNames ? "Box-1" : "Box-2") << keepNames;
        // Takes the owner and its member off again, so the second round starts from the same layer
        // as the first.
        manager->removeElement(added);
    }
}

TEST_F(AnElementManager, BuildsRemovesAndDissolvesGroups)
{
    QList<Element*> elements = rects({1, 2, 3});
    Element* a = elements[0];
    Element* b = elements[1];
    Element* other = elements[2];
    // The order of the list decides the stacking inside the group, with the first entry on top: a
    // ends up above b although its z value was the lower one.
    Element* group = manager->buildGroup({a, b}, 0, false);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->children().size(), 2);
    EXPECT_GT(a->zValue(), b->zValue());
    // Only top-level elements are listed. The members have left this list and the model's, and the
    // group stands in for them, so both count two.
    EXPECT_EQ(manager->elements(), (QList<Element*>{other, group}));
    EXPECT_EQ(layer->model()->GetElements().GetElementCount(), 2);
    EXPECT_EQ(manager->elementById(a->id()), a);
    // The second argument turns off the search inside groups. By default a member is found through
    // its group.
    EXPECT_FALSE(manager->elementById(a->id(), false));
    // An entry that is in a group already refuses the whole group.
    EXPECT_FALSE(manager->buildGroup({other, a}, 0, false));

    // Dissolving puts the members just above the group, in their order, and lifts what was above.
    group->setZValue(5);
    other->setZValue(6);
    // The group lies at 5 and `other` at 6. The members take 6 and 7, with b still below a, and
    // `other` is lifted to 9 so that it stays above both.
    manager->cancelGroup(group, true);
    EXPECT_EQ(other->zValue(), 9);
    EXPECT_EQ(zValues({b, a}), (QList<int>{6, 7}));
    EXPECT_EQ(layer->model()->GetElements().GetElementCount(), 3);

    // Removing a group removes its members first, the last one first.
    group = manager->buildGroup({a, b}, 0, false);
    QList<Element*> removed;
    QObject::connect(manager, &ElementManager::elementAboutToBeRemoved,
                     [&](Element* element) { removed.append(element); });
    manager->removeElement(group->id());
    // The members are announced while their group is still there, in reverse order of the list it
    // was built from. A listener can therefore undo its work from the inside out.
    EXPECT_EQ(removed, (QList<Element*>{b, a, group}));
    EXPECT_EQ(manager->elements(), (QList<Element*>{other}));
    EXPECT_EQ(layer->model()->GetElements().GetElementCount(), 1);
}

TEST_F(AnElementManager, StacksSiblings)
{
    QList<Element*> e = rects({1, 2, 3});
    // The z values are stored by element id, so they can be put back later whatever order the
    // elements have by then.
    const QMap<Id, int> snapshot = manager->elementsZValues(0, 0);
    EXPECT_FALSE(manager->zCanMoveUp({e[1], e[2]}));
    // The pair is already at the top, so the move leaves the values alone instead of raising them
    // further.
    manager->zMoveUp({e[1], e[2]});
    EXPECT_EQ(zValues(e), (QList<int>{1, 2, 3}));
    // The pair moves as one block: it steps below the first rectangle, from 2 and 3 to 1 and 2,
    // and the first rectangle goes up to 3.
    manager->zMoveDown({e[1], e[2]});
    EXPECT_EQ(zValues(e), (QList<int>{3, 1, 2}));
    manager->setElementsZValues(snapshot, 0, 0);
    EXPECT_EQ(zValues(e), (QList<int>{1, 2, 3}));

    QList<Element*> five = e + rects({4, 5});
    // The lowest value is 1, so the pair is placed below it, at 0 and -1. The upper one of the two
    // stays the upper one, and z values may become negative.
    manager->zMoveToBottom({five[3], five[4]});
    EXPECT_EQ(five[4]->zValue(), 0);
    EXPECT_EQ(five[3]->zValue(), -1);
    five[4]->setZValue(9);
    // The top is now 9, so the two get 10 and 11. Their present heights decide, not the list:
    // five[3] at -1 stays below five[1] at 2.
    manager->zMoveToTop({five[1], five[3]});
    EXPECT_EQ(five[3]->zValue(), 10);
    EXPECT_EQ(five[1]->zValue(), 11);

    // Elements of two places pass no test.
    Element* group = manager->buildGroup({five[0]}, 0, false);
    EXPECT_FALSE(manager->zCanMoveToTop({five[0], five[2]}));
    // Takes the element out of its group and places it directly above the target. The group stays,
    // even with no members left.
    manager->moveTo(five[0], five[2]);
    EXPECT_FALSE(five[0]->parent());
    EXPECT_EQ(five[0]->zValue(), five[2]->zValue() + 1);
    EXPECT_TRUE(group->children().isEmpty());
}

// A selection holds either top-level elements or members of a group, never a mix: when both levels
// meet, the group stands in for its members.
TEST_F(AnElementManager, SelectsOneLevelAtATime)
{
    QList<Element*> e = rects({1, 2, 3, 4});
    Element* group = manager->buildGroup({e[2], e[3]}, 0, false);
    LayerSelectionModel* selection = layer->selectionModel();
    int changes = 0;
    QObject::connect(selection, &LayerSelectionModel::selectionChanged, [&] { ++changes; });

    selection->selectElements({e[0], e[1]}, true);
    // The other two are top-level elements, so choosing a member selects its group instead.
    selection->selectElement(e[2], false);
    EXPECT_EQ(selection->selectedElements(), (QList<const Element*>{e[0], e[1], group}));

    // The `true` drops the earlier selection, which is why e[1] is missing from the next result.
    // The two members can be selected as such until a top-level element joins them; then they
    // shrink to one entry for their group.
    selection->selectElements({e[2], e[3]}, true);
    selection->selectElement(e[0], false);
    EXPECT_EQ(selection->selectedElements(), (QList<const Element*>{e[0], group}));

    changes = 0;
    manager->removeElement(e[0]);
    // Removing a selected element takes it out of the selection and announces that once.
    EXPECT_EQ(changes, 1);
    layer->setSelected(true);
    // A layer that stops being the selected one also drops the selection of its elements.
    layer->setSelected(false);
    EXPECT_TRUE(selection->selectedElements().isEmpty());
}

TEST(ElementUtil, AnswersTheTypeTable)
{
    // Some kinds have no display name and answer an empty text. The lookup minds capitals, so
    // "Text" isn't found although "text" is.
    EXPECT_TRUE(element_util::getElementTypeStr("choiceQuestion").isEmpty());
    EXPECT_TRUE(element_util::getElementTypeStr("Text").isEmpty());
    // Worded in English before the first test.
    EXPECT_EQ(element_util::getElementTypeStr("image"), "Picture");
    EXPECT_TRUE(element_util::isLineType("bracket") && element_util::isElementRotatable("bracket"));
    EXPECT_TRUE(element_util::isShapeType("rectHint") && !element_util::isElementRotatable("rectHint"));
    EXPECT_TRUE(element_util::isElementRotatable("group") && !element_util::isSupportStates("group"));
    EXPECT_FALSE(element_util::isElementResizable("audio"));
    // A kind that the table doesn't know counts as resizable, so kinds such as "audio" have to be
    // ruled out by name.
    EXPECT_TRUE(element_util::isElementResizable("unknownKind"));
    EXPECT_EQ(element_util::mapToTYVElementType("digitalInput"), QStringLiteral("inputText"));
    // A kind without a mapping of its own comes back unchanged.
    EXPECT_EQ(element_util::mapToTYVElementType("star"), QStringLiteral("star"));
    EXPECT_EQ(element_util::maxZValue(QList<const Element*>()), 0);
    EXPECT_FALSE(element_util::inSameGroup({}));

    const QList<CellPosition> cells{{1, 2}, {3, 4}};
    EXPECT_EQ(element_util::toCellList(element_util::toJsonArray(cells)), cells);
    // A cell whose column is left out reads as column 0, so {"r": 5} becomes (5, 0).
    EXPECT_EQ(element_util::toCellList(QJsonArray{QJsonObject{{"r", 5}}}), (QList<CellPosition>{{5, 0}}));
}

TEST_F(AnElementManager, WrapsStoredElementsAndTheirMembers)
{
    const ztc::ElementFactoryManager& factories = page->elementFactoryManager();
    auto group = factories.CreateElement("group");
    // The group passed in keeps the new child, so the returned pointer isn't needed.
    factories.CreateElement("text", 0, *group);
    factories.CreateElement("rect", 0, *group);
    Element* wrapped = manager->addElement(std::move(group), nullptr);
    ASSERT_EQ(wrapped->childCount(), 2);
    // Counts nested elements too: the group and its two members.
    EXPECT_EQ(manager->allElements().size(), 3);
    // The members were given no name here; adding the group names them along with it.
    EXPECT_FALSE(wrapped->childAt(0)->name().isEmpty());

    // A page built over the same model wraps them again.
    int changes = 0;
    QObject::connect(manager, &ElementManager::elementChanged, [&] { ++changes; });
    wrapped->setX(33);
    EXPECT_EQ(changes, 1);
}

TEST_F(AnElementManager, TellsPicturesThatCanBeReusedFlippedOrClipped)
{
    const QDir dir(test_support::scratchPath());
    courseware.setResRootDir(dir.absolutePath());
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("snap.png")));
    const int size = static_cast<int>(QFileInfo(dir.filePath("snap.png")).size());
    ztc::ResourceManager& resources = courseware.model()->GetResources();
    // Only "snap" has a file in the folder. "anim" is there for its type, and "tune" has a
    // picture's extension but is filed as audio.
    resources.Add("snap", "png", "snap.png", {}, size, {}, "picture", ztc::ResourceLocation::Local);
    resources.Add("anim", "GIF", "anim.gif", {}, 1, {}, "picture", ztc::ResourceLocation::Local);
    resources.Add("tune", "png", "tune.png", {}, size, {}, "audio", ztc::ResourceLocation::Local);

    Element* image = manager->addElement("image", 0, QPoint(0, 0));
    // A size of -1 skips the comparison. Any other value has to equal the resource's size in
    // bytes, so being off by one refuses it.
    EXPECT_TRUE(element_util::isResourceValid(*image, "snap", -1));
    EXPECT_TRUE(element_util::isResourceValid(*image, "snap", size));
    EXPECT_FALSE(element_util::isResourceValid(*image, "snap", size - 1));
    EXPECT_FALSE(element_util::isResourceValid(*image, "tune", -1));
    EXPECT_FALSE(element_util::isResourceValid(*image, "", -1));

    EXPECT_TRUE(element_util::canClipElement(*image));
    // Changes the model directly. The checks that follow see the new resource at once, as they
    // read it from the model.
    image->model()->As<ztc::ElementPic>()->SetResId("anim");
    EXPECT_TRUE(element_util::containsGif(*image));
    EXPECT_FALSE(element_util::canClipElement(*image));
    EXPECT_FALSE(element_util::canFlipElements({image}));
    // An empty list answers no, so an action offered on this answer stays off when nothing is
    // selected.
    EXPECT_FALSE(element_util::canFlipElements({}));
}

TEST_F(AnElementManager, AddsEveryKindNamedAndCascaded)
{
    const QStringList kinds{"arc",          "arrow",        "audio",          "bidirectionalArrow",
                            "bracket",      "checkBox",     "circle",         "circleHint",
                            "dynamicPanel", "image",        "inputText",      "line",
                            "lineSegment",  "oneArrowArc",  "oneArrowLine",   "radioButton",
                            "rect",         "rectHint",     "roundRect",      "roundRectHint",
                            "star",         "table",        "text",           "triangle",
                            "twoArrowArc",  "twoArrowLine", "twoSegmentLine", "video",
                            "widget",       "digitalInput"};
    for (const QString& kind : kinds) {
        Element* first = manager->addElement(kind, 0);
        Element* second = manager->addElement(kind, 0);
        ASSERT_TRUE(first && second) << kind.toStdString();
        const QString base =
            kind == "digitalInput" ? QObject::tr("digitalInput") : element_util::getElementTypeStr(kind);
        EXPECT_EQ(first->name(), base) << kind.toStdString();
        EXPECT_EQ(second->name(), base + "1") << kind.toStdString();
        const QPoint step = kind == "image" ? QPoint(0, 0) : QPoint(10, 10);
        EXPECT_EQ(second->pos() - first->pos(), step) << kind.toStdString();
    }
    EXPECT_TRUE(element_util::isDigitalInputText(*manager->elementByName(QObject::tr("digitalInput"))));
}

TEST_F(AnElementManager, NamesNewElementsAndEffectsInEnglish)
{
    QTranslator english;
    ASSERT_TRUE(
        english.load(GlobalSettings::installedPath(GlobalSettings::instance()->translatorsDir) + "/velbor_en.qm"));
    // Stays installed for the whole test, because "Number Box" and the effect names are looked up
    // while it runs.
    QCoreApplication::installTranslator(&english);

    const QStringList kinds =
        QStringLiteral("arc arrow audio bidirectionalArrow bracket checkBox circle circleHint dynamicPanel group image "
                       "inputText line lineSegment oneArrowArc oneArrowLine oneSegmentLine oralControl radioButton "
                       "rect rectHint roundRect roundRectHint star summaryControl table text triangle twoArrowArc "
                       "twoArrowLine twoSegmentLine video videoSurface widget wordpad digitalInput")
            .split(QLatin1Char(' '));
    for (const QString& kind : kinds) {
        const QString name = element_util::getElementTypeStr(kind);
        // A capital first letter shows that the English wording was found: a bare key such as
        // "digitalInput" starts with a small letter, and a script without capitals fails as well.
        EXPECT_TRUE(!name.isEmpty() && name.at(0).isUpper()) << kind.toStdString() << ": " << name.toStdString();
    }
    EXPECT_EQ(manager->addElement("roundRect", 0)->name(), "Rounded Rectangle");
    EXPECT_EQ(manager->addElement("digitalInput", 0)->name(), "Number Box");

    for (int value = 0; value <= 19; ++value) {
        const QString name = effect_util::getEffectActionName(value, true);
        EXPECT_TRUE(!name.isEmpty() && name.at(0).isUpper()) << value << ": " << name.toStdString();
    }
    for (int kind = 0; kind <= 2; ++kind)
        EXPECT_NE(effect_util::getEffectTypeStr(kind, true), effect_util::getEffectTypeStr(kind, false)) << kind;
    // Other tests expect "digitalInput" to come back untranslated, so the wording mustn't outlast
    // this one.
    QCoreApplication::removeTranslator(&english);
}
