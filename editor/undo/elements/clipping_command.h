#pragma once

#include "editor/undo/elements/element_undo_command.h"
#include "editor/undo/kept_resources.h"
#include "model/properties/property_picture.h"

#include <QString>

namespace undo_cmds {

/// The end of clipping a picture: its resources, frame, rotation and shadow. The builder sets the result with
/// setInfo() before the push, which applies it.
class ClippingCommand : public ElementUndoCommand
{
public:
    /// The frame is in page pixels, the rotation in degrees.
    struct ClipInfo
    {
        QString resourceId;       ///< The clipped picture.
        QString originResourceId; ///< The uncropped picture.
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        double rotation = 0;
        ztc::PictureShadowType shadow = ztc::PictureShadowType::None;
    };

    explicit ClippingCommand(Element& element, QUndoCommand* parent = nullptr);

    const ClipInfo& oldInfo() const { return m_old; }
    void setInfo(ClipInfo info);
    /// Applies a clipping to the picture; false when the picture is gone.
    bool update(ClipInfo info);

    void undo() override;
    void redo() override;

private:
    void keep(const ClipInfo& info);

    ClipInfo m_old;
    ClipInfo m_new;
    KeptResources m_resources;
};

} // namespace undo_cmds
