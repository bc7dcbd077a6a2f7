/*
 * Formats and measures the rich text shown in a text item's edit. A setter such as setBold()
 * builds a partial character format and hands it to mergeFormat(); where line heights can change,
 * setLineHeight() follows. Fixed heights replace the relative ones on the canvas, so the relative
 * percentage is first kept in a private block property, and storing puts it back on a clone before
 * HTML is written. Fitting the box reads the laid-out size of the document, so it has to come
 * after formats and line heights are in place.
 */
#include "editor/items/content/text_content_layout.h"

#include "base/text_util.h"
#include "base/util.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/page.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/flag_scope.h"
#include "editor/items/element/element_item.h"
#include "editor/services/util/alignment.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/widgets/text/text_edit.h"
#include "model/elements/element_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>

#include <memory>

namespace {

// The value of the item's currentMode() that means editing; isEditing() compares against this
// plain number, so the two must agree.
constexpr int kEditing = 2;
constexpr int kDefaultFontSize = 24;
constexpr int kSmallestFontSize = 3;
// Floor for the width of a box that follows its text, before the border is added.
constexpr double kLeastAutoWidth = 20;
constexpr QSizeF kAreaMaximum{9999, 9999};
constexpr double kBoxMaximumWidth = 4096;
constexpr double kPercent = 100;
const QColor kPastedTextColour(0x29, 0x29, 0x29);
/// In a block's format on the canvas: the relative line height in percent that its stored text gives it.
constexpr int kStoredRelativeLineHeight = QTextFormat::UserProperty + 1;
/// The edit's font is the one that the document gives letters whose HTML names no font of theirs.
const QString kEditStyle =
    QStringLiteral("QTextEdit,QTextEdit:focus{color:#333333;font-family:\"%1\";selection-background-color:#b9cdf7;"
                   "selection-color:%2;font-size:%3px;font-weight:%4;font-style:%5;background:transparent;}");

/// Keeps the relative line height of each block that has one and has not yet been kept, before it gets a fixed one.
void keepRelativeLineHeights(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A second pass changes nothing: a block at 150 percent keeps 150, then gets a fixed
        // height, and from then on it is no longer proportional and already has the property.
        const QTextBlockFormat format = block.blockFormat();
        if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight
            || format.hasProperty(kStoredRelativeLineHeight))
            continue;
        // The merge names just this one property, so alignment, indent and the line height itself
        // stay as they are.
        QTextBlockFormat kept;
        kept.setProperty(kStoredRelativeLineHeight, format.lineHeight());
        QTextCursor(block).mergeBlockFormat(kept);
    }
}

bool hasRelativeLineHeight(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(kStoredRelativeLineHeight);
}

/// The document's HTML with the relative line heights that keepRelativeLineHeights() kept.
QString storedHtmlOf(const QTextDocument& shown)
{
    bool anyRelative = false;
    for (QTextBlock block = shown.begin(); block.isValid() && !anyRelative; block = block.next())
        anyRelative = hasRelativeLineHeight(block);
    // With no kept height there is nothing to put back, so the shown document is written directly,
    // without a clone.
    if (!anyRelative)
        return ztcb::text_util::toHtml(shown);
    const std::unique_ptr<QTextDocument> stored(shown.clone());
    // A copy takes the root frame's format, margins and all, but not the document's margin, and toHtml() writes a root
    // frame whose margins are not the document's as a table around the whole text.
    stored->setDocumentMargin(shown.documentMargin());
    // Puts the kept height back in the clone alone: a kept 150 becomes a proportional height of
    // 150 again, while the edit goes on showing its fixed one.
    for (QTextBlock block = stored->begin(); block.isValid(); block = block.next()) {
        if (!hasRelativeLineHeight(block))
            continue;
        QTextBlockFormat format;
        format.setLineHeight(block.blockFormat().doubleProperty(kStoredRelativeLineHeight),
                             QTextBlockFormat::ProportionalHeight);
        QTextCursor(block).mergeBlockFormat(format);
    }
    return ztcb::text_util::toHtml(*stored);
}

} // namespace

