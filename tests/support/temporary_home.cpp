#include "tests/support/temporary_home.h"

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
    std::string pattern = systemTemp / "velbor-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
    return pattern;
}

} // namespace

TemporaryHome::TemporaryHome()
    : m_outer(currentHome)
    , m_root(makeUniqueFolder())
{
    fs::create_directory(m_root / "scratch");
    enter();
}

TemporaryHome::~TemporaryHome()
{
    currentHome = nullptr;
    if (m_outer) {
        m_outer->enter();
        m_outer->m_innerRoots.push_back(m_root);
        m_outer->m_innerRoots.insert(m_outer->m_innerRoots.end(), m_innerRoots.begin(), m_innerRoots.end());
    }
    std::error_code ignored;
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
        fs::create_directories(path);
        fs::permissions(path, fs::perms::owner_all);
        setenv(variable, path.c_str(), 1);
    }
    unsetenv("VELBOR_DEPLOYMENT");
    currentHome = this;
}

fs::path scratchDir()
{
    if (!currentHome)
        throw std::logic_error("scratchDir() needs a TemporaryHome");
    return currentHome->m_root / "scratch";
}

} // namespace test_support
