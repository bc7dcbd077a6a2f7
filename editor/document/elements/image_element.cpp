/*
 * Gives the editor access to a picture's clip state, its resource ids and the size of its uncut
 * file. The values are read from the picture model at each call, and nothing is cached here. The
 * accessors go through picture(), which is null when there is no model or it is of another kind;
 * getters then return a neutral value and setters do nothing.
 */
#include "editor/document/elements/image_element.h"

#include "editor/document/courseware/courseware.h"
#include "model/elements/element_pic.h"

#include <QImageReader>

ImageElement::ImageElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, true, true, true, true, false)
{}

ztc::ElementPic* ImageElement::picture()
{
    return model() ? model()->As<ztc::ElementPic>() : nullptr;
}

const ztc::ElementPic* ImageElement::picture() const
{
    return model() ? model()->As<ztc::ElementPic>() : nullptr;
}

bool ImageElement::isClipping() const
{
    const ztc::ElementPic* pic = picture();
    return pic && pic->IsClipping();
}

void ImageElement::setClipping(bool clipping)
{
    if (ztc::ElementPic* pic = picture())
        pic->SetClipping(clipping);
}

bool ImageElement::isClipped() const
{
    const ztc::ElementPic* pic = picture();
    return pic && pic->IsClipped();
}

int ImageElement::clippingShape() const
{
    const ztc::ElementPic* pic = picture();
    return pic ? static_cast<int>(pic->GetClippingShape()) : 0;
}

void ImageElement::setClipShape(int shape, void* sender)
{
    ztc::ElementPic* pic = picture();
    // Setting the shape it already has reports nothing.
    if (!pic || static_cast<int>(pic->GetClippingShape()) == shape)
        return;
    pic->SetClippingShape(static_cast<ztc::ClipShape>(shape));
    // The shape lives only while the clip frame is open and no file stores it: the crop that the frame ends in is the
    // edit, and its step marks the picture.
    reportUnmodified(element_change::ClipShape, ztc::PropertyType::Layout, sender);
}

// Points into the model, so changes made through it reach the picture directly, without a report,
// and it must not outlive the picture.
ztc::ClipInfo* ImageElement::clipInfo()
{
    ztc::ElementPic* pic = picture();
    return pic ? &pic->GetClipInfo() : nullptr;
}

const ztc::ClipInfo* ImageElement::clipInfo() const
{
    const ztc::ElementPic* pic = picture();
    return pic ? &pic->GetClipInfo() : nullptr;
}

QString ImageElement::originResId() const
{
    const ztc::ElementPic* pic = picture();
    return pic ? QString::fromStdString(pic->GetOriginResId()) : QString();
}

QSize ImageElement::pictureSize() const
{
    const ztc::ElementPic* pic = picture();
    // Without a courseware the resource id cannot be turned into a file, so the size is empty.
    if (!pic || !courseware())
        return {};
    const std::string& id = pic->GetOriginResId().empty() ? pic->GetResId() : pic->GetOriginResId();
    QImageReader reader(courseware()->resourceLocalFileName(QString::fromStdString(id)));
    // Opens the file at each call, so callers that need the size repeatedly should keep it.
    return reader.canRead() ? reader.size() : QSize();
}
