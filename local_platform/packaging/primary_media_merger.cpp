/*
 * Cuts each clip out of its source and joins the cuts with a single ffmpeg command, whose filter
 * graph first brings them to one picture size, frame rate and sample rate. merge() enters a number
 * under the lock, runs join() without it and then records the outcome, which state() looks up. The
 * mutex guards the numbers and their states alone, so merges can run side by side.
 */
#include "local_platform/packaging/primary_media_merger.h"

#include "local_platform/command.h"
#include "local_platform/refusal.h"
#include "local_platform/secrets.h"
#include "local_platform/store/file_store.h"
#include "model/courseware.h"
#include "model/elements/element_factory_manager.h"
#include "model/story.h"
#include "parser/player_parser.h"

#include <QDebug>
#include <QUrl>

namespace platform {
namespace {

// The merged movie's picture; stretches of sound alone show black.
constexpr char kFrameSize[] = "1280x720";
constexpr int kFrameRate = 30;

// Milliseconds as ffmpeg takes times, in seconds with three decimals: 1500 becomes "1.500".
QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 3);
}

} // namespace

PrimaryMediaMerger::PrimaryMediaMerger(const FileStore& files)
    : m_files(files)
{}

PrimaryMediaMerger::Merge PrimaryMediaMerger::merge(const QString& playerXml, const QString& folder)
{
    qint64 id = 0;
    {
        // The number is entered as Running before the work starts, so that state() knows it
        // meanwhile. The lock ends with this block, or each call of state() would wait until
        // ffmpeg is through.
        const std::lock_guard lock(m_mutex);
        id = ++m_lastId;
        m_states[id] = State::Running;
    }
    const State state = join(playerXml, folder) ? State::Done : State::Failed;
    const std::lock_guard lock(m_mutex);
    m_states[id] = state;
    return {id, state};
}

PrimaryMediaMerger::State PrimaryMediaMerger::state(qint64 id) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_states.find(id);
    if (found == m_states.end())
        throw Refusal(Status::NotFound, "There is no such merge.");
    return found->second;
}

bool PrimaryMediaMerger::join(const QString& playerXml, const QString& folder) const
{
    // Declared before the courseware that is given its address, so that it is destroyed after it.
    ztc::ElementFactoryManager factories;
    ztc::Courseware courseware(&factories);
    if (ztcparser::PlayerParser::ParseCourseware(playerXml.toUtf8().constData(), courseware, factories) != 0
        || courseware.GetStoryCount() == 0)
        return false;

    QStringList inputs;
    QString filter;
    int count = 0;
    for (const ztc::MediaResource* clip : courseware.GetStoryAt(0)->GetPrimaryMedias()) {
        const ztc::Resource* file = courseware.GetPrimaryResources().GetById(clip->genRes);
        if (!file)
            return false;
        const QString path = m_files.localPath(QUrl(QString::fromStdString(file->url)).path());
        // The times stand before their input, so that ffmpeg takes both as positions in the
        // source: a clip from 1500 to 4000 ms is read from 1.500 to 4.000 and lasts 2.5 seconds.
        inputs +=
            QStringList{"-ss", seconds(clip->startTime), "-to", seconds(clip->endTime)} + untrustedMediaInput(path);
        const QString n = QString::number(count);
        if (clip->type == ztc::MediaType::Video) {
            filter += QString("[%1:v:0]scale=%2,setsar=1,fps=%3[v%1];")
                          .arg(n, QString(kFrameSize).replace('x', ':'))
                          .arg(kFrameRate);
        } else {
            filter += QString("color=c=black:s=%2:r=%3:d=%4[v%1];")
                          .arg(n, kFrameSize)
                          .arg(kFrameRate)
                          .arg(seconds(clip->GetDuration()));
        }
        filter += QString("[%1:a:0]aresample=44100[a%1];").arg(n);
        ++count;
    }
    if (count == 0)
        return false;
    // The concat filter wants its inputs segment by segment, picture before sound: two clips end
    // the graph with "[v0][a0][v1][a1]concat=n=2:v=1:a=1[v][a]".
    for (int index = 0; index < count; ++index)
        filter += QString("[v%1][a%1]").arg(index);
    filter += QString("concat=n=%1:v=1:a=1[v][a]").arg(count);

    const auto staging = m_files.makeStagingFolder();
    const QString output = staging->filePath("merged.mp4");
    const QStringList arguments =
        QStringList{"-nostdin", "-y"} + inputs
        + QStringList{"-filter_complex", filter,     "-map",     "[v]",     "-map", "[a]", "-c:v", "libx264",
                      "-preset",         "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", output};
    if (!Command{"ffmpeg", arguments}.run()) {
        qWarning() << "The primary media could not be merged.";
        return false;
    }
    // The random part of the name keeps a further merge in the same folder from taking this one's
    // name.
    m_files.commit(output, folder + "/merged_" + randomToken() + ".mp4");
    return true;
}

} // namespace platform
