#pragma once

#include <QDir>
#include <QString>

#include <memory>
#include <vector>

/// One video of a batch, and how far making and publishing it have got.
struct VideoCoursewareMakeItem
{
    /// The bits of `state`. A row is untreated when `state` is exactly `Untreated`.
    enum State : int {
        Untreated = 1,
        MakeFailed = 2,
        Made = 4,
        PublishFailed = 8,
        Published = 16,
    };
    /// The platform's "packState" values, and the one the page gives a failed make.
    enum PackState : int { NotPackaged = 0, Packaged = 2, MakeFailedPack = 3 };

    int lessonId = 0; ///< The school platform's courseware id; 0 while the row has none.
    QString name;
    /// The content service's id, as the digits of the reply: it may not fit a double.
    QString tyvId;
    QString mediaPath; ///< Absolute.
    int state = Untreated;
    int packState = NotPackaged;
};

/// The batch of videos that the maker turns into coursewares. A record's index is its row in the page's table, and
/// the tasks that work on rows keep their index for their whole run. GUI thread.
class VideoCoursewareMakeList
{
public:
    VideoCoursewareMakeList() = default;
    VideoCoursewareMakeList(const VideoCoursewareMakeList& other);
    VideoCoursewareMakeList& operator=(const VideoCoursewareMakeList& other);

    /// One record per MP4 file of the folder, sorted by name; nothing for a folder that does not exist.
    void loadFromDir(const QDir& dir);
    /// One record per usable line of a UTF-8 list of lesson ids and media names; nothing for a file that cannot be
    /// read. Media names are resolved against the list's folder.
    void loadFromTextFile(const QString& path);

    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    /// Null outside the list.
    VideoCoursewareMakeItem* at(int row) const;
    void append(const VideoCoursewareMakeItem& item);
    void clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<VideoCoursewareMakeItem>> m_items;
};
