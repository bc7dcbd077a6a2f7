#pragma once

#include "editor/undo/elements/element_undo_command.h"
#include "editor/undo/kept_resources.h"

#include <QString>

#include <cstdint>
#include <string>

namespace undo_cmds {

/// Plays another file in an audio or a video element. The push takes the file into the store; later redos give the
/// element the same resource again. The step carries what the element stores of its file, the length as the file
/// reads (unknown, -1, when it does not) and for a video its cover, which a new file has none of until a save.
class ReplaceElementMediaCommand : public ElementUndoCommand
{
public:
    /// After a redo, the file in the store.
    QString newFile() const { return m_newFile; }

    void undo() override;
    void redo() override;

protected:
    /// `type` is the kind of element that the command acts on.
    ReplaceElementMediaCommand(const char* type, Element& element, const QString& file, QUndoCommand* parent);

    /// Tells the views of the new resource, which the element plays from `file`.
    virtual void announce(Element& element, const QString& file);

private:
    Element* target() const;

    /// What the element stores of the file that it plays.
    struct FileFacts
    {
        std::int64_t durationMs = -1;
        std::string cover;
    };
    static FileFacts factsOf(const ztc::Element& model);
    static void setFacts(ztc::Element& model, const FileFacts& facts);

    const char* m_type;
    FileFacts m_oldFacts;
    FileFacts m_newFacts;
    QString m_oldFile;
    QString m_newFile;
    RecordedFlag m_elementFlag;
    QString m_oldId;
    QString m_newId; // Empty until a redo took the file.
    KeptResources m_resources;
};

class ReplaceAudioResourceCommand : public ReplaceElementMediaCommand
{
public:
    ReplaceAudioResourceCommand(Element& element, const QString& file, QUndoCommand* parent = nullptr);
};

/// The element keeps its width and takes the proportions of the video.
class ReplaceVideoResourceCommand : public ReplaceElementMediaCommand
{
public:
    ReplaceVideoResourceCommand(Element& element, const QString& file, QUndoCommand* parent = nullptr);

    /// Gives the element the proportions of the video in `file`. A file that has no picture, or cannot be opened,
    /// leaves size and ratio as they are; the element hears of its new resource in every case.
    static void updateRect(Element& element, const QString& file);

protected:
    void announce(Element& element, const QString& file) override;
};

} // namespace undo_cmds
