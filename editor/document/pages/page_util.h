#pragma once

#include "editor/document/id.h"
#include "model/variables/operand.h"

#include <QHash>
#include <QSet>
#include <QString>

class Courseware;
class Page;

namespace ztc {
class Page;
class TriggerList;
struct DragDropExercise;
} // namespace ztc

/// What trigger editors, the page list and the clipboard ask about pages. An id of 0 answers "none".
namespace page_util {

// Pages in stories

/// "<story>.<page> <title>", or the name of a relative target. Empty for a page in no story.
QString fullPageTitle(const Courseware* courseware, Id pageId);
/// The first story that shows the page.
Id storyIdByPage(const Courseware* courseware, Id pageId);
Id storyFirstPage(const Courseware* courseware, Id storyId);

// These go by the current story. A page outside it, such as a panel's, may lead to either side but has no neighbours.
bool canGotoPrevPage(const Page& page);
bool canGotoNextPage(const Page& page);
Id prevPageId(const Page& page);
Id nextPageId(const Page& page);

// Copying and pasting

QString toXml(const Page& page);
/// Adds the variables that the triggers of the page, its layers and its elements use.
void relatedVariables(const Page& page, QSet<int>& ids);
void mapNewVariableId(ztc::Page& page, const QHash<int, int>& ids, const QHash<QString, QString>& names);
/// Points the dynamic panels in a fragment at other pages.
void mapNewPageId(QString& xml, const QHash<int, int>& pageIds);

// What an id names on a page

bool isLayerId(const ztc::Page& page, Id id);
bool isExercise(const ztc::Page& page, Id id);
bool isElementId(const ztc::Page& page, Id id);

// Operands that were stored under an older numbering of their types

/// The type that fits what the operand names on the page.
ztc::OperandType deduceOperandTargetType(const ztc::Page& page, const ztc::Operand& operand);
/// Applies that to the guards and assignments of the triggers.
void repairTriggerOperands(const ztc::Page& page, const ztc::TriggerList& triggers);
/// Makes the guards of the exercise's feedback ask about the exercise and its questions. `page` may be null.
void repairExerciseOperands(const ztc::Page* page, ztc::DragDropExercise& exercise);
/// Does so for every exercise of the page that has triggers.
void repairOperands(ztc::Page& page);

} // namespace page_util
