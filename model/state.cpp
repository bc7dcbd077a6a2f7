/*
 * Builds states and gives them ids from one counter shared by the whole process.
 */
#include "model/state.h"

#include "model/constants.h"
#include "model/element.h"
#include "model/id_counter.h"

namespace ztc {

namespace {

IdCounter& StateIds()
{
    // Created on the first call, so states built during static initialisation find it ready.
    static IdCounter counter;
    return counter;
}

} // namespace

State::State(std::string name, int id)
    : m_name(std::move(name))
    , m_id(id == Constants::kInvalidId ? GetNewId() : id)
{}

int State::GetNewId()
{
    return StateIds().Next();
}

void State::ReserveId(int id)
{
    StateIds().Reserve(id);
}

std::unique_ptr<Element> State::removeElement(const Element* element)
{
    return m_elements.RemoveElement(element);
}

} // namespace ztc
