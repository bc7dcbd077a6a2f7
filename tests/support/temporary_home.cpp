/*
 * Redirects the process to a private folder tree through environment variables and the working
 * folder. Homes nest like a stack: each remembers the one before it, and its end enters that one
 * again. They must therefore end in reverse order of their making.
 */
#include "tests/support/temporary_home.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace test_support {
namespace {

TemporaryHome* currentHome = nullptr;

fs::path makeUniqueFolder()
{
    // Asked once, before the first home redirects it: nested paths would soon be too long for a local socket.
    static const fs::path systemTemp = fs::temp_directory_path();
    // mkdtemp() replaces the X's in place, so `pattern` holds the real name afterwards.
    std::string pattern = systemTemp / "velbor-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
    return pattern;
}

// The folders that the caller names to a test program, which it names relative to where it started the program.
void anchorCallersFolders(const fs::path& callersFolder)
{
    for (const char* variable : {"VELBOR_SCREENSHOTS", "VELBOR_TEST_DISPLAYS"}) {
        const char* value = std::getenv(variable);
        // Started in /src, a value of "shots" becomes /src/shots; empty and absolute values stay
        // as they are.
        if (value && *value && fs::path(value).is_relative())
            setenv(variable, (callersFolder / value).c_str(), 1);
    }
}

} // namespace

TemporaryHome::TemporaryHome()
    : m_outer(currentHome)
    , m_root(makeUniqueFolder())
{
    fs::create_directory(m_root / "scratch");
    fs::create_directory(m_root / "work");
    if (!m_outer) {
        // Taken before enter() changes the working folder.
        m_callersFolder = fs::current_path();
        anchorCallersFolders(m_callersFolder);
    }
    enter();
}

TemporaryHome::~TemporaryHome()
{
    // With no outer home, scratchDir() throws from here on; otherwise enter() sets the pointer
    // again.
    currentHome = nullptr;
    std::error_code ignored;
    if (m_outer) {
        m_outer->enter();
        // Handed outwards with all roots inherited from further in, so that the outer home removes
        // them once more, whatever was written there since.
        m_outer->m_innerRoots.push_back(m_root);
        m_outer->m_innerRoots.insert(m_outer->m_innerRoots.end(), m_innerRoots.begin(), m_innerRoots.end());
    } else {
        fs::current_path(m_callersFolder, ignored);
    }
    fs::remove_all(m_root, ignored);
    for (const fs::path& inner : m_innerRoots)
        fs::remove_all(inner, ignored);
}

void TemporaryHome::enter()
{
    constexpr std::pair<const char*, const char*> kFolders[] = {
        {"HOME", "home"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, folder] : kFolders) {
        const fs::path path = m_root / folder;
        // Accepts folders that exist already, as enter() runs again on an outer home.
        fs::create_directories(path);
        // The XDG specification wants the runtime folder open to its owner alone.
        fs::permissions(path, fs::perms::owner_all);
        setenv(variable, path.c_str(), 1);
    }
    unsetenv("VELBOR_DEPLOYMENT");
    fs::current_path(m_root / "work");
    currentHome = this;
}

std::vector<std::string> TemporaryHome::leftInWorkingFolder() const
{
    std::vector<std::string> names;
    std::error_code unreadable;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_root / "work", unreadable))
        names.push_back(entry.path().filename().string());
    // Reported as an entry, so that a folder that cannot be read does not pass for an empty one.
    if (unreadable)
        names.push_back("(the folder itself: " + unreadable.message() + ")");
    std::sort(names.begin(), names.end());
    return names;
}

fs::path scratchDir()
{
    if (!currentHome)
        throw std::logic_error("scratchDir() needs a TemporaryHome");
    return currentHome->m_root / "scratch";
}

} // namespace test_support
