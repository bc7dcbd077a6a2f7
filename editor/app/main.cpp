#include "base/widgets/gl_on_demand.h"
#include "editor/app/application.h"
#include "editor/app/log_output.h"
#include "editor/services/fonts/font_subset.h"
#include "editor/services/settings/app_version.h"
#include "editor/services/settings/global_settings.h"

#include <QSurfaceFormat>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    // A teacher's lessons, keys and logs are theirs alone, and so is what the web views and the engines write.
    umask(S_IRWXG | S_IRWXO);
    qputenv("QT_MAC_WANTS_LAYER", "1");
    QCoreApplication::setApplicationName(QStringLiteral("Velbor"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("com.brenmor.velbor"));
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false);
    QCoreApplication::setAttribute(Qt::AA_DisableWindowContextHelpButton, true);
    // The preview's player and the web views share one OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    // Mesa's software driver takes about 50 MiB: it loads with the first web page or video, not with the application.
    ztcb::gl_on_demand::defer();

    int result = 0;
    {
        Application application(argc, argv);
        app_log::open(GlobalSettings::logDir().absolutePath(),
                      QStringLiteral("editor") + app_version::currentMajorVersion().remove('.'));
        qRegisterMetaType<font_subset::FontFamilies>("FontFamilies");
        qRegisterMetaType<font_subset::FontFamilies>("FontsSubset::FontFamilies");
        qDebug().noquote() << "current version:" << app_version::currentVersion();
        result = application.run();
        app_log::close();
    }
    return result;
}
