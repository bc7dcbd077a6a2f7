/*
 * Keeps one size per section in a vector, with edits and lookups guarded by a shared range check.
 */
#include "model/elements/table_header.h"

#include <algorithm>

namespace ztc {

void TableHeader::SetSectionCount(int count)
{
    // A negative count would otherwise convert to a huge unsigned size.
    m_sections.resize(std::max(count, 0), m_defaultSize);
}

void TableHeader::InsertSection(int index)
{
    // An index equal to the count is out of range too, so appending takes AddSection.
    if (HasSection(index))
        m_sections.insert(m_sections.begin() + index, m_defaultSize);
}

void TableHeader::RemoveSection(int index)
{
    if (HasSection(index))
        m_sections.erase(m_sections.begin() + index);
}

int TableHeader::GetSectionSize(int index) const
{
    return HasSection(index) ? m_sections[index] : 0;
}

void TableHeader::SetSectionSize(int index, int size)
{
    if (HasSection(index))
        m_sections[index] = size;
}

} // namespace ztc
