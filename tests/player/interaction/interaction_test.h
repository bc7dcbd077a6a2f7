#pragma once

#include "player/core/runtime/element.h"
#include "player/core/runtime/page.h"
#include "player/interaction/script/script_interpreter.h"
#include "tests/player/support/page_test.h"

namespace player_test {

/// A player with one page to begin with, and short ways to give that effects, variables and triggers.
class InteractionTest : public PageTest
{
protected:
    using Action = ztc::ActionType;
    using Condition = ztc::ConditionType;
    using Value = ztc::EffectActionType;

    // Authoring

    /// On the timeline, or for a trigger when `start` is negative.
    static ztc::Effect& addEffect(ztc::Element& element, Value value, qint64 start = -1, int duration = 1000);
    /// A small picture in a row along the top edge.
    ztc::Element& addButton();
    int addVariable(const std::string& name, const std::string& value);
    static ztc::TriggerCase& on(Condition event, ztc::Object& object);
    ztc::TriggerCase& at(const std::string& time, Condition type = Condition::TimelinePosition);
    static ztc::Operand script(const std::string& text) { return ztc::Operand(ztc::OperandType::Expression, 0, text); }
    static ztc::AssignmentAction& assign(ztc::TriggerCase& triggerCase, int variable, const std::string& value);
    static void perform(ztc::TriggerCase& triggerCase, const ztc::Element& element, const ztc::Effect& effect);
    /// Appends a mark to the variable "trace".
    ztc::AssignmentAction& mark(ztc::TriggerCase& triggerCase, const std::string& text);

    // Playing

    ztcp::PageView& view() const { return *pageView(); }
    ztcp::ElementItem& item(const ztc::Element& element) const;
    template <class Kind = ztcp::Element>
    Kind& live(const ztc::Element& element) const
    {
        return *currentPage()->elementById(element.GetId(), true)->as<Kind>();
    }
    QScriptValue valueOf(int variable) const { return player->scriptInterpreter()->variableValue(variable); }
    std::string trace() const { return valueOf(m_trace).toString().toStdString(); }

    /// Steps the page's clock as playback would, without waiting.
    void play(qint64 from, qint64 to);
    void click(const ztc::Element& element) { PageTest::click(item(element).sceneRect().center().toPoint()); }
    void hover(const ztc::Element& element) { PageTest::hover(item(element).sceneRect().center().toPoint()); }
    void hoverAway() { PageTest::hover({1200, 400}); }

    ztc::Page& page = course.addPage();

private:
    int m_buttonCount = 0;
    const int m_trace = addVariable("trace", R"("")");
};

} // namespace player_test
