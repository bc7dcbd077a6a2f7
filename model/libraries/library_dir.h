#pragma once

#include "model/owning_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ztc {

/// What the folders of the effect library and of the resource library share: a name and a place in a tree of `Dir`s.
template <class Dir>
class LibraryDir
{
public:
    /// Null for a root and for a copy.
    Dir* GetParent() const { return m_parent; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// Whether the editor's tree shows the folder opened.
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }

    const OwningList<Dir>& GetSubs() const { return m_subs; }
    int GetSubCount() const { return m_subs.GetCount(); }
    Dir* GetSubAt(int index) const { return m_subs.GetAt(index); }
    bool ContainsSub(std::string_view name) const { return GetSub(name) != nullptr; }
    /// The first sub-folder of that name, or null.
    Dir* GetSub(std::string_view name) const
    {
        return m_subs.Find([name](const Dir& sub) { return sub.GetName() == name; });
    }

    /// The sub-folder of that name, created when there is none.
    Dir* AddSub(const std::string& name)
    {
        Dir* sub = GetSub(name);
        return sub ? sub : AddSub(std::make_unique<Dir>(name));
    }

    /// Appends the folder, even beside one of the same name; null is ignored.
    Dir* AddSub(std::unique_ptr<Dir> dir)
    {
        if (dir)
            dir->m_parent = static_cast<Dir*>(this);
        return m_subs.Add(std::move(dir));
    }

    void RemoveSub(std::string_view name) { m_subs.Remove(GetSub(name)); }

protected:
    explicit LibraryDir(std::string name)
        : m_name(std::move(name))
    {}
    /// Leaves the sub-folders to `CopySubs`, which needs the finished `Dir`.
    LibraryDir(const LibraryDir& other)
        : m_name(other.m_name)
        , m_expanded(other.m_expanded)
    {}
    LibraryDir& operator=(const LibraryDir&) = delete;
    ~LibraryDir() = default;

    /// Makes this a root with copies of the other folder's sub-folders. `other` may be among the ones that go.
    void CopySubs(const Dir& other)
    {
        m_parent = nullptr;
        m_subs = other.m_subs;
        for (Dir* sub : m_subs)
            sub->m_parent = static_cast<Dir*>(this);
    }

    /// Merges each of the other folder's sub-folders into its namesake here, or else adds a copy of it.
    void MergeSubs(const Dir& other)
    {
        for (const Dir* theirs : other.m_subs) {
            if (Dir* ours = GetSub(theirs->GetName()))
                ours->Merge(*theirs);
            else
                AddSub(std::make_unique<Dir>(*theirs));
        }
    }

    void ClearSubs() { m_subs.Clear(); }

private:
    Dir* m_parent = nullptr;
    std::string m_name;
    OwningList<Dir> m_subs;
    bool m_expanded = false;
};

} // namespace ztc
