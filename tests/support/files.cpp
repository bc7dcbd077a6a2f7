/*
 * Finds, reads, searches and writes files for tests, and can make the process's writes fail past a
 * chosen size. Source paths hang off a folder fixed at compile time, build paths off the running
 * executable. Reading and writing throw on failure, so callers need not check.
 */
#include "tests/support/files.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace test_support {

fs::path sourcePath(const std::string& relative)
{
    return fs::path(VELBOR_SOURCE_DIR) / relative;
}

fs::path buildPath(const std::string& relative)
{
    // The executable is taken to lie one folder below the build's top: from build/bin/tests, two
    // parent steps give build.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / relative;
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> sourcesHolding(const std::string& text, const std::string& except)
{
    const fs::path root = sourcePath("");
    std::vector<std::string> holding;
    for (const char* folder :
         {"base", "editor", "font_kit", "local_platform", "media", "player", "player_app", "sdk", "webapi"}) {
        // Throws if a listed folder does not exist, so the list must follow the source tree.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") || entry.path() == root / except)
                continue;
            if (readFile(entry.path()).find(text) != std::string::npos)
                holding.push_back(entry.path().lexically_relative(root).string());
        }
    }
    return holding;
}

fs::path writeFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // The flush brings out errors that buffering would hide until the destructor, where they would
    // be lost.
    if (!(file << bytes).flush())
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot read the file size limit");
    m_previousLimit = limit.rlim_cur;
    // The signal is ignored before the limit drops, and the destructor undoes the two in reverse,
    // so no write meets the low limit with the old handler. Only the soft limit changes, which
    // lets it be raised again.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot limit the size of files");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previousLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace test_support
