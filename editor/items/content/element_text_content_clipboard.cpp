// The clipboard of a text content item: cut, copy, paste in three formats and the paste menu after a keyboard paste.

#include "base/text_util.h"
#include "editor/document/elements/text_util.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/flag_scope.h"
#include "editor/items/content/text_content_layout.h"
#include "editor/widgets/text/menu.h"
#include "editor/widgets/text/paste_menu.h"
#include "editor/widgets/text/text_edit.h"
#include "model/elements/element_text.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextDocumentFragment>

namespace {

/// The plain text of the clipboard: of its HTML when it has some, else its text.
QString clipboardPlainText(const QMimeData& data)
{
    // HTML wins even when plain text is there too. Parsing it in a scratch document leaves the
    // letters without tags or styles.
    if (data.hasHtml()) {
        QTextDocument scratch;
        scratch.setHtml(data.html());
        return scratch.toPlainText();
    }
    return data.text();
}

} // namespace

void ElementTextContentItem::copy()
{
    // Expects a selection, as an empty one would still replace what the clipboard holds; the
    // context menu enables Copy and Cut only when letters are selected.
    const QTextDocumentFragment fragment = m_edit->textCursor().selection();
    QString html = ztcb::text_util::fragmentHtml(fragment);
    auto* data = new QMimeData;
    // Letters with effects carry the editor's own marks, which must not travel with the copied
    // text.
    data->setHtml(text_util::cullEffectMarks(html));
    data->setText(fragment.toPlainText());
    // The clipboard takes ownership of the data.
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void ElementTextContentItem::cut()
{
    addUndoCommand();
    copy();
    m_edit->textCursor().removeSelectedText();
    // addUndoCommand returns at once while m_clean is set. The first call closes earlier typing as
    // its own step, and clearing the flag here lets the second one record the cut.
    m_clean = false;
    addUndoCommand();
}

// During editing the text replaces the selection; otherwise it replaces the whole content of the
// box. The result is false when the clipboard has neither HTML nor text, or when preprocessing
// leaves no letters to insert. The letters that came in are kept in m_pasteRange, from which
// switchPasteOption can take them out again.
bool ElementTextContentItem::paste(TextPasteOption option)
{
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || (!data->hasHtml() && !data->hasText()))
        return false;
    // What was typed before is its own step; a text without pending edits makes none.
    addUndoCommand();

    QTextCursor cursor = m_edit->textCursor();
    // The selection's start is where the new letters begin, since inserting removes the selected
    // ones. Pasting 3 letters over the selection 5 to 9 gives the range 5 to 8.
    const int start = isEditing() ? cursor.selectionStart() : 0;
    m_pasteRange = Range{start, start};
    if (!isEditing()) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        m_edit->setTextCursor(cursor);
    }

    bool inserted = false;
    if (option == TextPasteOption::PasteSource && data->hasHtml()) {
        QString html = data->html();
        text_util::preprocessContent(html, !text_util::isQtHtml(html));
        QTextDocument scratch;
        scratch.setHtml(html);
        // Positions in the edit count letters, not markup: "<b>abc</b>" counts 3, not 10.
        const int length = scratch.toPlainText().length();
        if (length > 0) {
            QTextCursor at = m_edit->textCursor();
            ztcb::text_util::insertHtml(at, html);
            m_edit->setTextCursor(at);
            m_pasteRange.second = start + length;
            inserted = true;
        }
    } else if (option == TextPasteOption::PasteSource) {
        QString plain = data->text();
        text_util::preprocessContent(plain, false);
        if (!plain.isEmpty()) {
            m_edit->insertPlainText(plain);
            m_pasteRange.second = start + plain.length();
            inserted = true;
        }
    } else {
        QString plain = clipboardPlainText(*data);
        text_util::preprocessContent(plain, false);
        if (!plain.isEmpty()) {
            // Asked before the insertion, after which the document is no longer empty.
            const bool intoEmpty = m_edit->document()->isEmpty();
            m_edit->insertPlainText(plain);
            // PasteNone gives the letters the default format, PasteTarget the current one.
            const QTextCharFormat format =
                option == TextPasteOption::PasteNone ? m_layout->defaultCharFormat() : m_layout->currentFormat();
            QTextCursor range(m_edit->document());
            if (intoEmpty && option == TextPasteOption::PasteTarget) {
                range.select(QTextCursor::Document);
                m_pasteRange = Range{0, int(plain.length())};
            } else {
                m_pasteRange.second = start + plain.length();
                range.setPosition(m_pasteRange.first);
                range.setPosition(m_pasteRange.second, QTextCursor::KeepAnchor);
            }
            range.setCharFormat(format);
            QTextCursor end = m_edit->textCursor();
            end.setPosition(m_pasteRange.second);
            m_edit->setTextCursor(end);
            inserted = true;
        }
    }

    if (inserted) {
        // Laid out as the text will be once it is read again, and as the player plays it: what a paste brings keeps
        // its own margins (Qt's 12 px around paragraphs that name none) and line heights, which the canvas never shows.
        const QSignalBlocker blocker(m_edit);
        m_layout->clearBlockMargins();
        // The stored line height is a percentage and the layout takes a factor: a usable height of
        // 150 becomes 1.5.
        m_layout->setLineHeight(ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01);
    }
    if (!isEditing()) {
        // The element keeps its HTML until a commit; a paste that brought nothing puts it back in the editor.
        if (!inserted)
            updateFromElement();
        // Outside editing onContentsChange returns early and does not fit the element, so the size
        // is adjusted here, also after the old text was put back.
        m_layout->adjustElementSize();
    }
    if (!inserted)
        return false;
    m_clean = false;
    addUndoCommand();
    return true;
}

