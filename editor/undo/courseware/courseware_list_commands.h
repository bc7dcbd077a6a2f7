#pragma once

#include "editor/document/id.h"
#include "editor/undo/courseware/courseware_undo_command.h"
#include "model/knowledge_point_list.h"
#include "model/libraries/text_style.h"

#include <QString>

#include <vector>

namespace undo_cmds {

/// The edits of the courseware's knowledge points. Each records every point before its first step, and undo gives
/// that list back, each point known by its page and time, so that a rename made since (no step) stays.
class KnowledgePointsCommand : public CoursewareUndoCommand
{
public:
    void undo() override;

protected:
    explicit KnowledgePointsCommand(Courseware& courseware, QUndoCommand* parent = nullptr);

private:
    std::vector<ztc::KnowledgePoint> m_before;
};

/// Adds a knowledge point at a time of a page (milliseconds from the page's start); nothing when the page has one
/// at that very time.
class InsertKnowledgePointCommand : public KnowledgePointsCommand
{
public:
    InsertKnowledgePointCommand(Courseware& courseware, Id pageId, const QString& name, qint64 time,
                                QUndoCommand* parent = nullptr);
    void redo() override;

private:
    Id m_pageId;
    QString m_name;
    qint64 m_time;
};

/// Takes knowledge points away, each named by its page and time.
class RemoveKnowledgePointsCommand : public KnowledgePointsCommand
{
public:
    RemoveKnowledgePointsCommand(Courseware& courseware, std::vector<ztc::KnowledgePoint> points,
                                 QUndoCommand* parent = nullptr);
    void redo() override;

private:
    std::vector<ztc::KnowledgePoint> m_points;
};

/// The edits of the courseware's text style library, which records its styles before the first step; undo gives
/// them back whole.
class TextStylesCommand : public CoursewareUndoCommand
{
public:
    void undo() override;

protected:
    explicit TextStylesCommand(Courseware& courseware, QUndoCommand* parent = nullptr);

private:
    std::vector<ztc::TextStyle> m_before;
};

/// Appends a copy of a text style to the library.
class AddTextStyleCommand : public TextStylesCommand
{
public:
    AddTextStyleCommand(Courseware& courseware, const ztc::TextStyle& style, QUndoCommand* parent = nullptr);
    void redo() override;

private:
    ztc::TextStyle m_style;
};

/// Gives the style at an index other fields, as a rename or a new sample does.
class ChangeTextStyleCommand : public CoursewareUndoCommand
{
public:
    /// `name` is the step's, as stepName() takes it.
    ChangeTextStyleCommand(Courseware& courseware, int index, const ztc::TextStyle& style, const char* name,
                           QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    int m_index;
    ztc::TextStyle m_before;
    ztc::TextStyle m_after;
};

/// Takes the style at an index out of the library.
class RemoveTextStyleCommand : public TextStylesCommand
{
public:
    RemoveTextStyleCommand(Courseware& courseware, int index, QUndoCommand* parent = nullptr);
    void redo() override;

private:
    int m_index;
};

} // namespace undo_cmds
