#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_picture.h"

#include <string>
#include <utility>

namespace ztc {

enum class ClipShape { None = 0, Rectangle = 1, RoundedRectangle = 2, Ellipse = 3 };

/// How a picture was clipped, kept so that the editor can take the clip up again. Its resource ids do not count as
/// resources of the element.
struct ClipInfo
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int rotation = 0;
    std::string resId;
    int originX = 0;
    int originY = 0;
    int originWidth = 0;
    int originHeight = 0;
    int originRotation = 0;
    std::string originResId;
    ClipShape shape = ClipShape::None;
};

/// A picture with an optional clip.
class ElementPic final : public ElementKind<ElementPic>
{
public:
    static constexpr char kTypeName[] = "image";

    explicit ElementPic(int id = 0);

    const std::string& GetResId() const { return Picture().res; }
    void SetResId(std::string resId) { Picture().res = std::move(resId); }
    /// The uncropped picture.
    const std::string& GetOriginResId() const { return Picture().originRes; }
    void SetOriginResId(std::string resId) { Picture().originRes = std::move(resId); }
    PictureShadowType GetShadow() const { return Picture().shadow; }
    void SetShadow(PictureShadowType shadow) { Picture().shadow = shadow; }
    bool IsEnlargeable() const { return Picture().enlargeable; }
    void SetEnlargeable(bool enlargeable) { Picture().enlargeable = enlargeable; }

    /// Whether the picture shows only its stored clip.
    bool IsClipped() const { return m_clipped; }
    void SetClipped(bool clipped) { m_clipped = clipped; }
    const ClipInfo& GetClipInfo() const { return m_clipInfo; }
    ClipInfo& GetClipInfo() { return m_clipInfo; }
    void SetClipInfo(ClipInfo info) { m_clipInfo = std::move(info); }

    /// Whether a clip edit is open in the editor, and with which shape. Neither is saved.
    bool IsClipping() const { return m_clipping; }
    void SetClipping(bool clipping) { m_clipping = clipping; }
    ClipShape GetClippingShape() const { return m_clippingShape; }
    void SetClippingShape(ClipShape shape) { m_clippingShape = shape; }

    void MapNewResource(const std::string& oldId, const std::string& newId) override;
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    PropertyPicture& Picture() const { return *GetProperty<PropertyPicture>(); }

    bool m_clipped = false;
    bool m_clipping = false;
    ClipShape m_clippingShape = ClipShape::None;
    ClipInfo m_clipInfo;
};

} // namespace ztc
