#pragma once

#include "player/core/runtime/element.h"

#include <QList>

#include <optional>

namespace ztcp {

/// A box of rich text. Its HTML is formatted when it is first asked for, since most texts of a courseware are not on
/// the page that shows.
class TextElement : public Element
{
public:
    using Element::Element;

    /// Turns stored HTML into what the player's text items show.
    static QString formatHtml(QString html);

    const QString& designedHtml() const;

    /// What scripts read and assign; at first the designed HTML.
    const QString& currentText() const { return orDesigned(m_currentText); }
    void setCurrentText(const QString& text, void* trigger);
    /// The same, but announced as a trigger's assignment.
    void setTextAssignment(const QString& text, void* trigger);

    const QString& currentHtml() const { return orDesigned(m_currentHtml); }
    void setCurrentHtml(const QString& html, void* trigger);
    const QString& recordedHtml() const { return orDesigned(m_recordedHtml); }
    void setRecordedHtml(const QString& html) { m_recordedHtml = html; }
    /// Empty unless a text was assigned.
    const QString& assignmentHtml() const { return m_assignmentHtml; }
    void setAssignmentHtml(const QString& html) { m_assignmentHtml = html; }

    /// The text-fill effects that have run on it.
    const QList<int>& fillEffectIds() const { return m_fillEffectIds; }
    void setFillEffectIds(const QList<int>& ids) { m_fillEffectIds = ids; }

    void discard() override;

private:
    /// Holds nothing while the text is as designed.
    using Text = std::optional<QString>;

    const QString& orDesigned(const Text& text) const { return text ? *text : designedHtml(); }
    void assignText(Text& member, const QString& text, ElementChange change, void* trigger);

    mutable std::optional<QString> m_designedHtml;
    Text m_currentText;
    Text m_currentHtml;
    Text m_recordedHtml;
    QString m_assignmentHtml;
    QList<int> m_fillEffectIds;
};

} // namespace ztcp
