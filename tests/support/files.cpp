#include "tests/support/files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {

fs::path sourcePath(const std::string& relative)
{
    return fs::path(VELBOR_SOURCE_DIR) / relative;
}

fs::path buildPath(const std::string& relative)
{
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

fs::path writeFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes).flush())
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

} // namespace test_support
