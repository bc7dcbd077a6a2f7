/*
 * Builds operands and compares them by all four fields, with content as plain text, so the numbers
 * "1" and "1.0" differ.
 */
#include "model/variables/operand.h"

#include <utility>

namespace ztc {

Operand::Operand(OperandType type, int id, std::string content, int extra)
    : type(type)
    , id(id)
    , content(std::move(content))
    , extra(extra)
{}

bool operator==(const Operand& a, const Operand& b)
{
    return a.type == b.type && a.id == b.id && a.content == b.content && a.extra == b.extra;
}

bool operator!=(const Operand& a, const Operand& b)
{
    return !(a == b);
}

} // namespace ztc
