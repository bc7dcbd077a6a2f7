/*
 * Turns an undo step into the wording shown for it: either a fixed source string, or an element
 * change kind that a switch groups under a shared string, both looked up with Qt's translation in
 * one context.
 */
#include "editor/undo/step_names.h"

#include "editor/document/elements/element_change.h"

#include <QCoreApplication>

namespace undo_cmds {

QString stepName(const char* source)
{
    // translate() returns the source text itself when no installed translation has it, so a step
    // still has a readable name without a translator.
    return QCoreApplication::translate("UndoSteps", source);
}

QString propertyStepName(int changeKind)
{
    using namespace element_change;
    // Kinds that amount to one kind of edit share a case group, so X, Y and Pos all read "Move"; a
    // kind missing here still gets a name from the default.
    switch (changeKind) {
    case X:
    case Y:
    case Pos:
        return stepName("Move");
    case Width:
    case Height:
    case Size:
    case Rect:
        return stepName("Resize");
    case Rotation:
        return stepName("Rotate");
    case Opacity:
        return stepName("Opacity");
    case Locked:
        return stepName("Lock");
    case Name:
        return stepName("Rename");
    case HorizontalFlip:
    case VerticalFlip:
        return stepName("Flip");
    case ClipShape:
        return stepName("Crop");
    case TextFontColor:
    case TextFontFamily:
    case TextFontSize:
    case TextLineHeight:
    case TextBold:
    case TextItalic:
    case TextUnderline:
    case TextStrikeOut:
    case TextAlignment:
        return stepName("Text Format");
    case OralSettings:
        return stepName("Oral Settings");
    default:
        return stepName("Format");
    }
}

} // namespace undo_cmds
