#include "player/core/loading/check_font.h"

#include <QFontDatabase>

namespace ztcp {

namespace {

struct InstalledFamilies
{
    bool yahei;
    bool compatible;
    bool simsun;
    bool song;
};

const InstalledFamilies& installed()
{
    static const InstalledFamilies families = [] {
        const QFontDatabase fonts;
        return InstalledFamilies{fonts.hasFamily(CheckFont::kYaheiFamily),
                                 fonts.hasFamily(CheckFont::kCompatibleFamily), fonts.hasFamily("simsun"),
                                 fonts.hasFamily("宋体")};
    }();
    return families;
}

} // namespace

void CheckFont::check()
{
    installed();
}

bool CheckFont::isYaheiIntalled()
{
    return installed().yahei;
}

bool CheckFont::isCompatibleFontInstalled()
{
    return installed().compatible;
}

bool CheckFont::isSimsunIntalled()
{
    return installed().simsun;
}

bool CheckFont::isSongIntalled()
{
    return installed().song;
}

} // namespace ztcp
