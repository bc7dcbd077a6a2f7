#pragma once

#include "model/elements/element_summary_control.h"
#include "player/core/runtime/element.h"

#include <QStringList>

#include <vector>

namespace ztc {
class ElementText;
}

namespace ztcp {

/// The end of a courseware: the learner's accuracy with praise or a reminder, and a restudy button.
///
/// It builds that content into the two groups of its model element. Only the buttons and their labels, which carry
/// triggers, also become its run-time children.
class SummaryControlElement : public Element
{
public:
    SummaryControlElement(ztc::ElementSummaryControl* value, Element* parent, Layer* layer);

    /// The HTML of every text that the control builds, as the learner reads it, with its widest accuracy. A
    /// courseware's own fonts are to hold their letters too.
    static QStringList texts();

    ztc::ElementSummaryControl* value() const { return static_cast<ztc::ElementSummaryControl*>(Element::value()); }

    /// Lays out the learned or the unlearned group on the page, in the model. The accuracy shows only when all
    /// exercise widgets are done.
    void dispose(bool learned, bool allWidgetsDone);

    /// The text of the unlearned group that asks the learner to study properly; null without that group.
    ztc::ElementText* reminder() const;
    /// The texts of words on a group's accuracy line: the accuracy label and, when learned, the credits. Their
    /// boxes are as wide as the source wording, which the learner may read in other words.
    std::vector<ztc::ElementText*> wordsOfTheAccuracyLine(bool learned) const;
    /// Every text that the control built into the learned or the unlearned group.
    std::vector<ztc::ElementText*> builtTexts(bool learned) const;
};

} // namespace ztcp
