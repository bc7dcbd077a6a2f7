// The text content item's style: the format at the cursor that the panels show, and a text style applied.

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_util.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/flag_scope.h"
#include "editor/items/content/text_content_layout.h"
#include "editor/items/element/element_item.h"
#include "editor/services/util/alignment.h"
#include "editor/widgets/text/text_edit.h"
#include "model/elements/element_text.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The colour of a text whose record names none, as the edit's style sheet and the player show it.
const QColor kTextInk(0x33, 0x33, 0x33);

QFont::StyleStrategy textStrategy()
{
    return QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias | QFont::NoSubpixelAntialias);
}

} // namespace

void ElementTextContentItem::saveCurrentCharFormat(const QTextCharFormat& format)
{
    const int stored = m_edit->textCursor().blockFormat().intProperty(QTextFormat::BlockAlignment);
    const Qt::Alignment alignment = stored == 0 ? Qt::AlignLeft : Qt::Alignment(stored);
    element_util::setTextFormat(textToEdit(), format, alignment);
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
    format.setFontWeight(model.IsBold() ? TextContentLayout::kBold : TextContentLayout::kNormalWeight);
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
    m_layout->changeLineHeight(ztc::PropertyText::UsableLineHeight(model.GetLineHeight()) * 0.01);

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
    m_layout->adjustElementSize();
    m_layout->setEditStyleSheet(Qt::black, fontSize());
    elementToEdit()->notifyChanged(element_change::Refresh, ztc::PropertyType::Text, elementItem());
}
