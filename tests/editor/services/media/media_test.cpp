/*
 * Tests the conversion of media files and the cache of audio levels on short tones made in the
 * scratch folder. The fixture runs the media engine for the length of one test, with silent
 * output. Level reads answer later through the finished signal, so the tests wait on a spy before
 * they look into the cache again.
 */
#include "editor/services/media/audio_level_cache.h"
#include "editor/services/media/transcode.h"
#include "media/media_engine.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QFileInfo>
#include <QSignalSpy>

using namespace test_support;

namespace {

class MediaServices : public testing::Test
{
protected:
    MediaServices()
    {
        resetSettings();
        useSilentOutput();
        // An ASSERT would not compile here, since it returns from the function and a constructor
        // cannot return a value.
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~MediaServices() override { ztcm::MediaEngine::uninit(); }

    static QString tone(const QString& name, double seconds = 0.5)
    {
        return toQString(makeTone(name.toStdString(), {seconds}));
    }
};

TEST_F(MediaServices, AWavBecomesAnMp3AndABrokenSoundIsDropped)
{
    const QString wav = tone("voice.wav", 1);
    const QString broken = toQString(writeFile(scratchDir() / "broken.wav", "RIFF, but nothing else"));
    const QString mp3 = tone("ready.mp3");
    QStringList results{"kept"};
    // Results are appended: the entry already there, the converted wav and the ready mp3 make
    // three, while the broken file leaves none.
    EXPECT_EQ(util::transcodeMediaFiles({wav, broken, mp3}, results, "mp3", util::kNoSizeLimit), 3);
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0], "kept");
    EXPECT_EQ(QFileInfo(results[1]).suffix(), "mp3");
    EXPECT_EQ(QFileInfo(results[1]).absolutePath(), GlobalSettings::tempDir().absolutePath());
    EXPECT_NEAR(probeSeconds(results[1].toStdString()), 1.0, 0.1);
    // A file that already has the wanted format is passed on under its own path.
    EXPECT_EQ(results[2], mp3);
}

TEST_F(MediaServices, ABigFileIsKeptAsItIs)
{
    const QString wav = tone("big.wav");
    QStringList results;
    // The limit is exactly the file's size, which already counts as too big to convert.
    util::transcodeMediaFiles({wav}, results, "mp3", QFileInfo(wav).size());
    EXPECT_EQ(results, QStringList{wav});
}

TEST_F(MediaServices, TwoRequestsForALevelStartOneRead)
{
    // The arguments are the interval between two levels and the number of files kept.
    AudioLevelCache cache(5, 5);
    EXPECT_EQ(AudioLevelCache::instance(), &cache);
    QSignalSpy finished(&cache, &AudioLevelCache::finished);
    const QString file = tone("a.wav");

    // audioLevel() only looks up. The first read() starts the work and returns nothing; the second
    // finds a placeholder that has the path but no levels yet.
    EXPECT_TRUE(cache.audioLevel(file).fileName.isNull());
    EXPECT_TRUE(cache.read(file).fileName.isNull());
    const ztcm::AudioLevel pending = cache.read(file);
    EXPECT_EQ(pending.fileName, file);
    EXPECT_TRUE(pending.levels.isEmpty());

    ASSERT_TRUE(spinUntil(finished));
    // A second read, had one been started, would get the chance to report here.
    drainEvents();
    EXPECT_EQ(finished.size(), 1);
    const ztcm::AudioLevel level = cache.read(file);
    EXPECT_EQ(level.interval, 5);
    // Half a second at one level every 5 ms gives about 100.
    EXPECT_NEAR(level.levels.size(), 100, 2);
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(MediaServices, TheOldestFileGoesFirst)
{
    AudioLevelCache cache(5, 2);
    QSignalSpy finished(&cache, &AudioLevelCache::finished);
    const QString first = tone("1.wav");
    const QString second = tone("2.wav");
    const QString third = tone("3.wav");
    cache.read(first);
    cache.read(second);
    ASSERT_TRUE(spinUntil(finished, 2));
    // A hit does not renew a file's place: the first file is asked for again and is still the one
    // that the third pushes out.
    cache.read(first);
    cache.read(third);
    EXPECT_TRUE(cache.audioLevel(first).fileName.isNull());
    EXPECT_EQ(cache.audioLevel(second).fileName, second);
    ASSERT_TRUE(spinUntil(finished, 3));

    // A read that fails comes back without a path, and the file's placeholder stays without levels.
    const QString missing = scratchPath("missing.wav");
    cache.read(missing);
    ASSERT_TRUE(spinUntil(finished, 4));
    EXPECT_TRUE(finished.back()[0].value<ztcm::AudioLevel>().fileName.isEmpty());
    EXPECT_TRUE(cache.read(missing).levels.isEmpty());
}

TEST(AudioLevelCache, IsGoneWithItsInstance)
{
    {
        AudioLevelCache cache(5, 5);
    }
    EXPECT_EQ(AudioLevelCache::instance(), nullptr);
}

} // namespace
