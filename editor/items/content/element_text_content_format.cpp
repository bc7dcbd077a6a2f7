// The formats, the line heights and the size of a text content item.

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_util.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/flag_scope.h"
#include "editor/items/element/element_item.h"
#include "editor/services/util/alignment.h"
#include "editor/widgets/text/text_edit.h"
#include "model/elements/element_text.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace {

constexpr int kDefaultFontSize = 24;
constexpr int kSmallestFontSize = 3;
constexpr int kDocumentMargin = 8;
constexpr int kBold = 75;
constexpr int kNormalWeight = 50;
// Stored documents keep line heights divided by this factor.
constexpr double kLineHeightFactor = 1.33;
constexpr double kEmptyBlockLineHeight = 47.88;
constexpr double kLeastAutoWidth = 20;
constexpr QSizeF kAreaMaximum{9999, 9999};
constexpr double kBoxMaximumWidth = 4096;
const QColor kPastedTextColour(0x29, 0x29, 0x29);
// The colour of a text whose record names none, as the edit's style sheet and the player show it.
const QColor kTextInk(0x33, 0x33, 0x33);
const QString kEditStyle =
    QStringLiteral("QTextEdit,QTextEdit:focus{color:#333333;font-family:\"%1\";selection-background-color:#b9cdf7;"
                   "selection-color:%2;font-size:%3px;background:transparent;}");

QFont::StyleStrategy textStrategy()
{
    return QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias | QFont::NoSubpixelAntialias);
}

} // namespace

QTextCharFormat ElementTextContentItem::savedCharFormat() const
{
    const ztc::ElementText& model = text();
    QTextCharFormat format;
    QFont font;
    font.setPixelSize(model.GetFontSize() < kSmallestFontSize ? kDefaultFontSize : model.GetFontSize());
    const QString family = QString::fromStdString(model.GetFontFamily());
    font.setFamily(family.isEmpty() ? text_util::kDefaultFontFamily : family);
    font.setWeight(model.IsBold() ? kBold : kNormalWeight);
    font.setItalic(model.IsItalic());
    font.setUnderline(model.IsUnderline());
    font.setStrikeOut(model.IsStrikeOut());
    format.setFont(font);
    QColor colour;
    colour.setNamedColor(QString::fromStdString(model.GetFontColor()));
    format.setForeground(colour);
    format.setVerticalAlignment(util::toQtVerticalAlignment(model.GetTextScript()));
    return format;
}

QTextCharFormat ElementTextContentItem::defaultCharFormat() const
{
    QTextCharFormat format;
    QFont font(text_util::kDefaultFontFamily);
    font.setPixelSize(kDefaultFontSize);
    font.setWeight(kNormalWeight);
    format.setFont(font);
    format.setForeground(kPastedTextColour);
    format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    return format;
}

void ElementTextContentItem::saveCurrentCharFormat(const QTextCharFormat& format)
{
    const int stored = m_edit->textCursor().blockFormat().intProperty(QTextFormat::BlockAlignment);
    const Qt::Alignment alignment = stored == 0 ? Qt::AlignLeft : Qt::Alignment(stored);
    element_util::setTextFormat(textToEdit(), format, alignment);
}

void ElementTextContentItem::setEditStyleSheet(const QColor& selectionColor, int size)
{
    if (size <= 0 || !text().GetShapeProperty())
        return;
    m_edit->setStyleSheet(kEditStyle.arg(text_util::kDefaultFontFamily, selectionColor.name()).arg(size));
}

void ElementTextContentItem::setPlaceholderStyle()
{
    m_edit->mergeCurrentCharFormat(savedCharFormat());
    QTextCursor cursor(m_edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(util::toQtHAlignment(text().GetTextHAlign()));
    cursor.mergeBlockFormat(block);
}

void ElementTextContentItem::mergeFormat(const QTextCharFormat& format)
{
    if (isEditing()) {
        m_edit->textCursor().mergeCharFormat(format);
        m_edit->mergeCurrentCharFormat(format);
    } else {
        QTextCursor cursor(m_edit->document());
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(format);
    }
    m_currentFormat = savedCharFormat();
}

void ElementTextContentItem::setColor(const QColor& color)
{
    if (isEditing()) {
        m_edit->setTextColor(color);
        setEditStyleSheet(color, fontSize());
        m_currentFormat = savedCharFormat();
        return;
    }
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

void ElementTextContentItem::setFontFamily(const QString& family)
{
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontFamilies, QStringList{family});
    format.setProperty(QTextFormat::FontFamily, family);
    mergeFormat(format);
    setLineHeight(ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01);
}

void ElementTextContentItem::setFontSize(int size)
{
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontPixelSize, size);
    mergeFormat(format);
    setLineHeight(ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01);
}

void ElementTextContentItem::setBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? kBold : kNormalWeight);
    mergeFormat(format);
    setLineHeight(ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01);
}

void ElementTextContentItem::setItalic(bool italic)
{
    QTextCharFormat format;
    format.setFontItalic(italic);
    mergeFormat(format);
}

