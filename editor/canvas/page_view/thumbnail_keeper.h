#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class Courseware;
class Page;

/// Keeps every page's thumbnail a picture of the page as it is, whichever page the canvas shows. It hears each change
/// of a page's content and looks at the page once the change is over: a page that has had that content before gets
/// back the thumbnail that pictured it then (so an undo or a redo brings back the thumbnail with the content), and
/// another loses its thumbnail, which is asked for anew. The page on the canvas keeps its thumbnail until the canvas,
/// asked as well, pictures it again. Pictures that a page's content no longer shows are kept in memory, the most
/// recent kKept of all pages, to be given back. GUI thread.
class ThumbnailKeeper : public QObject
{
    Q_OBJECT

public:
    /// How many pictures of earlier contents are kept, of all pages together.
    static constexpr int kKept = 64;

    /// `shownPage` names the page that the canvas shows, or null.
    ThumbnailKeeper(Courseware& courseware, std::function<const Page*()> shownPage, QObject* parent = nullptr);
    ~ThumbnailKeeper() override;

    /// Looks now at every page changed since its thumbnail was taken, as before a save, and asks for the shown page's
    /// picture at once: a page still without a thumbnail that pictures it then has none, so that a save stores no
    /// thumbnail of another content.
    void settle();
    /// Whether the page's thumbnail is known to picture it as it is: a thumbnail stored with the courseware is taken
    /// to picture what was stored with it.
    bool isPictured(const Page& page) const;
    /// The same, for a page changed since it was looked at, which is looked at first: it may have got back the
    /// content that its thumbnail, or one kept, pictures.
    bool picturesNow(Page& page);
    /// Whether a changed page waits to be looked at or pictured.
    bool hasPending() const { return m_lookScheduled || !m_changed.isEmpty(); }

signals:
    /// The page has no thumbnail that pictures it: the canvas is to picture the page that it shows, `now` or after a
    /// pause, and the thumbnail pass another page.
    void pictureWanted(Page* page, bool now);

private:
    struct Picture
    {
        int pageId = 0;
        /// What the page showed, as contentOf() gives it.
        QByteArray content;
        QString snapshotId;
        QByteArray png;
    };
    struct Pictured
    {
        QString snapshotId;
        QByteArray content;
    };

    /// A digest of what the page's picture may show: the page and its panels' pages as stored, less their times,
    /// title and thumbnail and what a save derives of their elements, so that a copy, or a build of the page that
    /// writes those values, asks for no picture.
    static QByteArray contentOf(const Page& page);
    void learnStoredThumbnails();
    /// A picture taken in this run of a page whose texts name one of the families was drawn in a substitute for it,
    /// and pictures the page no longer: the page is looked at as a changed one.
    void onFontsAdded(const QStringList& families);
    void onContentChanged(Page* page);
    void onSnapshotChanged(Page* page);
    void scheduleLook();
    /// Decides on the pages changed since they were pictured; `now` asks the canvas for its picture at once.
    void look(bool now);
    /// Whether the page keeps its thumbnail or gets back one kept, which picture it as it is.
    bool keepsOrGivesBack(Page& page);
    /// Whether a picture kept of the page's content was given back.
    bool giveBack(Page& page, const QByteArray& content);
    void keep(Picture picture);

    Courseware& m_courseware;
    std::function<const Page*()> m_shownPage;
    /// By page id: the thumbnail that each page has and the content that it pictures.
    QHash<int, Pictured> m_pictured;
    /// Pages changed since their thumbnails were taken, by id.
    QSet<int> m_changed;
    /// Pages whose thumbnails were taken in this run, by id.
    QSet<int> m_takenHere;
    /// Oldest first.
    QList<Picture> m_kept;
    bool m_lookScheduled = false;
};
