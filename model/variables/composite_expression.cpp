/*
 * Numbers composite expressions as they are made, and stores and finds their parts by value.
 */
#include "model/variables/composite_expression.h"

#include <atomic>
#include <memory>

namespace ztc {

CompositeExpression::CompositeExpression()
{
    // Atomic, so constructors on different threads draw different ids.
    static std::atomic<int> nextId = 0;
    m_id = nextId++;
}

bool CompositeExpression::ContainsSub(const Expression& sub) const
{
    return m_subs.Find([&sub](const Expression& candidate) { return candidate == sub; }) != nullptr;
}

void CompositeExpression::AddSub(const Expression& sub)
{
    m_subs.Add(std::make_unique<Expression>(sub));
}

} // namespace ztc
