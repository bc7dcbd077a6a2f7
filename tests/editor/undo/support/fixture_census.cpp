/*
 * Flattens a courseware into a table from a path of ids to a number, starting at the editor's
 * pages and going down to the actions of each trigger. Something that only has to exist is entered
 * with 1, and its lists are entered under keys that extend its own. Two tables can thus be
 * compared key by key, with no pointer into a document that has changed since.
 */
#include "tests/editor/undo/support/fixture_census.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "model/courseware.h"
#include "model/element.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/state.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_case.h"

#include <functional>

namespace undo_test {

namespace {

// Triggers and cases have their position in the key, not an id. The fixture's rectangle 101 gives
// "page 11 layer 201 element 101 trigger 0 case 0 actions" the value 2.
void countTriggers(QHash<QString, int>& counts, const QString& owner, const ztc::Object& object)
{
    const ztc::TriggerList& triggers = object.GetTriggers();
    counts.insert(owner + QStringLiteral(" triggers"), triggers.GetCount());
    for (int t = 0; t < triggers.GetCount(); ++t) {
        const ztc::Trigger& trigger = *triggers.GetAt(t);
        const QString key = owner + QStringLiteral(" trigger %1").arg(t);
        counts.insert(key + QStringLiteral(" cases"), trigger.GetCaseCount());
        for (int c = 0; c < trigger.GetCaseCount(); ++c)
            counts.insert(key + QStringLiteral(" case %1 actions").arg(c),
                          trigger.GetCases().GetAt(c)->GetActionCount());
    }
}

} // namespace

FixtureCensus::FixtureCensus(const Courseware& courseware)
{
    // The editor's pages, which the cases look up; a model page can outlive its editor page.
    for (const Page* editorPage : courseware.pageManager()->pages()) {
        const ztc::Page* page = editorPage->model();
        const QString pageKey = QStringLiteral("page %1").arg(page->GetId());
        m_counts.insert(pageKey, 1);
        countTriggers(m_counts, pageKey, *page);
        for (const ztc::Layer* layer : page->GetLayers()) {
            const QString layerKey = pageKey + QStringLiteral(" layer %1").arg(layer->GetId());
            m_counts.insert(layerKey, 1);
            countTriggers(m_counts, layerKey, *layer);
            // A std::function, because the lambda calls itself. The key holds the whole path, so
            // an element moved into another group or layer counts as gone from its old place.
            const std::function<void(const ztc::Element&, const QString&)> visit = [&](const ztc::Element& element,
                                                                                       const QString& place) {
                const QString key = place + QStringLiteral(" element %1").arg(element.GetId());
                m_counts.insert(key, 1);
                m_counts.insert(key + QStringLiteral(" effects"), element.GetEffects().GetCount());
                m_counts.insert(key + QStringLiteral(" states"), element.GetStates().GetCount());
                countTriggers(m_counts, key, element);
                for (const ztc::Element* child : element.GetChildren())
                    visit(*child, key);
                for (const ztc::State* state : element.GetStates()) {
                    for (const ztc::Element* member : state->GetElements())
                        visit(*member, key + QStringLiteral(" state %1").arg(state->GetId()));
                }
            };
            for (const ztc::Element* element : layer->GetElements())
                visit(*element, layerKey);
        }
    }
}

bool FixtureCensus::isWithin(const FixtureCensus& current) const
{
    for (auto count = m_counts.cbegin(); count != m_counts.cend(); ++count) {
        // The default of -1 is below every recorded count, so a missing key fails even where the
        // count was 0. Keys found only in `current` are ignored.
        if (current.m_counts.value(count.key(), -1) < count.value())
            return false;
    }
    return true;
}

} // namespace undo_test