void ElementTextContentItem::onPastePressed()
{
    // PasteTarget formats the letters with the layout's current format, so the saved one must be
    // in place before paste() runs.
    m_layout->setCurrentFormat(m_layout->savedCharFormat());
    closePasteMenu();
    if (!paste(TextPasteOption::PasteTarget))
        return;
    // The text is already in at this point; without a scene or a view only the menu is left out.
    const QList<QGraphicsView*> views = scene() ? scene()->views() : QList<QGraphicsView*>();
    if (views.isEmpty())
        return;
    QGraphicsView* view = views.first();
    auto* menu = new PasteMenu(view);
    m_pasteMenu = menu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The keyboard focus stays with the edit, so typing can go on while the menu is shown.
    menu->setFocusPolicy(Qt::NoFocus);
    connect(menu, &PasteMenu::pasteTriggered, this, &ElementTextContentItem::switchPasteOption);
    connect(menu, &QObject::destroyed, this, &ElementTextContentItem::clearPasteTempData);
    // The caret's lower left corner goes from the edit through the proxy and the scene to the
    // first view.
    const QPointF corner = m_proxy->mapToScene(QPointF(m_edit->cursorRect().bottomLeft()));
    menu->move(view->mapFromScene(corner));
    menu->show();
}

void ElementTextContentItem::switchPasteOption(TextPasteOption option)
{
    // Takes out the letters of the last paste and pastes again in the chosen format. With a range
    // of 5 to 8 the caret falls back to 5, where the new paste starts. The clipboard is read anew,
    // so its content at this moment is what comes in.
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(m_pasteRange.first);
    cursor.setPosition(m_pasteRange.second, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_edit->setTextCursor(cursor);
    paste(option);
}

void ElementTextContentItem::clearPasteTempData()
{
    m_pasteRange = Range{0, 0};
}

void ElementTextContentItem::showContentMenu(const QPoint&)
{
    auto* menu = new Menu(QApplication::activeWindow());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = m_edit->textCursor().hasSelection();
    QAction* cutAction = menu->addAction(tr("Cut"), this, &ElementTextContentItem::cut, QKeySequence::Cut);
    cutAction->setEnabled(selected);
    QAction* copyAction = menu->addAction(tr("Copy"), this, &ElementTextContentItem::copy, QKeySequence::Copy);
    copyAction->setEnabled(selected);
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // The same test with which paste() begins.
    menu->addPasteFormatTextAction(data && (data->hasHtml() || data->hasText()));
    connect(menu, &Menu::pasteTriggered, this, [this](TextPasteOption option) { paste(option); });
    menu->move(QCursor::pos());
    menu->exec();
}

bool ElementTextContentItem::pasteAsCommandResult(TextPasteOption option)
{
    // While this flag is set, addUndoCommand saves the content but pushes no command, because the
    // running paste command is itself the undo step.
    const FlagScope answering(m_answeringPaste);
    const bool inserted = paste(option);
    saveContent();
    m_layout->adjustElementSize();
    // The new baseline records the element's size as well as its content, so it has to come after
    // the size is adjusted.
    saveUndoPreviousData();
    m_clean = true;
    return inserted;
}