void ElementTextContentItem::setUnderline(bool underline)
{
    QTextCharFormat format;
    format.setUnderlineStyle(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeFormat(format);
    setLineHeight(ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01);
}

void ElementTextContentItem::setStrickOut(bool strikeOut)
{
    QTextCharFormat format;
    format.setFontStrikeOut(strikeOut);
    mergeFormat(format);
}

void ElementTextContentItem::setVerticalAlignment(QTextCharFormat::VerticalAlignment alignment)
{
    QTextCharFormat format;
    format.setVerticalAlignment(alignment);
    mergeFormat(format);
    setLineHeight(ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01);
}

void ElementTextContentItem::setAlignment(Qt::Alignment alignment)
{
    if (isEditing() && !m_edit->isRTL()) {
        m_edit->setAlignment(alignment);
        return;
    }
    QTextCursor cursor(m_edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    cursor.mergeBlockFormat(block);
}

void ElementTextContentItem::setLineHeight(double factor)
{
    for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next()) {
        double height = 0;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QFont font = fragment.fragment().charFormat().font();
            height = qMax(height, QFontMetrics(font).height() * factor);
        }
        if (height == 0)
            height = QFontMetrics(block.charFormat().font()).height() * factor;
        QTextBlockFormat format;
        format.setLineHeight(height == 0 ? kEmptyBlockLineHeight : height * kLineHeightFactor,
                             QTextBlockFormat::FixedHeight);
        QTextCursor cursor(block);
        cursor.beginEditBlock();
        cursor.mergeBlockFormat(format);
        cursor.endEditBlock();
    }
}

void ElementTextContentItem::changeFromTextProperty()
{
    // A text style applied, also by an undo or a redo: the text panel records the one undo step with HTML and
    // property before and after, so this item pushes nothing. It brings the text in line with the record, writes its
    // HTML and starts a new baseline.
    m_editStartPosition = m_edit->textCursor().position();
    const ztc::ElementText& model = text();
    if (!isEditing())
        m_edit->selectAll();

    QTextCharFormat format;
    format.setProperty(QTextFormat::FontPixelSize, model.GetFontSize());
    format.setProperty(QTextFormat::FontStyleStrategy, int(textStrategy()));
    format.setFontWeight(model.IsBold() ? kBold : kNormalWeight);
    format.setUnderlineStyle(model.IsUnderline() ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    format.setFontItalic(model.IsItalic());
    format.setProperty(QTextFormat::FontFamily, QString::fromStdString(model.GetFontFamily()));
    format.setVerticalAlignment(util::toQtVerticalAlignment(model.GetTextScript()));
    format.setFontStrikeOut(model.IsStrikeOut());
    QColor colour;
    colour.setNamedColor(QString::fromStdString(model.GetFontColor()));
    format.setForeground(colour.isValid() ? colour : kTextInk);
    m_edit->textCursor().mergeCharFormat(format);
    m_edit->mergeCurrentCharFormat(format);
    if (!isEditing()) {
        // Also the blocks' own format, which an empty text is laid out with and the first letters typed take.
        QTextCursor blocks(m_edit->document());
        blocks.select(QTextCursor::Document);
        blocks.mergeBlockCharFormat(format);
    }
    setLineHeight(ztc::PropertyText::UsableLineHeight(model.GetLineHeight()) * 0.01);

    const Qt::Alignment alignment = util::toQtHAlignment(model.GetTextHAlign());
    if (m_edit->isRTL()) {
        QTextCursor cursor(m_edit->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setAlignment(alignment);
        cursor.mergeBlockFormat(block);
    } else {
        m_edit->setAlignment(alignment);
    }
    if (isEditing()) {
        // The letters being edited took the style, and the record follows what they show.
        saveCurrentCharFormat(m_edit->currentCharFormat());
    } else {
        // The whole text took the record's style, which stays as the record holds it: read back from the letters it
        // would lose what they cannot hold, as an empty text's size or a colour named otherwise.
        QTextCursor cursor = m_edit->textCursor();
        cursor.clearSelection();
        m_edit->setTextCursor(cursor);
    }
    saveContent();
    saveUndoPreviousData();
    m_clean = true;
    adjustElementSize();
    setEditStyleSheet(Qt::black, fontSize());
    elementToEdit()->notifyChanged(element_change::Refresh, ztc::PropertyType::Text, elementItem());
}

void ElementTextContentItem::adjustElementSize()
{
    if (text().IsTextArea())
        return;
    adjustMinimumAndMaximumSize();
    const FlagScope fitting(m_fitting, true);
    const ztc::PropertyShape* shape = text().GetShapeProperty();
    const double border = shape ? 2.0 * shape->thickness : 0.0;
    const QRectF r = elementItem()->rect();
    if (text().GetTextAdjust() == ztc::TextAdjust::Height) {
        const double height = m_edit->document()->documentLayout()->documentSize().height() + border;
        elementItem()->setRect(QRectF(r.x(), r.y(), r.width(), height), true, true, true);
    } else if (text().GetTextAdjust() == ztc::TextAdjust::WidthAndHeight) {
        QTextDocument scratch;
        scratch.setDefaultTextOption(QTextOption(Qt::AlignLeft | Qt::AlignTop));
        QTextOption option = scratch.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        scratch.setDefaultTextOption(option);
        scratch.setDocumentMargin(kDocumentMargin);
        scratch.setHtml(toHtml());
        const QSizeF size = scratch.documentLayout()->documentSize();
        elementItem()->setRect(
            QRectF(r.x(), r.y(), qMax(kLeastAutoWidth, size.width()) + border, size.height() + border), true, true,
            true);
    }
}

void ElementTextContentItem::adjustMinimumAndMaximumSize()
{
    if (text().IsTextArea()) {
        elementToEdit()->setMinimumSize({0, 0});
        elementToEdit()->setMaximumSize(kAreaMaximum);
        return;
    }
    const double height = m_edit->document()->documentLayout()->documentSize().height();
    elementToEdit()->setMinimumSize({0, height});
    elementToEdit()->setMaximumSize({kBoxMaximumWidth, height});
}