TextContentLayout::TextContentLayout(ElementTextContentItem& item, TextEdit& edit)
    : m_item(item)
    , m_edit(edit)
{}

// The cast is unchecked, so the item's element must hold a text model.
const ztc::ElementText& TextContentLayout::text() const
{
    return static_cast<const ztc::ElementText&>(*m_item.element()->model());
}

// Changes to the model go through the item's elementToEdit(), while text() reads through
// element().
ztc::ElementText& TextContentLayout::textToEdit()
{
    return static_cast<ztc::ElementText&>(*m_item.elementToEdit()->model());
}

bool TextContentLayout::isEditing() const
{
    return m_item.currentMode() == kEditing;
}

int TextContentLayout::fontSize() const
{
    return text().GetFontSize();
}

// An element without a page, or a page without an effect manager, counts as having no effects.
// markTextEffects() relies on this test before it follows both pointers.
bool TextContentLayout::hasPartTextEffects() const
{
    const EffectManager* effects = m_item.element()->page() ? m_item.element()->page()->effectManager() : nullptr;
    return effects && !effects->textPartEffects(m_item.element()).isEmpty();
}

QTextCharFormat TextContentLayout::savedCharFormat() const
{
    const ztc::ElementText& model = text();
    QTextCharFormat format;
    QFont font;
    // A stored size of 2 or less gives 24 pixels, a size of 3 is used as it is. QFont takes no
    // pixel size of zero or below.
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

QTextCharFormat TextContentLayout::defaultCharFormat() const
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

void TextContentLayout::setEditStyleSheet(const QColor& selectionColor, int size)
{
    // Without a positive size or a shape property the edit keeps the style sheet it has.
    if (size <= 0 || !text().GetShapeProperty())
        return;
    const QFont unnamed = ztcb::text_util::unnamedLettersFont(text());
    // Each arg() call fills the lowest placeholders still left, so the order matters: the first
    // call takes %1 and %2, the size %3, the last call %4 and %5.
    m_edit.setStyleSheet(kEditStyle.arg(unnamed.family(), selectionColor.name())
                             .arg(size)
                             .arg(unnamed.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
                                  unnamed.italic() ? QStringLiteral("italic") : QStringLiteral("normal")));
}

void TextContentLayout::setPlaceholderStyle()
{
    // An empty document has no letters to carry a character format, so it goes to the edit's
    // current format, which the next typed letters take. Alignment belongs to blocks, and even an
    // empty document has one, so a cursor over the whole text sets it.
    m_edit.mergeCurrentCharFormat(savedCharFormat());
    QTextCursor cursor(m_edit.document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(util::toQtHAlignment(text().GetTextHAlign()));
    cursor.mergeBlockFormat(block);
}

void TextContentLayout::mergeFormat(const QTextCharFormat& format)
{
    // While editing, the change reaches the selection and, without one, the letters typed next.
    // Otherwise a separate cursor covers the whole text, and the edit's own caret and selection
    // stay where they are.
    if (isEditing()) {
        m_edit.textCursor().mergeCharFormat(format);
        m_edit.mergeCurrentCharFormat(format);
    } else {
        QTextCursor cursor(m_edit.document());
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(format);
    }
    // A new size or script alignment changes which letters are raised or lowered and how large
    // they have to look, so their shown size is set again after the merge.
    showScriptsAsPlayed();
    // Read from the model, not from the format just merged: it holds the new value only if the
    // element was changed before this call.
    m_currentFormat = savedCharFormat();
}

void TextContentLayout::showScriptsAsPlayed()
{
    // Resizing raised and lowered letters is for display, so the edit's listeners must not take it
    // for a change by the user. Only the edit's signals are blocked, not those of its document
    // object.
    const QSignalBlocker blocker(&m_edit);
    ztcb::text_util::showScriptsAsPlayed(*m_edit.document());
}

void TextContentLayout::setColor(const QColor& color)
{
    // While editing, the style sheet is rebuilt as well, because the colour of selected letters
    // comes from there and would otherwise stay the old one.
    if (isEditing()) {
        m_edit.setTextColor(color);
        setEditStyleSheet(color, fontSize());
        m_currentFormat = savedCharFormat();
        return;
    }
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

void TextContentLayout::setFontFamily(const QString& family)
{
    QTextCharFormat format;
    // Both properties are set because a merge leaves alone what it does not name: with just one,
    // the other would still hold the old family.
    format.setProperty(QTextFormat::FontFamilies, QStringList{family});
    format.setProperty(QTextFormat::FontFamily, family);
    mergeFormat(format);
    // Another family has other font line heights, so the fixed heights taken from the old one no
    // longer suit the lines.
    setLineHeight(lineHeightFactor());
}

void TextContentLayout::setFontSize(int size)
{
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontPixelSize, size);
    mergeFormat(format);
    setLineHeight(lineHeightFactor());
}

void TextContentLayout::setBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? kBold : kNormalWeight);
    mergeFormat(format);
    setLineHeight(lineHeightFactor());
}

