#include "resources/maker/support.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>

// The font libraries keep their caches until the process ends, which must not fail a sanitizer build.
extern "C" Q_DECL_EXPORT int __lsan_is_turned_off()
{
    return 1;
}

namespace resource_maker {

std::unique_ptr<QGuiApplication> makeOffscreenApplication(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    qputenv("QT_LOGGING_RULES", "default.warning=false"); // no run-time folder is needed here
    return std::make_unique<QGuiApplication>(argc, argv);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("cannot read " + path);
    return file.readAll();
}

QJsonObject readJson(const QString& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path), &error);
    if (!document.isObject())
        throw Error(QString("%1: %2 at byte %3").arg(path, error.errorString()).arg(error.offset));
    return document.object();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFileInfo(path).dir().mkpath(".");
    // Replaced in one step: a program that runs from the build maps some of these files (fonts among them), and one
    // cut short or changed under its mapping ends it with a bus error or worse.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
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
