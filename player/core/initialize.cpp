#include "player/core/initialize.h"

#include "base/log_stream.h"
#include "base/text_util.h"
#include "media/media_engine.h"
#include "media/video_frame.h"
#include "player/core/loading/check_font.h"
#include "player/core/play_state.h"
#include "player/scene/event.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QPointer>
#include <QTranslator>

namespace ztcp {

namespace {

bool initialised = false;

void registerMetaTypes()
{
    qRegisterMetaType<Event>();
    qRegisterMetaType<Event>("Event");
    qRegisterMetaType<ztcm::VideoFrame>();
    qRegisterMetaType<ztcm::VideoFrame>("VideoFrame");
    qRegisterMetaType<PlayState>();
}

void installFonts()
{
    // The same typeface, under the name by which Linux systems have it.
    QFont::insertSubstitution(CheckFont::kFallbackFamily, "Noto Sans CJK SC");

    // Empty unless the program compiles fonts in.
    const QFileInfoList files = QDir(":/ztcp/fonts/fonts").entryInfoList({"*.ttf"}, QDir::Files);
    for (const QFileInfo& file : files) {
        const int id = ztcb::text_util::addApplicationFont(file.absoluteFilePath());
        ztcb::logStream(id == -1 ? ztcb::LogLevel::Warning : ztcb::LogLevel::Debug).debug()
            << "dozerovez: install font(" << file.absoluteFilePath() << ")" << id;
    }
}

void installWording()
{
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(":/ztcp/translations/player_en.qm"))
        QCoreApplication::installTranslator(translator);
}

} // namespace

bool Initialize(const QString& mediaEnginePath)
{
    if (initialised)
        return true;

    registerMetaTypes();
    initialised = ztcm::MediaEngine::init(mediaEnginePath);
    if (initialised) {
        installFonts();
        installWording();
    }
    return initialised;
}

void UnInitialize()
{
    if (std::exchange(initialised, false))
        ztcm::MediaEngine::uninit();
}

} // namespace ztcp
