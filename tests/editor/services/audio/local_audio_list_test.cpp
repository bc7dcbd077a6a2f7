/*
 * Loads sound lists from JSON and checks which entries LocalAudioList keeps, how it resolves their
 * paths and that each load replaces the last. The first test writes small configurations to a
 * scratch folder; the second loads the installed one into the shared instance and compares each
 * checksum with the file itself.
 */
#include "editor/services/audio/local_audio_list.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/global_settings.h"
#include "tests/support/qt/paths.h"

#include <QFileInfo>
#include <QSet>

using namespace test_support;

namespace {

// Writes to the same path every time, so a configuration must be loaded before the next call
// replaces it.
QString config(std::string_view json)
{
    return toQString(writeFile(scratchDir() / "sounds/effect.cfg", json));
}

TEST(LocalAudioList, ReadsTheSoundsInFileOrderBesideTheirConfiguration)
{
    LocalAudioList list;
    list.load(config(R"({"effects": [{"name": "A", "file": "a.mp3", "md5": "1"},
                                     {"name": "B", "file": "/abs/b.mp3", "md5": "2", "extra": true},
                                     7, {"name": 3}], "other": 1})"));
    // The number 7 and the entry with a numeric name still take their places, with empty names;
    // unknown keys are ignored.
    ASSERT_EQ(list.audios().size(), 4);
    // A relative path is resolved against the configuration's folder, an absolute one is kept.
    EXPECT_EQ(list.audios()[0].file, scratchPath("sounds/a.mp3"));
    EXPECT_EQ(list.audios()[1].file, "/abs/b.mp3");
    EXPECT_EQ(list.audios()[2].name, "");
    EXPECT_EQ(list.audios()[3].name, "");
    // Lookup goes by checksum, so the name "B" is not found.
    EXPECT_TRUE(list.contains("2"));
    EXPECT_FALSE(list.contains("B"));

    list.load(config("[1, 2]"));
    EXPECT_TRUE(list.audios().isEmpty());
    list.load(config(R"({"effects": [{"name": "A"}]})"));
    EXPECT_EQ(list.audios().size(), 1);
    // The list held one sound before, so a failed parse must clear it.
    list.load(config("{ broken"));
    EXPECT_TRUE(list.audios().isEmpty());
    list.load(scratchPath("missing.cfg"));
    EXPECT_TRUE(list.audios().isEmpty());
}

TEST(LocalAudioList, TheShippedSoundsAreNamedByTheirRealChecksums)
{
    LocalAudioList& list = *LocalAudioList::instance();
    list.load(GlobalSettings::installedPath(GlobalSettings::instance()->soundEffectConfig));
    ASSERT_GE(list.audios().size(), 6);
    QSet<QString> checksums;
    for (const LocalAudioList::Audio& audio : list.audios()) {
        EXPECT_EQ(QFileInfo(audio.file).suffix(), "mp3");
        EXPECT_EQ(FileTransportWorker::calcFileID(audio.file), audio.md5) << audio.name.toStdString();
        checksums.insert(audio.md5);
    }
    // A set drops duplicates, so equal sizes mean that no two sounds share a checksum.
    EXPECT_EQ(checksums.size(), list.audios().size());
    // QFileInfo gives size 0 for a missing file, so this covers existence too.
    EXPECT_TRUE(QFileInfo(GlobalSettings::installedPath(GlobalSettings::instance()->testSoundFile)).size() > 0);
}

} // namespace
