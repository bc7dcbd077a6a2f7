#pragma once

#include "editor/document/elements/element.h"

namespace ztc {
class ElementSummaryControl;
}

/// The summary of a courseware's exercises. Its children are copies of the content of its finished group, which the
/// canvas shows; the model's two groups are what is stored and played.
class SummaryControlElement : public Element
{
public:
    /// The model ids of the two groups.
    static constexpr Id kFinishedGroupId = 1;
    static constexpr Id kUnfinishedGroupId = 2;

    /// The copies stand for the accuracy display and the buttons under it, which move up by its height while the
    /// accuracy is hidden, as in the player.
    static constexpr int kAccuracyHeight = 60;
    static bool isAccuracyPart(const QString& childName);
    static bool isUnderAccuracy(const QString& childName);

    /// Copies the finished group's content, laid out for the accuracy flag as stored.
    SummaryControlElement(ztc::Element* model, Layer* layer, Element* parent);

    /// Readies the texts and go-to-page actions of both groups; the element's own triggers and children are not
    /// written.
    void beginToSave() override;

protected:
    void carryChange(int kind, int propertyType) override;

private:
    /// Writes the accuracy flag into both stored groups, as the visibility of their accuracy texts.
    void showAccuracyInGroups();
    /// Points the go-to-page action that starts the first trigger of a child at the first page of this story.
    void pointRestudyAtTheStory(const ztc::ElementSummaryControl& summary) const;
};
