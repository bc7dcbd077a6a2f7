#include "resources/maker/support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace resource_maker {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("cannot read " + path);
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFileInfo(path).dir().mkpath(".");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw Error("cannot write " + path);
}

void runFfmpeg(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess ffmpeg;
    ffmpeg.start(program, QStringList{"-loglevel", "error", "-nostdin", "-y"} + arguments);
    ffmpeg.write(input);
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        throw Error("ffmpeg failed: " + QString::fromLocal8Bit(ffmpeg.readAllStandardError()));
}

} // namespace resource_maker
