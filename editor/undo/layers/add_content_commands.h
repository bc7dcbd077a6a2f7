#pragma once

#include "editor/undo/kept_resources.h"
#include "editor/undo/layers/layer_undo_command.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace ztc {
class Element;
}

// The commands that add elements of other content than a type's defaults: tables from a template, converted
// presentations, and the pictures, sounds and videos of files. The first redo fixes the ids, later redos reuse them.
namespace undo_cmds {

/// Adds a table of one of the picker's templates (1 to 4).
class AddTableElementCommand : public LayerUndoCommand
{
public:
    AddTableElementCommand(Layer& layer, int tableTemplate, QUndoCommand* parent = nullptr);

    Id elementId() const { return m_elementId; }

    void redo() override;
    void undo() override;

private:
    int m_template;
    Id m_elementId = 0;
    QPoint m_position; // Where the first redo placed it.
};

/// Adds a widget element that shows a converted presentation. The widget service's first answers for it join the
/// step, so that a redo brings the widget back with its key.
class AddPPTComponentCommand : public LayerUndoCommand
{
public:
    AddPPTComponentCommand(Layer& layer, const QString& id, const QString& offlineFileUrl,
                           const QString& offlineFileMd5, QUndoCommand* parent = nullptr);

    Id elementId() const { return m_elementId; }

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    QString m_componentId;
    QString m_offlineFileUrl;
    QString m_offlineFileMd5;
    Id m_elementId = 0;
    std::string m_widgetKey; // As the service answered it.
};

/// Adds a picture, sound or video element for each file, all at one point; other files are left out.
class AddElementsFromFilesCommand : public LayerUndoCommand
{
public:
    /// Sorts the files by their suffixes. `point` may be Constants::kInvalidElementPos.
    AddElementsFromFilesCommand(Layer& layer, const QStringList& files, const QPoint& point,
                                QUndoCommand* parent = nullptr);
    /// With the element name for each file, which the caller has imported.
    AddElementsFromFilesCommand(Layer& layer, const QHash<QString, QString>& names, const QStringList& pictures,
                                const QStringList& audios, const QStringList& videos, const QPoint& point,
                                QUndoCommand* parent = nullptr);
    ~AddElementsFromFilesCommand() override;

    void redo() override;
    void undo() override;

private:
    QHash<QString, QString> m_names;
    QStringList m_pictures;
    QStringList m_audios;
    QStringList m_videos;
    QPoint m_point;
    std::vector<std::unique_ptr<ztc::Element>> m_added; // Copies of what the first redo made, in order.
    KeptResources m_resources;
};

} // namespace undo_cmds
