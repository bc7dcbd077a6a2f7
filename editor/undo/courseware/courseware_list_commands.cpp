/*
 * Undo commands for the knowledge points and the text styles of a courseware. Adding and removing
 * share a base that copies the whole list when the command is made, before its first redo, and
 * undo brings the list back to that copy. Changing a style instead swaps a single entry. Redo
 * marks the courseware as modified, and undo ends with restoreCoursewareModified. A command whose
 * courseware is gone does nothing.
 */
#include "editor/undo/courseware/courseware_list_commands.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/style_library.h"
#include "editor/undo/step_names.h"

#include <algorithm>

namespace undo_cmds {

namespace {

// Copies the points by value, so the result does not change with the manager.
std::vector<ztc::KnowledgePoint> pointsOf(const KnowledgePointManager& manager)
{
    std::vector<ztc::KnowledgePoint> points;
    for (int index = 0; index < manager.count(); ++index)
        points.push_back(*manager.at(index));
    return points;
}

/// A page holds one point at a time, which names it: a rename, which is no step, keeps it the same point.
bool contains(const std::vector<ztc::KnowledgePoint>& points, const ztc::KnowledgePoint& point)
{
    // The name is not compared. A point renamed since the copy was taken therefore counts as
    // present, and undo leaves it with its new name.
    return std::any_of(points.begin(), points.end(), [&point](const ztc::KnowledgePoint& other) {
        return other.pageId == point.pageId && other.time == point.time;
    });
}

std::vector<ztc::TextStyle> stylesOf(const StyleLibrary& library)
{
    std::vector<ztc::TextStyle> styles;
    for (int index = 0; index < library.count(); ++index)
        styles.push_back(*library.at(index));
    return styles;
}

} // namespace

KnowledgePointsCommand::KnowledgePointsCommand(Courseware& courseware, QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, parent)
    , m_before(pointsOf(*courseware.knowledgePointManager()))
{}

void KnowledgePointsCommand::undo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    // Point by point, so that the lists keep their rows.
    KnowledgePointManager& manager = *document->knowledgePointManager();
    // Runs from the end, so that a removal does not shift the rows still to be checked.
    for (int index = manager.count() - 1; index >= 0; --index) {
        if (!contains(m_before, *manager.at(index)))
            manager.removeAt(index);
    }
    // What is left keeps the recorded order, so each missing point goes back at its recorded place.
    const std::vector<ztc::KnowledgePoint> kept = pointsOf(manager);
    // Ascending order matters, as each insert counts on the places before it being filled. With A,
    // B, C recorded and only B left, A goes in at 0, B is passed over at 1, and C goes in at 2.
    for (int index = 0; index < static_cast<int>(m_before.size()); ++index) {
        if (!contains(kept, m_before[index]))
            manager.insertAt(index, m_before[index]);
    }
    restoreCoursewareModified(*document);
}

InsertKnowledgePointCommand::InsertKnowledgePointCommand(Courseware& courseware, Id pageId, const QString& name,
                                                         qint64 time, QUndoCommand* parent)
    : KnowledgePointsCommand(courseware, parent)
    , m_pageId(pageId)
    , m_name(name)
    , m_time(time)
{
    setText(stepName("Add Knowledge Point"));
}

void InsertKnowledgePointCommand::redo()
{
    if (Courseware* document = courseware()) {
        // The manager is given no index, so the command does not know the row; undo finds the
        // point by its page and time.
        document->knowledgePointManager()->insert(m_pageId, m_name, m_time);
        document->setModified(true);
    }
}

RemoveKnowledgePointsCommand::RemoveKnowledgePointsCommand(Courseware& courseware,
                                                           std::vector<ztc::KnowledgePoint> points,
                                                           QUndoCommand* parent)
    : KnowledgePointsCommand(courseware, parent)
    , m_points(std::move(points))
{
    setText(stepName("Delete Knowledge Points"));
}

void RemoveKnowledgePointsCommand::redo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    KnowledgePointManager& manager = *document->knowledgePointManager();
    // Each index is looked up afresh because a removal shifts the rows after it: from A, B, C,
    // once A is gone, C is at 1 and no longer at 2.
    for (const ztc::KnowledgePoint& point : m_points)
        manager.removeAt(manager.model()->IndexOf(point.pageId, point.time));
    document->setModified(true);
}

TextStylesCommand::TextStylesCommand(Courseware& courseware, QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, parent)
    , m_before(stylesOf(*courseware.styleLibrary()))
{}

void TextStylesCommand::undo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    // The library can only append, so every style is taken out and the recorded ones come back in their order.
    StyleLibrary& library = *document->styleLibrary();
    // Emptying from the end keeps the lower indexes valid.
    for (int index = library.count() - 1; index >= 0; --index)
        library.removeAt(index);
    // Appending only the missing style would misplace it: with B removed from A, B, C, the result
    // would be A, C, B.
    for (const ztc::TextStyle& style : m_before)
        library.addTextStyle(style);
    restoreCoursewareModified(*document);
}

AddTextStyleCommand::AddTextStyleCommand(Courseware& courseware, const ztc::TextStyle& style, QUndoCommand* parent)
    : TextStylesCommand(courseware, parent)
    , m_style(style)
{
    setText(stepName("Add Text Style"));
}

void AddTextStyleCommand::redo()
{
    if (Courseware* document = courseware()) {
        document->styleLibrary()->addTextStyle(m_style);
        document->setModified(true);
    }
}

ChangeTextStyleCommand::ChangeTextStyleCommand(Courseware& courseware, int index, const ztc::TextStyle& style,
                                               const char* name, QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, parent)
    , m_index(index)
    , m_after(style)
{
    setText(stepName(name));
    // Copied before the first redo overwrites it, as undo has no other source for the old style.
    if (const ztc::TextStyle* stored = courseware.styleLibrary()->at(index))
        m_before = *stored;
}

void ChangeTextStyleCommand::undo()
{
    if (Courseware* document = courseware()) {
        // Replacing in place moves no other style, so `m_index` still fits the next redo.
        document->styleLibrary()->replaceAt(m_index, m_before);
        restoreCoursewareModified(*document);
    }
}

void ChangeTextStyleCommand::redo()
{
    if (Courseware* document = courseware()) {
        document->styleLibrary()->replaceAt(m_index, m_after);
        document->setModified(true);
    }
}

RemoveTextStyleCommand::RemoveTextStyleCommand(Courseware& courseware, int index, QUndoCommand* parent)
    : TextStylesCommand(courseware, parent)
    , m_index(index)
{
    setText(stepName("Delete Text Style"));
}

void RemoveTextStyleCommand::redo()
{
    if (Courseware* document = courseware()) {
        // The index fits each later redo too, since undo rebuilds the library in its recorded
        // order.
        document->styleLibrary()->removeAt(m_index);
        document->setModified(true);
    }
}

} // namespace undo_cmds
