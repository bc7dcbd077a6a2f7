#pragma once

#include "editor/document/elements/element.h"

namespace ztc {
class ElementPic;
struct ClipInfo;
} // namespace ztc

/// A picture, which can be clipped to a shape.
class ImageElement : public Element
{
public:
    ImageElement(ztc::Element* model, Layer* layer, Element* parent);

    /// Whether the clipping tool is open on it.
    bool isClipping() const;
    void setClipping(bool clipping);
    bool isClipped() const;
    /// A ztc::ClipShape: the shape of the open clip frame, none when it is closed. Not stored, so setting it is no
    /// edit.
    int clippingShape() const;
    void setClipShape(int shape, void* sender = nullptr);
    ztc::ClipInfo* clipInfo();
    const ztc::ClipInfo* clipInfo() const;
    /// The uncut picture.
    QString originResId() const;
    /// The size of the uncut picture, or of the shown one where older content names no uncut one, as its file's header
    /// gives it: nothing is decoded. Empty when the file cannot be read.
    QSize pictureSize() const;

private:
    ztc::ElementPic* picture();
    const ztc::ElementPic* picture() const;
};
