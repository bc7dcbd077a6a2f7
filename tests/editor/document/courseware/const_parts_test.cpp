/*
 * Checks that a document held through const lends only const parts, mostly at compile time: a
 * getter that breaks the rule stops the build. The first group of assertions compares the exact
 * return types of getters on const and on writable objects. The second wraps calls in lambdas and
 * asks whether they can be made with a writable or a const argument, or from outside the class at
 * all. The one test that runs covers how ReadOnlyList reads at run time.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "model/courseware.h"
#include "model/effects/composite_effect.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace {

// Turns an object into a const reference, so that a getter called on the result resolves to its
// const overload. It is used here only inside decltype, where nothing is evaluated and no document
// is needed.
template <class T>
const T& held(const T& object)
{
    return object;
}

// Whoever holds the document through const reaches its parts through const only; the writable parts are for whoever
// holds it writable, which a view does only through a command.
template <class Got, class Want>
constexpr bool is = std::is_same_v<Got, Want>;

// The types must match exactly: a getter that returned Story* would fail, although that converts
// to const Story*. The 0 only completes the call, and nothing is looked up.
static_assert(is<decltype(held(std::declval<Courseware&>()).storyAt(0)), const Story*>);
static_assert(is<decltype(held(std::declval<Courseware&>()).storyById(0)), const Story*>);
static_assert(is<decltype(held(std::declval<Courseware&>()).storyPageAt(0)), const Page*>);
static_assert(is<decltype(held(std::declval<Courseware&>()).pageById(0)), const Page*>);
static_assert(is<decltype(held(std::declval<Courseware&>()).model()), const ztc::Courseware*>);
// A const QList<Story*> would not do, since its constness stops at the pointers and the stories
// behind them stay writable. ReadOnlyList lends them as const.
static_assert(is<decltype(held(std::declval<Courseware&>()).stories()), ReadOnlyList<Story>>);
static_assert(is<decltype(held(std::declval<Story&>()).findPageAt(0)), const Page*>);
// The way up is held to the rule as well. Otherwise a const story would lead to a writable
// courseware, and from there to each of its parts.
static_assert(is<decltype(held(std::declval<Story&>()).courseware()), const Courseware*>);
static_assert(is<decltype(held(std::declval<Page&>()).layerAt(0)), const Layer*>);
static_assert(is<decltype(held(std::declval<Page&>()).elementById(0)), const Element*>);
static_assert(is<decltype(held(std::declval<Page&>()).layers()), ReadOnlyList<Layer>>);
static_assert(is<decltype(held(std::declval<Page&>()).effectManager()), const EffectManager*>);
static_assert(is<decltype(held(std::declval<Page&>()).courseware()), const Courseware*>);
static_assert(is<decltype(held(std::declval<Layer&>()).elements()), ReadOnlyList<Element>>);
static_assert(is<decltype(held(std::declval<Layer&>()).elementManager()), const ElementManager*>);
static_assert(is<decltype(held(std::declval<Layer&>()).page()), const Page*>);
static_assert(is<decltype(held(std::declval<ElementManager&>()).elementById(0)), const Element*>);
// The wrapped model object counts as a part too: lent writable, it could be changed past the
// element.
static_assert(is<decltype(held(std::declval<Element&>()).model()), const ztc::Element*>);
static_assert(is<decltype(held(std::declval<Element&>()).parent()), const Element*>);
static_assert(is<decltype(held(std::declval<Element&>()).children()), ReadOnlyList<Element>>);
static_assert(is<decltype(held(std::declval<Element&>()).page()), const Page*>);
static_assert(is<decltype(held(std::declval<Element&>()).stateAt(0)), const State*>);
static_assert(is<decltype(held(std::declval<State&>()).elementList()), ReadOnlyList<Element>>);
static_assert(is<decltype(held(std::declval<EffectManager&>()).groups()), ReadOnlyList<EffectGroup>>);
static_assert(is<decltype(held(std::declval<EffectGroup&>()).effectAt(0)), const Effect*>);
// An effect points across to its element, which would be one more way from a const page to a
// writable element.
static_assert(is<decltype(held(std::declval<Effect&>()).element()), const Element*>);
// Held writable, the same getters lend writable parts.
static_assert(is<decltype(std::declval<Courseware&>().storyAt(0)), Story*>);
static_assert(is<decltype(std::declval<Page&>().elementById(0)), Element*>);
// Even a writable element lends its list by const reference: the children may be changed through
// it, but none can be added or removed. decltype keeps the reference, so it is part of the
// expected type.
static_assert(is<decltype(std::declval<Element&>().children()), const QList<Element*>&>);

// A function that writes what it is handed takes it as writable, so that a holder through const cannot call it. Each
// lambda can be called with what the function it wraps accepts.
template <class Call, class Part>
constexpr bool writesOnly = std::is_invocable_v<Call, Part&> && !std::is_invocable_v<Call, const Part&>;

// The call stands in the return type, so an argument that the function refuses makes the lambda
// not invocable instead of breaking the build. `auto&` deduces const from a const argument, which
// carries the constness through to the call.
constexpr auto renamesVariables =
    [](auto& courseware) -> decltype(courseware_util::mapNewVariableNames(courseware, {})) {};
constexpr auto mapsLayerIds = [](auto& element) -> decltype(element_util::mapNewLayerId(element, {})) {};
constexpr auto mapsVariableIds = [](auto& element) -> decltype(element_util::mapNewVariableId(element, {}, {})) {};
constexpr auto mapsStateMembers = [](auto& states) -> decltype(element_util::mapNewStatesElementsIds(states, {})) {};
constexpr auto resolvesStoryActions =
    [](auto& story) -> decltype(preprocess_util::preprocessTriggerActions(story, true)) {};
// This is the overload that takes a story beside the page. The story is passed as const in both
// questions, so the answer depends on the page alone.
constexpr auto resolvesPageActions = [](auto& page) -> decltype(preprocess_util::preprocessTriggerActions(
                                                        std::declval<const ztc::Story&>(), page, true)) {};
// The element is passed writable each time, so only the constness of the composite effect decides.
constexpr auto dissolvesComposite = [](auto& composite) -> decltype(preprocess_util::preprocessCompositeEffect(
                                                            std::declval<ztc::Element&>(), composite)) {};

// Both halves of `writesOnly` count: the call must work with a writable argument and fail with a
// const one. The first half keeps a call that never compiles from passing as a refusal of const.
static_assert(writesOnly<decltype(renamesVariables), Courseware>);
static_assert(writesOnly<decltype(mapsLayerIds), ztc::Element>);
static_assert(writesOnly<decltype(mapsVariableIds), ztc::Element>);
static_assert(writesOnly<decltype(mapsStateMembers), ztc::StateList>);
static_assert(writesOnly<decltype(resolvesStoryActions), ztc::Story>);
static_assert(writesOnly<decltype(resolvesPageActions), ztc::Page>);
static_assert(writesOnly<decltype(dissolvesComposite), ztc::CompositeEffect>);

// The document's signals are its own to emit: a view that told of a removal would have the managers act on it with no
// step (scripts/undo-road holds every signal of the document to this).
constexpr auto announcesLayerRemoval = [](auto& page) -> decltype(page.layersAboutToBeRemoved(QList<Id>{})) {};
constexpr auto announcesElementRemoval =
    [](auto& elements) -> decltype(elements.elementAboutToBeRemoved(std::declval<Element*>())) {};
// The page is writable here, so it is not constness that refuses the call but the access to the
// signal.
static_assert(!std::is_invocable_v<decltype(announcesLayerRemoval), Page&>);
static_assert(!std::is_invocable_v<decltype(announcesElementRemoval), ElementManager&>);

} // namespace

TEST(ConstParts, AReadOnlyListReadsAsItsListAndLendsConstParts)
{
    Courseware courseware;
    SharedPage page = courseware.newStory(0)->newPage(0);
    ElementManager* manager = page->baseLayer()->elementManager();
    Element* first = manager->addElement("text", 0);
    Element* second = manager->addElement("text", 0);
    // A second courseware supplies an element that is real but not in the list, for the negative
    // answers of `contains` and `indexOf`.
    Courseware other;
    SharedPage otherPage = other.newStory(0)->newPage(0);
    const Element* outsider = otherPage->baseLayer()->elementManager()->addElement("text", 0);

    // std::as_const picks the const overload of `elements()`, the one that answers a ReadOnlyList.
    const ReadOnlyList<Element> elements = std::as_const(*manager).elements();
    // The test stops here on a wrong size, as the calls to `first`, `last` and `at` below count on
    // two elements.
    ASSERT_EQ(elements.size(), 2);
    EXPECT_FALSE(elements.isEmpty());
    EXPECT_EQ(elements.first(), first);
    EXPECT_EQ(elements.last(), second);
    EXPECT_EQ(elements.at(1), second);
    // The valid indexes are 0 and 1, so 2 is the first one past the end; `value` takes such an
    // index, and a negative one, without failing.
    EXPECT_EQ(elements.value(2), nullptr) << "out of range is null";
    EXPECT_EQ(elements.value(-1), nullptr);
    EXPECT_TRUE(elements.contains(second));
    EXPECT_FALSE(elements.contains(outsider));
    EXPECT_EQ(elements.indexOf(second), 1);
    EXPECT_EQ(elements.indexOf(outsider), -1);
    EXPECT_EQ(elements.toList(), (QList<const Element*>{first, second}));
    // Walks the list by its iterators, which must give the same elements in the same order as
    // `toList`.
    QList<const Element*> walked;
    for (const Element* element : elements)
        walked.append(element);
    EXPECT_EQ(walked, elements.toList());
    EXPECT_EQ(elements.end() - elements.begin(), 2);

    // The third element is added after `elements` was made and still shows in its size, so the
    // ReadOnlyList is a view of the manager's list and not a copy.
    manager->addElement("text", 0);
    EXPECT_EQ(elements.size(), 3) << "it reads the list as it is now";
}
