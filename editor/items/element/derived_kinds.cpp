#include "editor/items/element/derived_kinds.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/elements/element_video.h"
#include "model/resource.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace derived_kinds {

namespace {

constexpr int kGreatlyLarger = 50;
// What the canvas renders of a shadowed picture beyond its box, on every side, and the player's page reserves for it.
constexpr int kShadowRoom = 20;

/// The local file of a resource that the courseware records, or nothing.
QString recordedFile(const Element& element, const std::string& id)
{
    const Courseware* courseware = element.courseware();
    const Page* page = element.page();
    if (id.empty() || !courseware || !page)
        return {};
    const QString resourceId = QString::fromStdString(id);
    const ztc::Resource* resource = courseware->resourceManager()->resourceById(resourceId);
    if (!resource || resource->extension.empty())
        return {};
    return page->resourceLocalFileName(resourceId, QString::fromStdString(resource->extension));
}

bool isFileHere(const Element& element, const std::string& id)
{
    const QString file = recordedFile(element, id);
    return !file.isEmpty() && QFileInfo::exists(file);
}

/// The size of a recorded picture as its file's header gives it; empty when it cannot be read.
QSize pictureSize(const Element& element, const std::string& id)
{
    const QString file = recordedFile(element, id);
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    return reader.canRead() ? reader.size() : QSize();
}

/// Calls `visit` with the element, its members at any depth and the elements of its states, with theirs.
template <class Visit>
bool anyOf(const Element& element, const Visit& visit)
{
    if (visit(element))
        return true;
    for (const Element* child : element.children()) {
        if (anyOf(*child, visit))
            return true;
    }
    const QList<const Element*> members = element.allStatesElements();
    return std::any_of(members.begin(), members.end(), [&](const Element* member) { return anyOf(*member, visit); });
}

bool lacksAny(const Element& element)
{
    const std::vector<Kind>& kinds = all();
    return std::any_of(kinds.begin(), kinds.end(), [&](const Kind& kind) { return kind.lacks(element); });
}

} // namespace

const std::vector<Kind>& all()
{
    static const std::vector<Kind> kinds{
        {"rendered picture", &lacksRendering}, {"shape or line picture", &lacksDrawing},
        {"table picture", &lacksTablePicture}, {"media length", &lacksLength},
        {"video cover", &lacksCover},          {"letters of each line", &lacksLineLetters},
    };
    return kinds;
}

QStringList lackedBy(const Element& element)
{
    QStringList names;
    for (const Kind& kind : all()) {
        if (kind.lacks(element))
            names << QString::fromLatin1(kind.name);
    }
    return names;
}

bool pageLacksAny(const Page& page)
{
    for (const Layer* layer : page.layers()) {
        for (const Element* element : layer->elementManager()->elements()) {
            if (anyOf(*element, &lacksAny))
                return true;
        }
    }
    return false;
}

bool needsRendering(const Element& picture)
{
    const auto* model = picture.model()->As<ztc::ElementPic>();
    if (!model || element_util::containsGif(picture))
        return false;
    return model->GetShadow() != ztc::PictureShadowType::None || picture.isHorizontalFlip() || picture.isVerticalFlip()
           || (!model->IsEnlargeable() && isGreatlyZoomedOut(picture));
}

bool isGreatlyZoomedOut(const Element& picture)
{
    const auto* image = dynamic_cast<const ImageElement*>(&picture);
    const QSize size = image ? image->pictureSize() : QSize();
    if (size.isEmpty())
        return false;
    return size.width() - picture.width() > kGreatlyLarger || size.height() - picture.height() > kGreatlyLarger;
}

QSize shapePictureSize(const Element& shape)
{
    const auto* model = shape.model()->As<ztc::ElementShape>();
    const int outline = model ? std::max(0, model->GetThickness()) : 0;
    return QSize(std::max(1, shape.width() + 2 * outline), std::max(1, shape.height() + 2 * outline));
}

QSize renderingSize(const Element& picture)
{
    const auto* model = picture.model()->As<ztc::ElementPic>();
    const int room = model && model->GetShadow() != ztc::PictureShadowType::None ? 2 * kShadowRoom : 0;
    return QSize(picture.width() + room, picture.height() + room);
}

bool lacksRendering(const Element& picture)
{
    const auto* model = picture.model()->As<ztc::ElementPic>();
    if (!model)
        return false;
    const std::string& origin = model->GetOriginResId();
    const bool rendered = !origin.empty() && model->GetResId() != origin;
    if (rendered)
        return !needsRendering(picture) || pictureSize(picture, model->GetResId()) != renderingSize(picture);
    // The plain picture shows neither a shadow nor a flip, and the player grows the box of a shadowed one for its
    // room. A picture shrunk far is shown alike from its file, only heavier.
    const bool lookOfItsOwn = !element_util::containsGif(picture)
                              && (model->GetShadow() != ztc::PictureShadowType::None || picture.isHorizontalFlip()
                                  || picture.isVerticalFlip());
    // An empty origin is the shown picture itself, as older content stores it.
    return lookOfItsOwn && !pictureSize(picture, origin.empty() ? model->GetResId() : origin).isEmpty();
}

bool lacksDrawing(const Element& drawn)
{
    const auto* model = drawn.model()->As<ztc::ElementPaintBase>();
    if (!model)
        return false;
    // A shape's picture reaches as far as its outline on every side, and the player shows it at its own size; a line's
    // reaches as far as its item's pen, which only the item knows.
    if (drawn.model()->As<ztc::ElementShape>())
        return pictureSize(drawn, model->GetResId()) != shapePictureSize(drawn);
    return !isFileHere(drawn, model->GetResId());
}

bool lacksTablePicture(const Element& table)
{
    const auto* model = table.model()->As<ztc::ElementTable>();
    return model && !isFileHere(table, model->GetResId());
}

bool lacksLength(const Element& medium)
{
    if (const auto* audio = medium.model()->As<ztc::ElementAudio>())
        return audio->GetDuration() <= 0 && isFileHere(medium, audio->GetResId());
    if (const auto* video = medium.model()->As<ztc::ElementVideo>())
        return video->GetDuration() <= 0 && isFileHere(medium, video->GetResId());
    return false;
}

bool lacksCover(const Element& video)
{
    const auto* model = video.model()->As<ztc::ElementVideo>();
    return model && !isFileHere(video, model->GetSnapshot()) && isFileHere(video, model->GetResId());
}

bool lacksLineLetters(const Element& text)
{
    const auto* model = text.model()->As<ztc::ElementText>();
    return model && model->GetLineLetters().empty();
}

} // namespace derived_kinds