void TextContentLayout::setItalic(bool italic)
{
    QTextCharFormat format;
    format.setFontItalic(italic);
    mergeFormat(format);
}

void TextContentLayout::setUnderline(bool underline)
{
    QTextCharFormat format;
    format.setUnderlineStyle(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeFormat(format);
    setLineHeight(lineHeightFactor());
}

void TextContentLayout::setStrickOut(bool strikeOut)
{
    QTextCharFormat format;
    format.setFontStrikeOut(strikeOut);
    mergeFormat(format);
}

void TextContentLayout::setVerticalAlignment(QTextCharFormat::VerticalAlignment alignment)
{
    QTextCharFormat format;
    format.setVerticalAlignment(alignment);
    mergeFormat(format);
    setLineHeight(lineHeightFactor());
}

void TextContentLayout::setAlignment(Qt::Alignment alignment)
{
    // In this case just the paragraphs under the selection, or the one with the caret, are
    // aligned; otherwise every block of the text is.
    if (isEditing() && !m_edit.isRTL()) {
        m_edit.setAlignment(alignment);
        return;
    }
    QTextCursor cursor(m_edit.document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    cursor.mergeBlockFormat(block);
}

void TextContentLayout::setLineHeight(double factor)
{
    // Keeping has to come first: the fixed height replaces the relative one in the block format,
    // and storedHtml() could no longer give the percentage back.
    keepRelativeLineHeights(*m_edit.document());
    text_util::setFixedLineHeights(*m_edit.document(), factor);
}

void TextContentLayout::changeLineHeight(double factor)
{
    // Blocks that are still proportional get their kept value here, so the loop below reaches them
    // too. A block without one is passed over and stays without a relative height in the stored
    // HTML. A factor of 1.5 is kept as 150.
    keepRelativeLineHeights(*m_edit.document());
    for (QTextBlock block = m_edit.document()->begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().hasProperty(kStoredRelativeLineHeight))
            continue;
        QTextBlockFormat kept;
        kept.setProperty(kStoredRelativeLineHeight, factor * kPercent);
        QTextCursor(block).mergeBlockFormat(kept);
    }
    setLineHeight(factor);
}

QString TextContentLayout::storedHtml() const
{
    return storedHtmlOf(*m_edit.document());
}

// Takes the HTML through the steps that the edit's text goes through, in a scratch document with
// the same font, margin, indent and text option. Any setting missing here could make unchanged
// text look edited when the result is compared with storedHtml(). Empty text gives an empty
// string, not the markup of an empty document.
QString TextContentLayout::storedHtmlAsShown(const QString& html) const
{
    const QTextDocument& shown = *m_edit.document();
    QTextDocument scratch;
    scratch.setDefaultFont(shown.defaultFont());
    scratch.setDocumentMargin(shown.documentMargin());
    scratch.setIndentWidth(shown.indentWidth());
    scratch.setDefaultTextOption(shown.defaultTextOption());
    scratch.setHtml(html);
    if (scratch.isEmpty())
        return {};
    ztcb::text_util::clearBlockMargins(scratch);
    keepRelativeLineHeights(scratch);
    text_util::setFixedLineHeights(scratch, lineHeightFactor());
    return storedHtmlOf(scratch);
}

double TextContentLayout::lineHeightFactor() const
{
    // The model holds percent: a usable line height of 150 gives the factor 1.5.
    return ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01;
}

void TextContentLayout::clearBlockMargins()
{
    ztcb::text_util::clearBlockMargins(*m_edit.document());
}

void TextContentLayout::adjustElementSize()
{
    if (text().IsTextArea())
        return;
    // The limits come first, so that the new rectangle does not meet those of the text as it was
    // before.
    adjustMinimumAndMaximumSize();
    // Holds m_fitting true while the rectangle is set, so that code reached from setRect() can ask
    // isFitting() and tell this resize from one made elsewhere.
    const FlagScope fitting(m_fitting, true);
    const ztc::PropertyShape* shape = text().GetShapeProperty();
    // The outline counts on both sides: a text 40 high with a thickness of 2 needs a box 44 high.
    const double border = shape ? 2.0 * shape->thickness : 0.0;
    const QRectF r = m_item.elementItem()->rect();
    if (text().GetTextAdjust() == ztc::TextAdjust::Height) {
        const double height = m_edit.document()->documentLayout()->documentSize().height() + border;
        m_item.elementItem()->setRect(QRectF(r.x(), r.y(), r.width(), height), true, true, true);
    } else if (text().GetTextAdjust() == ztc::TextAdjust::WidthAndHeight) {
        // The edit's own document is wrapped to the present box and cannot tell how wide the text
        // would be without it, so a scratch copy is laid out and measured instead.
        QTextDocument scratch;
        scratch.setDefaultTextOption(QTextOption(Qt::AlignLeft | Qt::AlignTop));
        scratch.setDefaultFont(m_edit.document()->defaultFont());
        ztcb::text_util::layOutAsShown(scratch, -1);
        // As the canvas shows it, at its fixed line heights.
        scratch.setHtml(ztcb::text_util::toHtml(*m_edit.document()));
        ztcb::text_util::showScriptsAsPlayed(scratch);
        const QSizeF size = scratch.documentLayout()->documentSize();
        // The edit is a whole number of pixels wide, and a row a fraction narrower than its letters wraps the last.
        const double width = qCeil(qMax(kLeastAutoWidth, size.width()));
        // The top left corner stays. With a thickness of 1, a text measured at 120.3 by 30 gives a
        // box of 123 by 32, and one narrower than 20 gives a width of 22.
        m_item.elementItem()->setRect(QRectF(r.x(), r.y(), width + border, size.height() + border), true, true, true);
    }
}

void TextContentLayout::layOutAgain()
{
    // What the edit, the caret and the undo of the box hold stays: only the layout of its letters is made anew.
    const QSignalBlocker blocker(&m_edit);
    QTextDocument& document = *m_edit.document();
    const ztc::PropertyShape* shape = text().GetShapeProperty();
    // The comparison below needs the heights from before the new layout. With a thickness of 1, a
    // text 40 high counts as fitted in a box of more than 41 and less than 43.
    const double border = shape ? 2.0 * shape->thickness : 0.0;
    // A box fitted to the lines as they were is fitted to them as they are; one that a lesson stores of another
    // height keeps it, as when it is shown.
    const bool fitted =
        !text().IsTextArea()
        && qAbs(document.documentLayout()->documentSize().height() + border - m_item.elementItem()->rect().height())
               < 1;
    // A family whose file came is cut down by the package from now on.
    ztcb::text_util::shapeAsPackaged(document);
    // Marking the whole text dirty makes the layout drop the lines it built with the former faces.
    // The fixed heights follow, as they depend on the new ones, and the box comes last because it
    // depends on both.
    document.markContentsDirty(0, document.characterCount());
    setLineHeight(lineHeightFactor());
    if (fitted)
        adjustElementSize();
    else
        adjustMinimumAndMaximumSize();
    m_edit.viewport()->update();
}

void TextContentLayout::adjustMinimumAndMaximumSize()
{
    // A text area may have any size up to the maximum. Any other text gets its laid-out height,
    // without the border, as both the lower and the upper limit, and a width from 0 to 4096.
    if (text().IsTextArea()) {
        m_item.elementToEdit()->setMinimumSize({0, 0});
        m_item.elementToEdit()->setMaximumSize(kAreaMaximum);
        return;
    }
    const double height = m_edit.document()->documentLayout()->documentSize().height();
    m_item.elementToEdit()->setMinimumSize({0, height});
    m_item.elementToEdit()->setMaximumSize({kBoxMaximumWidth, height});
}

void TextContentLayout::markTextEffects()
{
    if (!hasPartTextEffects())
        return;
    const QSignalBlocker blocker(&m_edit);
    // A text area can be scrolled, so its position is read before the marks change and put back
    // afterwards.
    const int scroll = m_edit.verticalScrollBar()->value();
    // Old marks go first, or the range of an effect that was removed or moved would stay marked.
    cleanTextEffectMarks();
    const int count = m_edit.document()->characterCount();
    for (const Effect* effect : m_item.element()->page()->effectManager()->textPartEffects(m_item.element())) {
        const int s = effect->startLetter();
        const int e = effect->endLetter();
        // An effect can name letters that the text no longer has. Its range is then skipped whole,
        // not shortened: with a count of 10, letters 5 to 12 get no mark. The count includes the
        // closing paragraph separator, so "abc" counts 4.
        if (s < 0 || s > e || e > count)
            continue;
        ztcb::text_util::setTextBackgroundColor(&m_edit, s, e, "#333333", effect->isSelected() ? 0.2 : 0.1);
    }
    if (text().IsTextArea())
        m_edit.verticalScrollBar()->setValue(scroll);
}

void TextContentLayout::cleanTextEffectMarks()
{
    // Nests within the blocker of markTextEffects(): on leaving, it restores the state it found,
    // so signals stay blocked for that caller.
    const QSignalBlocker blocker(&m_edit);
    const int scroll = m_edit.verticalScrollBar()->value();
    m_edit.setBackgroundColor(Qt::transparent);
    if (text().IsTextArea())
        m_edit.verticalScrollBar()->setValue(scroll);
}

void TextContentLayout::updateLineLetters()
{
    // Counts the lines as they are laid out now, so fonts, line heights and width must be settled
    // before the call; a later change to them leaves the counts out of date.
    textToEdit().SetLineLetters(text_util::lineLetterCounts(QTextCursor(m_edit.document())).toStdString());
}

void TextContentLayout::recordLineLetters(undo_cmds::ChangeElementTextCommand& command)
{
    // A text never measured goes back to none: the save measures what it stores.
    const QString before = QString::fromStdString(text().GetLineLetters());
    // Overwrites the model's value, so the one needed for undo has to be copied before it.
    updateLineLetters();
    command.setLineLetters({before}, {QString::fromStdString(text().GetLineLetters())});
}

void TextContentLayout::paintBox(QPainter* painter) const
{
    const ztc::PropertyShape* shape = text().GetShapeProperty();
    if (!shape)
        return;
    QColor fill;
    if (!shape->fillColor.empty())
        fill.setNamedColor(QString::fromStdString(shape->fillColor));
    // A colour name that Qt cannot read gives an invalid colour, and the box then counts as
    // unfilled, like one with a fully transparent fill.
    const bool filled = fill.isValid() && fill.alpha() > 0;
    if (shape->lineType == ztc::LineType::None || shape->thickness <= 0) {
        if (filled)
            painter->fillRect(m_item.rect(), fill);
        return;
    }
    painter->save();
    // The painter may arrive with a brush of its own, so an unfilled box needs NoBrush set
    // explicitly to stay empty.
    painter->setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    QColor line;
    line.setNamedColor(QString::fromStdString(shape->color));
    painter->setPen(QPen(QBrush(line), shape->thickness, ztcb::util::toQtPenStyle(static_cast<int>(shape->lineType)),
                         Qt::SquareCap, Qt::BevelJoin));
    if (shape->roundRadius != 0)
        painter->drawRoundedRect(m_item.rect(), shape->roundRadius, shape->roundRadius);
    else
        painter->drawRect(m_item.rect());
    painter->restore();
}
