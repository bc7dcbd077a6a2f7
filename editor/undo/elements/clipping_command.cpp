/*
 * Swaps a picture between two clip states, each made of two resource ids, a frame, a rotation and
 * a shadow. The constructor reads the old state from the picture and setInfo() supplies the new
 * one; redo() and undo() hand one of them to update(). redo() does not ask whether redo is
 * enabled, so the push applies the new state and setInfo() has to come first. For an element that
 * is no picture nothing is recorded, and update() returns false.
 */
#include "editor/undo/elements/clipping_command.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "editor/undo/elements/resource_replacement.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_pic.h"
#include "model/properties/property_layout.h"

namespace undo_cmds {

namespace {

constexpr int kFullTurn = 360;

// The element must have a layout property, since the result is dereferenced without a check.
ztc::PropertyLayout& layoutOf(const Element& element)
{
    return *static_cast<ztc::PropertyLayout*>(element.model()->GetPropertyByType(ztc::PropertyType::Layout));
}

} // namespace

ClippingCommand::ClippingCommand(Element& element, QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Clipping, element, parent)
{
    setText(stepName("Crop"));
    const auto* picture = element.model()->As<ztc::ElementPic>();
    if (!picture)
        return;
    const ztc::PropertyLayout& layout = layoutOf(element);
    m_old.resourceId = fromLatin1(picture->GetResId());
    m_old.originResourceId = fromLatin1(picture->GetOriginResId());
    m_old.x = layout.x;
    m_old.y = layout.y;
    m_old.width = layout.width;
    m_old.height = layout.height;
    m_old.rotation = layout.rotation;
    m_old.shadow = picture->GetShadow();
    keep(m_old);
}

void ClippingCommand::keep(const ClipInfo& info)
{
    if (const Courseware* document = courseware())
        m_resources.keep(*document, {toLatin1(info.resourceId), toLatin1(info.originResourceId)});
}

void ClippingCommand::setInfo(ClipInfo info)
{
    m_new = std::move(info);
    keep(m_new);
}

bool ClippingCommand::update(ClipInfo info)
{
    const QList<Element*> found = elements();
    if (found.isEmpty())
        return false;
    Element& element = *found.first();
    auto* picture = element.model()->As<ztc::ElementPic>();
    if (!picture)
        return false;
    // Renewed before the picture is pointed at the ids.
    m_resources.renew(*courseware());
    picture->SetOriginResId(toLatin1(info.originResourceId));
    picture->SetResId(toLatin1(info.resourceId));
    ztc::PropertyLayout& layout = layoutOf(element);
    layout.x = ztcb::util::rounding(info.x);
    layout.y = ztcb::util::rounding(info.y);
    layout.width = ztcb::util::rounding(info.width);
    layout.height = ztcb::util::rounding(info.height);
    const int rotation = ztcb::util::rounding(info.rotation);
    // A full turn stays 360, where the remainder would make it 0. Otherwise 450 becomes 90, 720
    // becomes 0 and -90 stays -90.
    layout.rotation = rotation == kFullTurn ? kFullTurn : rotation % kFullTurn;
    // The ratio comes from the unrounded size, 300 by 200 giving 1.5. An empty frame leaves the
    // ratio as it was, which avoids a division by zero.
    if (info.width > 0 && info.height > 0)
        element.setAspectRatio(info.width / info.height);
    picture->SetShadow(info.shadow);
    // Sent once all values are written, so that receivers read the finished state.
    element.notifyChanged(element_change::PictureShadow);
    element.notifyChanged(element_change::ResourceReplaced);
    element.notifyChanged(element_change::Rect);
    return true;
}

void ClippingCommand::redo()
{
    if (page() && update(m_new))
        page()->setModified(true);
}

void ClippingCommand::undo()
{
    if (page() && update(m_old)) {
        restoreModifiedFlags();
        setRedoEnabled(true);
    }
}

} // namespace undo_cmds
