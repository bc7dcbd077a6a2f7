// The bridge between Qt's text formats and the model's text elements.

#include "editor/document/element_manager/element_util.h"

#include "base/text_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_util.h"
#include "editor/services/util/alignment.h"
#include "model/elements/element_text.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

constexpr int kDefaultPixelSize = 24;
constexpr int kSmallestFontSize = 3;
constexpr char kDefaultFamily[] = "Source Han Sans CN Regular";
constexpr char kEmptyMark[] = "{empty}";
/// A line height in percent as a factor.
constexpr double kPercent = 0.01;

} // namespace

namespace element_util {

QString textElementPlainText(const Element& element)
{
    const auto* text = element.model()->As<ztc::ElementText>();
    if (!element.isType("text") || !text || text->GetContent().empty())
        return {};
    QTextDocument document;
    document.setHtml(QString::fromStdString(text->GetContent()));
    return document.toPlainText();
}

void setTextFormat(ztc::ElementText& text, const QTextCharFormat& format, Qt::Alignment alignment)
{
    const int weight =
        format.hasProperty(QTextFormat::FontWeight) ? format.intProperty(QTextFormat::FontWeight) : QFont::Normal;
    text.SetBold(weight == QFont::Bold);
    text.SetItalic(format.boolProperty(QTextFormat::FontItalic));
    text.SetUnderline(format.fontUnderline());
    text.SetStrikeOut(format.boolProperty(QTextFormat::FontStrikeOut));
    // A format without a colour of its own shows the text in the element's colour, which it keeps; a brush read from
    // it would be black.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        text.SetFontColor(
            format.brushProperty(QTextFormat::ForegroundBrush).color().name(QColor::HexArgb).toStdString());
    text.SetFontFamily(format.stringProperty(QTextFormat::FontFamily).toStdString());
    text.SetTextScript(util::toTyvTextScript(
        static_cast<QTextCharFormat::VerticalAlignment>(format.intProperty(QTextFormat::TextVerticalAlignment))));
    const int pixelSize = format.font().pixelSize();
    text.SetFontSize(pixelSize > 0 ? pixelSize : kDefaultPixelSize);
    text.SetTextHAlign(util::toTyvHAlignment(static_cast<int>(alignment)));
}

QFont elementFont(const ztc::ElementText& text, QFont font)
{
    font.setPixelSize(text.GetFontSize() < kSmallestFontSize ? kDefaultPixelSize : text.GetFontSize());
    font.setFamily(text.GetFontFamily().empty() ? QString::fromLatin1(kDefaultFamily)
                                                : QString::fromStdString(text.GetFontFamily()));
    font.setWeight(text.IsBold() ? QFont::Bold : QFont::Normal);
    font.setStyle(text.IsItalic() ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(text.IsUnderline());
    font.setStrikeOut(text.IsStrikeOut());
    return font;
}

void setDefaultFont(QTextDocument* document, const ztc::ElementText& text)
{
    if (document)
        document->setDefaultFont(elementFont(text, document->defaultFont()));
}

void updateTextPlayerContent(ztc::ElementText& text)
{
    // With the line heights that the canvas shows, whatever the stored HTML says of them, and the letters that it
    // names no font for in the font that the canvas shows them in.
    QString html = text_util::convertToPlayerHtml(ztcb::text_util::withFixedLineHeights(
        QString::fromStdString(text.GetContent()), ztc::PropertyText::UsableLineHeight(text.GetLineHeight()) * kPercent,
        ztcb::text_util::unnamedLettersFont(text)));
    html.remove(QStringLiteral("\n\r"));
    html.remove(QLatin1Char('\n'));
    html.remove(QChar(0x000B));
    html.replace(textPlaceholder(), QString::fromLatin1(kEmptyMark));
    text.SetPlayerContent(html.toStdString());
}

QList<Element*> textsFollowingInBothWays(const QList<Element*>& elements)
{
    QList<Element*> texts;
    for (Element* element : elements) {
        const auto* text = dynamic_cast<const ztc::ElementText*>(element->model());
        if (text && !text->IsTextArea() && text->GetTextAdjust() == ztc::TextAdjust::WidthAndHeight)
            texts.append(element);
    }
    return texts;
}

void keepResizedWidth(const QList<Element*>& texts, void* sender)
{
    for (Element* element : texts) {
        if (auto* text = dynamic_cast<ztc::ElementText*>(element->model())) {
            text->SetTextAdjust(ztc::TextAdjust::Height);
            element->notifyChanged(element_change::TextAdjust, ztc::PropertyType::Text, sender);
        }
    }
}

} // namespace element_util
