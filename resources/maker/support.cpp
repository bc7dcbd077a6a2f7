#include "resources/maker/support.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>

// What the leak sanitizer sets aside in the programs that make resources, whatever the options of the build: Qt 5.15's
// platform without a display never takes back the screen that it adds as the application starts. Every other leak is
// reported. Debian's libraries keep no frame pointers, so only the full unwinder reaches the frame that the line names.
extern "C" Q_DECL_EXPORT const char* __lsan_default_suppressions()
{
    return "leak:QGuiApplicationPrivate::createPlatformIntegration\n";
}

extern "C" Q_DECL_EXPORT const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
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
