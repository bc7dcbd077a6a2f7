#pragma once

#include "editor/items/content/content_item.h"
#include "editor/services/text_paste_option.h"
#include "model/properties/property_text.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVariant>

#include <memory>
#include <optional>

class PasteMenu;
class QGraphicsProxyWidget;
class QUndoStack;
class TextContentLayout;
class TextEdit;

namespace ztc {
class ElementText;
class Property;
} // namespace ztc

/// Shows and edits the rich text of a text element in place. The editor widget's document follows the element's HTML;
/// while the element is in editing mode (2) every keystroke is written back into the model at once, and each finished
/// edit becomes one ChangeElementTextCommand. The letter ranges of part-text effects follow insertions and deletions,
/// and are marked in the text while the page is edited. Undo inside the box never goes below the state in which
/// editing began. How the text is formatted and laid out, and the box's size, are its layout's.
class ElementTextContentItem : public QObject, public ContentItem
{
    Q_OBJECT

public:
    explicit ElementTextContentItem(ElementItem* owner);
    ~ElementTextContentItem() override;

    TextEdit* edit() const { return m_edit; }
    /// The formats, line heights and size of the text.
    TextContentLayout& layout() const { return *m_layout; }
    /// Reloads text and format from the element, without an undo step.
    void updateFromElement();
    void onElementChanged(int change, ztc::Property* property, const QVariant& value);
    void onCurrentModeChanged(int previous, int current);
    void onGeometryChanged(const QRectF& rect, const QRectF& previous);
    /// The editor's HTML without the marks of effects.
    QString toHtml() const;
    /// Pastes the clipboard as one undo step; true when text went in.
    bool paste(TextPasteOption option);
    /// Pastes for a paste command that is running: the text goes in and into the model, and no command is pushed.
    bool pasteAsCommandResult(TextPasteOption option);
    void beginToSave();
    QPixmap grab() const;
    void refreshTextEffects();
    /// Takes what only the editor shows out of the text, or puts it back: the marks of the letter ranges, and while
    /// the text is edited its caret and selection. The text and the edit stay as they are.
    void setEditorMarksShown(bool shown);
    void setAutoAdjustSize(bool on) { m_autoAdjustSize = on; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    /// Applies the element's whole text property, as a text style does.
    void changeFromTextProperty();

    // What the undo and redo keys in the box would do now, which the Edit menu offers while the text is edited: the
    // typing that is not yet a step comes first, and neither goes below the step at which editing began. Outside
    // editing nothing.
    bool canUndo() const;
    bool canRedo() const;
    /// The name of the step that each would take, as the stack names it; empty when there is none.
    QString undoStepName() const;
    QString redoStepName() const;

    // Clipboard
    void cut();
    void copy();
    void showContentMenu(const QPoint& pos);
    void onPastePressed();
    void switchPasteOption(TextPasteOption option);
    void clearPasteTempData();

private:
    struct Range
    {
        int first = -1;
        int second = -1;
    };

    const ztc::ElementText& text() const;
    /// The same, writable, for the letters and formats that the item writes back.
    ztc::ElementText& textToEdit();
    bool isEditing() const;
    int fontSize() const;

    void onDocumentSizeChanged();
    void onContentsChange(int position, int removed, int added);
    void updateTextEffects();
    void onTextChanged();
    void onSelectionChanged();
    void onCursorPositionChanged();
    void trackSelection();
    void onUndoPressed();
    void onRedoPressed();
    /// Whether the last step leaves typing, or effects moved with it, that a commit would make a step of.
    bool hasUncommittedEdit() const;
    /// After a step of the stack from elsewhere, as the Edit menu's undo, the next typing starts from the text as the
    /// step left it.
    void onStackStepped();
    void closePasteMenu();
    /// The scene's stack, which the undo keys never take below where editing began.
    QUndoStack* undoStack() const;

    /// The HTML that saveContent() writes of the edit as it is: empty for an empty text.
    QString shownHtml() const;
    static QString withoutEditorMarks(QString html);
    /// The element's stored HTML as the player draws it.
    static QString storedContentAsDrawn(const ztc::ElementText& text);
    /// Sets the text that the next step starts from.
    void setPreviousContent(const QString& html);
    /// shownHtml() of the edit were it to show the previous content now.
    const QString& previousShownHtml() const;
    bool saveContent();
    void addUndoCommand();
    void saveUndoPreviousData();
    void rebuildEffectRanges();
    /// Writes the format at the cursor into the element's style, so that the panels show it while the text is edited.
    void saveCurrentCharFormat(const QTextCharFormat& format);
    ztc::PropertyText* style();
    /// The element's style as the last step left it, while the text is edited: the format at the cursor that the
    /// panels show in between is written into the style, and a step of the typing records it.
    void keepStyleBaseline();
    /// When editing ends the style is as the last step left it, so that a box that was only looked at stays as stored.
    void restoreStyleBaseline();
    /// When editing ends: an edit that left no step and the text and its box as it found them leaves the element
    /// unmodified where it was so before.
    void keepUnmodifiedIfUnchanged();
    bool adjustTextEffects(int from, int to, int delta);
    void setEditingMarksShown(bool shown);
    void setElementSelection(int start, int end);

    bool m_autoAdjustSize = true;
    QGraphicsProxyWidget* m_proxy;
    TextEdit* m_edit;
    std::unique_ptr<TextContentLayout> m_layout;
    bool m_undoRecording = true;
    bool m_clean = true;
    int m_editStartPosition = -1;
    int m_undoBaseIndex = 0;
    QMetaObject::Connection m_stackFollowed; // While the text is edited.
    bool m_effectsAdjusted = false;
    QString m_previousContent;
    struct Shown
    {
        QString shownWith; // The edit's default font and the line height.
        QString html;
    };
    mutable Shown m_previousShown; // Of m_previousContent, as shownHtml() would give it.
    std::optional<ztc::PropertyText> m_styleBaseline;
    /// The text and size of an element that was unmodified as editing began.
    struct Unmodified
    {
        QString content;
        QSize size;
    };
    std::optional<Unmodified> m_unmodifiedAtEdit;
    QSize m_previousSize; // The element's with m_previousContent, or since a resize from elsewhere.
    Range m_previousSelection;
    Range m_currentSelection;
    Range m_pasteRange{0, 0};
    QMap<int, Range> m_effectRanges;
    QPointer<PasteMenu> m_pasteMenu;
    bool m_answeringPaste = false;
    std::optional<QTextCursor> m_hiddenEditCursor; // The edit's own while its marks are out of a picture.
    int m_hiddenCaretWidth = 1;
    int m_hiddenEditScroll = 0;
};
