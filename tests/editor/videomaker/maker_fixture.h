#pragma once

#include "editor/services/account/local_account.h"
#include "editor/web/transport.h"
#include "tests/support/platform/running_platform.h"

#include <QString>

class Story;

namespace ztcb {
class Task;
}

namespace maker_test {

/// The media engine over the silent output, and a running platform that the settings and the transport name, with
/// "Teacher" signed in as the maker mode signs in: the account, the tenant and the three school addresses.
class MakerSession
{
public:
    MakerSession();
    ~MakerSession();

    /// Replaces the signed-in account by the platform's user of that name.
    void signIn(const QString& name);

    test_support::RunningPlatform platform;
    Transport transport;
    LocalAccount account;
};

/// A flash-and-beep MP4 (H.264 and AAC) in the scratch folder.
QString makeVideo(const QString& name, int framesPerSecond = 25, double seconds = 2);
/// A video of noise whose bit rate is far above the maker's limit.
QString makeDenseVideo(const QString& name);

/// Checks that the story is a made video courseware's: the video full screen for about `videoMs`, then the summary
/// page.
void expectVideoStory(const Story& story, const QString& videoId, qint64 videoMs);

/// Runs the task to its end; 0 for success, else its code.
struct Outcome
{
    int error = -1;
    QString message;
};
Outcome run(ztcb::Task& task);

} // namespace maker_test
