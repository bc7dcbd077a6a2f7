#pragma once

#include <vector>

namespace ztc {

/// The column widths or the row heights of a table, in pixels. Indexes out of range change nothing.
class TableHeader
{
public:
    explicit TableHeader(int count = 0) { SetSectionCount(count); }

    /// The size that new sections get.
    int GetDefaultSectionSize() const { return m_defaultSize; }
    void SetDefaultSectionSize(int size) { m_defaultSize = size; }

    const std::vector<int>& GetSections() const { return m_sections; }
    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
    /// Appends sections of the default size or drops sections from the end.
    void SetSectionCount(int count);

    void AddSection() { AddSection(m_defaultSize); }
    void AddSection(int size) { m_sections.push_back(size); }
    void InsertSection(int index);
    void RemoveSection(int index);

    /// 0 when there is no such section.
    int GetSectionSize(int index) const;
    void SetSectionSize(int index, int size);

private:
    bool HasSection(int index) const { return index >= 0 && index < GetSectionCount(); }

    int m_defaultSize = 50;
    std::vector<int> m_sections;
};

} // namespace ztc
