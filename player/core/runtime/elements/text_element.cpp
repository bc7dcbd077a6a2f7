/*
 * Keeps the current text, current HTML and recorded HTML of a rich text as optional overrides of
 * the designed HTML. Reading an unset one falls back to the designed HTML, which is formatted once
 * and cached. The three setters with a trigger share assignText, which announces only real
 * changes.
 */
#include "player/core/runtime/elements/text_element.h"

#include "base/text_util.h"
#include "model/elements/element_text.h"

namespace ztcp {

QString TextElement::formatHtml(QString html)
{
    using namespace ztcb::text_util;
    // The pair must go first: removing single line feeds before it would leave its carriage return
    // behind.
    if (html.contains(QLatin1String("<div")))
        html.remove(QLatin1String("\n\r")).remove('\n');
    displaceVerticalAlign(html, QStringLiteral("sub"), false);
    displaceVerticalAlign(html, QStringLiteral("super"), false);
    displacePlayerLineHeight(html);
    return displaceMacLineHeight(html, true, false);
}

void TextElement::setCurrentText(const QString& text, void* trigger)
{
    assignText(m_currentText, text, ElementChange::TextChange, trigger);
}

void TextElement::setTextAssignment(const QString& text, void* trigger)
{
    // Writes the same member as setCurrentText, so a text already set by either is not announced
    // again.
    assignText(m_currentText, text, ElementChange::TextAssignmentChange, trigger);
}

void TextElement::setCurrentHtml(const QString& html, void* trigger)
{
    assignText(m_currentHtml, html, ElementChange::TextChange, trigger);
}

void TextElement::discard()
{
    Element::discard();
    // Compared before the overrides are cleared, as afterwards nothing would differ. A change of
    // the current text alone is reset without a notification.
    const bool htmlChanged = m_currentHtml && *m_currentHtml != designedHtml();
    m_currentText = m_currentHtml = m_recordedHtml = std::nullopt;
    m_fillEffectIds.clear();
    m_assignmentHtml = QLatin1String("");
    if (htmlChanged)
        notify(ElementChange::TextChange, nullptr);
}

const QString& TextElement::designedHtml() const
{
    // The model's content is read only once, so later changes to it do not show here.
    if (!m_designedHtml)
        m_designedHtml = formatHtml(QString::fromStdString(value()->As<ztc::ElementText>()->GetContent()));
    return *m_designedHtml;
}

void TextElement::assignText(Text& member, const QString& text, ElementChange change, void* trigger)
{
    // Setting the designed text on an untouched member ends here and leaves it empty.
    if (orDesigned(member) == text)
        return;
    member = text;
    notify(change, trigger);
}

} // namespace ztcp
