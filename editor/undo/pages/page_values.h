#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/change_value_command.h"

#include <QString>

/// The values of a page itself that commands swap.
namespace undo_cmds {

/// Properties whose target is the page that the command works on.
template <typename Value_>
struct OwnPageValue
{
    using Target = Page;
    using Value = Value_;
    static Page* find(Page& page, Id id) { return page.id() == id ? &page : nullptr; }
};

struct PageTitle : OwnPageValue<QString>
{
    static QString get(const Page& page) { return page.title(); }
    static void set(Page& page, const QString& title) { page.setTitle(title); }
    static const char* name(const QString&) { return "Rename Page"; }
};

/// Written to the model alone: the caller refreshes its view.
struct PrimaryMediaFullscreen : OwnPageValue<bool>
{
    static bool get(const Page& page) { return page.model()->IsPrimaryFullscreen(); }
    static void set(Page& page, bool fullscreen) { page.model()->SetPrimaryFullscreen(fullscreen); }
    static const char* name(bool) { return "Video Display"; }
};

class RenamePageCommand : public ChangeValueCommand<PageTitle>
{
public:
    RenamePageCommand(Page& page, const QString& title, QUndoCommand* parent = nullptr)
        : ChangeValueCommand(page, {&page}, title, parent)
    {}
};

class SetPrimaryMediaFullscreenCommand : public ChangeValueCommand<PrimaryMediaFullscreen>
{
public:
    SetPrimaryMediaFullscreenCommand(Page& page, bool fullscreen, QUndoCommand* parent = nullptr)
        : ChangeValueCommand(page, {&page}, fullscreen, parent)
    {}
};

} // namespace undo_cmds
