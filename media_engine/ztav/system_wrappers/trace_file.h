#pragma once

#include "media_engine/ztav/system_wrappers/engine_file.h"

#include <string>

namespace ztav {

/// The file of the trace: a date line and at most kMaxRows rows. Then "name_1.ext" goes on in "name_2.ext" if it has a
/// counter, and is written over from its start if not. The caller serialises the calls.
class TraceFile
{
public:
    static constexpr int kMaxRows = 100'000;

    /// Closes the current file first; a null name does only that.
    bool Open(const char* name, bool addCounter);
    int CurrentName(char name[EngineFile::kMaxFileNameSize]) const;
    void WriteRow(const char* text);

private:
    bool OpenCurrent();
    void Rotate();
    void AddDateLine();

    EngineFile m_file;
    /// As given, without the counter.
    std::string m_name;
    /// 0 when the name carries none.
    int m_counter = 0;
    int m_rows = 0;
};

} // namespace ztav
