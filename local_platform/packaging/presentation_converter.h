#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class FileStore;

/// The conversion service: presentations become exported pages, "index.html" beside a "data" folder with a picture
/// a slide, zipped as one file of the store at the conversion's `pagesUrlPath`. Conversions run one after the other on
/// a thread of their own, through LibreOffice ("soffice") and poppler ("pdftoppm"); without soffice on the path each
/// one fails at once. Zips of pages exported elsewhere are taken as they are. Any thread.
class PresentationConverter
{
public:
    /// The statuses that the service reports.
    enum class State { Running = 10, Failed = 21, Done = 30 };

    struct Conversion
    {
        State state = State::Running;
        QString offlineFileUrl;
        QString offlineFileMd5;
    };

    /// The presentation suffixes that LibreOffice is given.
    static bool isPresentationSuffix(const QString& suffix);
    /// Whether the text could be the id of a conversion, which then names a path.
    static bool isConversionId(const QString& id);
    /// The address of the zip of a done conversion's pages.
    static QString pagesUrlPath(const QString& id);

    explicit PresentationConverter(const FileStore& files);
    ~PresentationConverter();

    /// Stores a zip of exported pages and answers the id of its conversion, which is done.
    QString addPages(const QString& zipPath);
    /// Queues the presentation at `path` within `staging`, which goes with it, and answers the conversion's id.
    QString convert(std::unique_ptr<QTemporaryDir> staging, const QString& path);
    /// Refused for an id that no conversion had.
    Conversion find(const QString& id) const;

private:
    struct Job
    {
        QString id;
        std::unique_ptr<QTemporaryDir> staging;
        QString path;
    };

    QString add(const Conversion& conversion);
    /// Stores the zip as the pages of the conversion with that id, and answers the conversion.
    Conversion store(const QString& id, const QString& zipPath) const;
    void setOutcome(const QString& id, const Conversion& conversion);
    void work();
    Conversion run(const Job& job) const;
    bool exportPages(const Job& job, const QString& pagesFolder) const;

    const FileStore& m_files;
    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Job> m_jobs;
    std::map<QString, Conversion> m_conversions;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
