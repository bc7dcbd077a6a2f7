#include "player/core/loading/courseware_fonts.h"

#include "base/text_util.h"
#include "model/elements/element_text.h"
#include "player/core/loading/check_font.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/page_manager.h"
#include "player/core/runtime/resource.h"
#include "player/core/runtime/resource_manager.h"

#include <QFontDatabase>

namespace ztcp {

namespace {

QByteArray familyRule(const char* family)
{
    return QByteArray("font-family:'") + family + '\'';
}

void replaceRule(ztc::ElementText& text, const QByteArray& from, const QByteArray& to)
{
    if (text.GetContent().find(from.constData()) != std::string::npos)
        text.SetContent(QByteArray::fromStdString(text.GetContent()).replace(from, to).toStdString());
}

} // namespace

void CoursewareFonts::installFonts(const Courseware& courseware)
{
    for (const ztc::Resource* resource : courseware.resourceManager()->value().GetAll()) {
        if (resource->type != kResourceType)
            continue;
        const QString path = courseware.resourceAbsoluteFilePath(Resource(resource).id());
        if (const int id = path.isEmpty() ? -1 : ztcb::text_util::addApplicationFont(path); id != -1)
            m_fontIds.append(id);
    }
}

void CoursewareFonts::uninstallFonts()
{
    for (const int id : qAsConst(m_fontIds))
        QFontDatabase::removeApplicationFont(id);
    m_fontIds.clear();
}

void CoursewareFonts::mapFontFamilies(Courseware& courseware)
{
    if (CheckFont::isYaheiIntalled())
        return;

    const QByteArray from = familyRule(CheckFont::kYaheiFamily);
    const QByteArray to =
        familyRule(CheckFont::isCompatibleFontInstalled() ? CheckFont::kCompatibleFamily : CheckFont::kFallbackFamily);
    for (const Page* page : courseware.pages()) {
        for (const Layer* layer : page->layers()) {
            for (const Element* element : layer->elements()) {
                if (auto* text = element->value()->As<ztc::ElementText>())
                    replaceRule(*text, from, to);
            }
        }
    }
}

} // namespace ztcp
