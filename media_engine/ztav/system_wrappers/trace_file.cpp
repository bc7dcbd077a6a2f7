#include "media_engine/ztav/system_wrappers/trace_file.h"

#include <ctime>

namespace ztav {
namespace {

std::string WithCounter(std::string name, int counter)
{
    // A dot in a folder's name, or the one that hides a file, begins no extension.
    const size_t baseName = name.rfind('/') + 1;
    const size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > baseName;
    return name.insert(hasExtension ? dot : name.size(), '_' + std::to_string(counter));
}

} // namespace

bool TraceFile::Open(const char* name, bool addCounter)
{
    m_file.CloseFile();
    if (!name)
        return true;
    m_name = name;
    m_counter = addCounter ? 1 : 0;
    m_rows = 0;
    return OpenCurrent();
}

int TraceFile::CurrentName(char name[EngineFile::kMaxFileNameSize]) const
{
    return m_file.FileName(name, EngineFile::kMaxFileNameSize);
}

void TraceFile::WriteRow(const char* text)
{
    if (!m_file.IsOpen())
        return;
    if (m_rows == kMaxRows)
        Rotate();
    if (m_rows == 0)
        AddDateLine();
    m_file.WriteText("%s\n", text);
    ++m_rows;
}

bool TraceFile::OpenCurrent()
{
    const std::string name = m_counter > 0 ? WithCounter(m_name, m_counter) : m_name;
    return m_file.OpenFile(name.c_str(), /*readOnly=*/false, /*loop=*/false, /*text=*/true) == 0;
}

void TraceFile::Rotate()
{
    m_rows = 0;
    if (m_counter == 0) {
        m_file.Rewind();
        return;
    }
    m_file.CloseFile();
    ++m_counter;
    OpenCurrent();
}

void TraceFile::AddDateLine()
{
    const std::time_t now = std::time(nullptr);
    char date[26];
    m_file.WriteText("Local Date: %s", ctime_r(&now, date) ? date : "\n");
}

} // namespace ztav
