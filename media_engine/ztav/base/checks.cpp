#include "media_engine/ztav/base/checks.h"

#include <cstdio>
#include <cstdlib>

namespace ztav {

void WriteToStderr(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteToStderrV(format, arguments);
    va_end(arguments);
}

void WriteToStderrV(const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
}

FatalReport::FatalReport(const char* file, int line)
{
    m_stream.imbue(std::locale::classic());
    m_stream << "\n\n#\n# Fatal error in " << file << ", line " << line << "\n# ";
}

FatalReport::FatalReport(const char* file, int line, const std::string& checkText)
    : FatalReport(file, line)
{
    m_stream << "Check failed: " << checkText << "\n# ";
}

FatalReport::~FatalReport()
{
    End();
}

void FatalReport::End()
{
    std::fflush(stdout);
    std::fflush(stderr);
    m_stream << "\n#\n";
    WriteToStderr("%s", m_stream.str().c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace ztav
