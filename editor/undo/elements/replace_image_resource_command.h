#pragma once

#include "editor/undo/elements/element_undo_command.h"
#include "editor/undo/kept_resources.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace undo_cmds {

/// Shows another picture file in a picture element. The push takes the file into the store and sizes the element:
/// with `adjust` the picture fits into the element's frame, centred in it; otherwise the element takes the picture's
/// size, shrunk to fit the courseware. Later redos give the element the same resource and frame again.
class ReplaceImageResourceCommand : public ElementUndoCommand
{
public:
    ReplaceImageResourceCommand(Element& element, const QString& file, bool adjust, QUndoCommand* parent = nullptr);

    /// After a redo, the file in the store.
    QString file() const { return m_file; }

    void undo() override;
    void redo() override;

private:
    Element* target() const;
    /// Takes the file and sizes the element from the picture; false when the file is no picture.
    bool replace(Element& element);
    void setResource(Element& element, const QString& originId, const QString& id) const;

    QString m_file;
    bool m_adjust;
    QString m_oldOriginFile;
    QString m_oldPictureFile;
    QPoint m_oldPos;
    QSize m_oldSize;
    QString m_oldOriginId;
    QString m_oldPictureId;
    QString m_newId; // Empty until a redo took the file.
    QRect m_newRect;
    KeptResources m_resources;
};

} // namespace undo_cmds
