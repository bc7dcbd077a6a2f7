#pragma once

#include <QSizeF>
#include <QTextCharFormat>

class ElementTextContentItem;
class QPainter;
class TextEdit;

namespace undo_cmds {
class ChangeElementTextCommand;
}

namespace ztc {
class ElementText;
}

/// How a text content item lays out and formats its rich text: the character formats of the element's style, the
/// fixed line heights, the look of the box and of the edit, the marks of part-text effects, the letters of each line,
/// and the element's size where it follows the text. A format goes to the edit's selection while the text is edited,
/// to the whole text otherwise. It belongs to its item and lives as long as it.
class TextContentLayout
{
public:
    static constexpr int kBold = 75;
    static constexpr int kNormalWeight = 50;

    TextContentLayout(ElementTextContentItem& item, TextEdit& edit);

    /// The element's style as a character format.
    QTextCharFormat savedCharFormat() const;
    /// The editor's default, which a paste without format takes.
    QTextCharFormat defaultCharFormat() const;
    /// The format that text pasted with the target's format takes.
    const QTextCharFormat& currentFormat() const { return m_currentFormat; }
    void setCurrentFormat(const QTextCharFormat& format) { m_currentFormat = format; }

    void setColor(const QColor& color);
    void setFontFamily(const QString& family);
    void setFontSize(int size);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setStrickOut(bool strikeOut);
    void setVerticalAlignment(QTextCharFormat::VerticalAlignment alignment);
    /// Shows the raised and lowered letters at the size at which the player draws them; what is stored keeps theirs.
    void showScriptsAsPlayed();
    void setAlignment(Qt::Alignment alignment);
    /// A fixed height for every block: the largest font line of the block at `factor`, as the player shows it
    /// (ztcb::text_util::setFixedLineHeights()). A block that the text gave a relative line height keeps it for
    /// storedHtml().
    void setLineHeight(double factor);
    /// The same for a new line height of the element, which the relative line heights of the blocks take too.
    void changeLineHeight(double factor);
    /// The edit's HTML as the element stores it: each block with the relative line height that the text gave it, where
    /// the canvas shows its fixed one.
    QString storedHtml() const;
    /// What storedHtml() would give were `html` shown in the edit now: the HTML that an edit which leaves the letters
    /// and formats of `html` as they were writes.
    QString storedHtmlAsShown(const QString& html) const;
    /// The element's line height, 1.0 for single.
    double lineHeightFactor() const;
    /// No margins around any block (ztcb::text_util::clearBlockMargins()).
    void clearBlockMargins();
    void setEditStyleSheet(const QColor& selectionColor, int fontSize);
    void setPlaceholderStyle();

    /// Fits the element to its text as its text adjustment asks; a text area keeps its size.
    void adjustElementSize();
    /// Lays the text out again in the faces that its letters get now, after a font came (ztcb::text_util::AddedFonts):
    /// its lines, its fixed line heights and a box that follows the text. Writes nothing else of the element, and
    /// nothing at all where the layout comes out as it was.
    void layOutAgain();
    void adjustMinimumAndMaximumSize();
    /// Whether the element is being fitted to its text, against a resize from elsewhere.
    bool isFitting() const { return m_fitting; }

    bool hasPartTextEffects() const;
    void markTextEffects();
    void cleanTextEffectMarks();

    /// Measures the letters of each line of the text as laid out (the player lays part-text effects out by them).
    void updateLineLetters();
    /// Measures them anew into the step that changed the text, which keeps them as they were stored (none where
    /// they never were measured).
    void recordLineLetters(undo_cmds::ChangeElementTextCommand& command);

    /// The box's fill and outline.
    void paintBox(QPainter* painter) const;

private:
    const ztc::ElementText& text() const;
    ztc::ElementText& textToEdit();
    bool isEditing() const;
    int fontSize() const;
    /// Merges into the selection in editing mode, into the whole document otherwise.
    void mergeFormat(const QTextCharFormat& format);

    ElementTextContentItem& m_item;
    TextEdit& m_edit;
    QTextCharFormat m_currentFormat;
    bool m_fitting = false;
};
