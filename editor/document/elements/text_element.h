#pragma once

#include "editor/document/elements/element.h"
#include "model/properties/property_text.h"

#include <QColor>

/// A text. The text editing item keeps the selection and the cursor here; they are characters of the plain text.
class TextElement : public Element
{
public:
    TextElement(ztc::Element* model, Layer* layer, Element* parent);

    /// A text's HTML as the document keeps it: the families of the fonts in use, fixed line heights in the stored
    /// unit, no breaks between tags and no margins. Every text element is made with its text so, and an edit stores
    /// its text so, so that an element made again from its record (an undone delete, split or merge) has its bytes.
    static QString storedHtml(QString html);

    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    /// Keeps the smaller one first.
    void setSelection(int anchor, int position);
    int cursorPosition() const { return m_cursorPosition; }
    void setCursorPosition(int position) { m_cursorPosition = position; }

    /// Reported, but not a modification.
    void setCharacterCount(int count, void* sender = nullptr);
    /// Tells the panels to show the style again, into which the editor writes the format at its cursor while the text
    /// is edited; that is not a modification.
    void announceStyleShown(void* sender);

    /// The style that the box shows, for the panels: its record, with the format of its letters wherever its text
    /// gives one (that of the last letter, and the alignment of the first block). Looking at a box writes nothing, so a
    /// record that differs from the letters (a sample's empty colour or family, say) is saved as stored; while the text
    /// is edited the record itself follows the cursor, and is what the box shows.
    ztc::PropertyText shownStyle() const;
    /// The colour of the letters that `style` gives: its own, or the ink that shows where it names none.
    static QColor letterColour(const ztc::PropertyText& style);

    /// An outline that cannot be seen (its colour has no opacity) takes no room around the text, so a style applied
    /// drops its width: whether the box has such an outline with a width, and the drop itself.
    bool hasInvisibleBorder() const;
    void dropInvisibleBorder();
    /// The line colour that the colour popup calls none.
    static constexpr char kNoColour[] = "#00ffffff";
    /// An outline whose colour has just been set to none goes with its width: the line colour's step calls it.
    void dropWidthOfUncolouredBorder();

    void beginToSave() override;

private:
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    int m_cursorPosition = 0;
};
