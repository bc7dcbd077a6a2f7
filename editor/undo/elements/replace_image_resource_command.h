#pragma once

#include "editor/undo/elements/element_undo_command.h"
#include "editor/undo/kept_resources.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace undo_cmds {

/// Shows another picture file in a picture element. The push takes the file into the store and sizes the element:
/// with `adjust` the picture fits into the element's frame, centred in it; otherwise the element takes the picture's
/// size, shrunk to fit the courseware.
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

    QString m_file;
    bool m_adjust;
    QString m_oldOriginFile;
    QString m_oldPictureFile;
    QPoint m_oldPos;
    QSize m_oldSize;
    QString m_oldOriginId;
    QString m_oldPictureId;
    KeptResources m_resources;
};

} // namespace undo_cmds
