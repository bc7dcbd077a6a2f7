#pragma once

#include <QString>

#include <map>
#include <mutex>

namespace platform {

class FileStore;

/// Joins the primary media of a published courseware's first story into one MP4 in its primary folder. A merge runs
/// to its end within the request that asks for it; its outcome stays known by its number. Any thread.
class PrimaryMediaMerger
{
public:
    enum class State { Running = 1, Done = 2, Failed = 3 };

    struct Merge
    {
        qint64 id = 0;
        State state = State::Running;
    };

    explicit PrimaryMediaMerger(const FileStore& files);

    /// `folder` is the courseware's primary folder, "/<tenant>/primary/<id>".
    Merge merge(const QString& playerXml, const QString& folder);
    /// Refused for a number that no merge had.
    State state(qint64 id) const;

private:
    bool join(const QString& playerXml, const QString& folder) const;

    const FileStore& m_files;
    mutable std::mutex m_mutex;
    std::map<qint64, State> m_states;
    qint64 m_lastId = 0;
};

} // namespace platform
