#include "editor/document/resources/media_resource_manager.h"
#include "editor/timeline/player/timeline_media_playlist.h"
#include "tests/editor/timeline/support/list_document.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using list_test::ListDocument;

namespace {

using Announced = QList<std::pair<int, qint64>>;

Announced announced(const QSignalSpy& spy)
{
    Announced result;
    for (const QList<QVariant>& args : spy)
        result.append({args.at(0).toInt(), args.at(1).toLongLong()});
    return result;
}

/// Page 11 with three clips: a file slice [1000, 3000] of "a1", a blank of 500 ms and a file slice [0, 2000] of "a2",
/// so that the page runs 0-2000, 2000-2500 and 2500-4500.
class PlaylistTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ztc::MediaResourceManager& model = *page().primaryMedia()->model();
        model.Clear();
        model.Add(builder::Slice("a1", 1000, 3000));
        model.Add(builder::Slice("", 0, 500, ztc::MediaType::Empty));
        model.Add(builder::Slice("a2", 0, 2000));
    }

    Page& page() { return doc.page(11); }

    ListDocument doc;
    TimelineMediaPlaylist playlist;
};

} // namespace

TEST_F(PlaylistTest, AForcedSeekAlwaysAnnouncesAndATickOnlyAChangeOfClip)
{
    QSignalSpy spy(&playlist, &TimelineMediaPlaylist::currentIndexChanged);
    playlist.setPage(&page());
    playlist.setPage(&page());
    playlist.seek(500, false, true);   // clip 0, at 1500 in its file
    playlist.seek(500, false, true);   // again, forced
    playlist.seek(800, false, false);  // same clip: nothing, though the place is kept
    playlist.seek(800, true, false);   // on position, but at the kept place: nothing
    playlist.seek(900, true, false);   // on position: the new place
    playlist.seek(2000, false, false); // the boundary belongs to the earlier clip, at its end
    playlist.seek(2200, false, false); // the blank
    playlist.seek(3000, false, false); // clip 2, at 500
    playlist.seek(9000, false, false); // past the page
    EXPECT_EQ(announced(spy), (Announced{{-1, -1}, {0, 1500}, {0, 1500}, {0, 1900}, {1, 200}, {2, 500}, {-1, -1}}));
}

TEST_F(PlaylistTest, MovesToTheNextClipAndNamesOnlyFileClips)
{
    playlist.setPage(&page());
    int next = 0;
    EXPECT_TRUE(playlist.nextMediaIndex(next));
    EXPECT_EQ(next, 0);
    playlist.seek(100, false, false);
    QSignalSpy spy(&playlist, &TimelineMediaPlaylist::currentIndexChanged);
    EXPECT_TRUE(playlist.moveToNext());
    EXPECT_TRUE(playlist.moveToNext());
    EXPECT_FALSE(playlist.moveToNext());
    EXPECT_FALSE(playlist.nextMediaIndex(next));
    EXPECT_EQ(next, -1);
    EXPECT_EQ(announced(spy), (Announced{{1, 0}, {2, 0}}));

    qint64 end = -5;
    EXPECT_EQ(playlist.mediaAbsoluteFilePath(0, end), page().resourceLocalFileName(QStringLiteral("a1")));
    EXPECT_EQ(end, 3000);
    EXPECT_TRUE(playlist.mediaAbsoluteFilePath(1, end).isEmpty());
    EXPECT_EQ(end, 0);
    EXPECT_TRUE(playlist.mediaAbsoluteFilePath(3).isEmpty());

    TimelineMediaPlaylist empty;
    EXPECT_FALSE(empty.moveToNext());
    EXPECT_FALSE(empty.nextMediaIndex(next));
    EXPECT_TRUE(empty.mediaAbsoluteFilePath(0).isEmpty());
}
