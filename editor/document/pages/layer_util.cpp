#include "editor/document/pages/layer_util.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/layer.h"
#include "model/page.h"
#include "parser/fragments.h"

#include <QStringList>

namespace {

const QStringList& palette()
{
    static const QStringList colors =
        QStringLiteral("#999999,#ECE050,#ED5799,#5FC2AC,#F3AD3A,#FF7C8C,#AD71E1,#C08047,#4A8A00,#E7E2A1,#C77796,"
                       "#7BB9CA,#FFBD82,#38918A,#C46A5A,#42658F,#94A33B,#DAC36B,#B6DEE3,#C89BBE")
            .split(QLatin1Char(','));
    return colors;
}

} // namespace

namespace layer_util {

QString toXml(const Layer& layer, bool cut)
{
    const Page* page = layer.page();
    return QString::fromStdString(
        ztcparser::util::ConvertLayerToXml(toLatin1(page->courseware()->id()), page->id(), *layer.model(), cut));
}

bool initFormXml(ztc::Layer& layer, const QString& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                 int width, int height)
{
    return ztcparser::util::InitLayerFromXml(layer, xml.toStdString(), factories, pages, width, height);
}

QString getNewColor(const Page* page)
{
    QSet<QString> used;
    for (const ztc::Layer* layer : page->model()->GetLayers())
        used.insert(QString::fromStdString(layer->GetColor()));
    for (const QString& color : palette()) {
        if (!used.contains(color))
            return color;
    }
    return palette().front();
}

void enumElements(const ztc::Layer& layer, QSet<ztc::Element*>& out,
                  const std::function<bool(const ztc::Element&)>& filter)
{
    const auto accept = [&](ztc::Element* element) {
        if (!filter || filter(*element))
            out.insert(element);
    };
    for (ztc::Element* element : layer.GetElements()) {
        accept(element);
        for (ztc::Element* child : element->GetChildren())
            accept(child);
    }
}

} // namespace layer_util
