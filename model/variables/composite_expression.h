#pragma once

#include "model/owning_list.h"
#include "model/variables/expression.h"

namespace ztc {

/// Expressions joined by one operator: `And` when all must hold, `Or` when any one must.
class CompositeExpression
{
public:
    CompositeExpression();

    /// Tells apart the composite expressions made in one run. Copies keep it; documents do not.
    int GetId() const { return m_id; }

    Expression::Operator GetOperator() const { return m_operator; }
    void SetOperator(Expression::Operator op) { m_operator = op; }

    const OwningList<Expression>& GetSubs() const { return m_subs; }
    int GetSubCount() const { return m_subs.GetCount(); }
    Expression* GetSubAt(int index) const { return m_subs.GetAt(index); }
    bool ContainsSub(const Expression& sub) const;
    void AddSub(const Expression& sub);
    void RemoveSub(int index) { m_subs.RemoveAt(index); }
    /// Keeps the id and the operator.
    void Clear() { m_subs.Clear(); }

private:
    int m_id;
    OwningList<Expression> m_subs;
    Expression::Operator m_operator = Expression::Operator::And;
};

} // namespace ztc
