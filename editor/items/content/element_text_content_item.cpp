#include "editor/items/content/element_text_content_item.h"

#include "base/added_fonts.h"
#include "base/text_util.h"
#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/page.h"
#include "editor/items/content/flag_scope.h"
#include "editor/items/content/text_content_layout.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/style/style_resources.h"
#include "editor/services/util/alignment.h"
#include "editor/undo/effects/change_effects_property_command.h"
#include "editor/undo/effects/remove_effects_command.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/text/paste_menu.h"
#include "editor/widgets/text/text_edit.h"
#include "model/elements/element_text.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

#include <utility>

namespace {

constexpr int kEditing = 2;

} // namespace

ElementTextContentItem::ElementTextContentItem(ElementItem* owner)
    : ContentItem(owner)
    , m_proxy(new QGraphicsProxyWidget(this))
    , m_edit(new TextEdit)
    , m_layout(std::make_unique<TextContentLayout>(*this, *m_edit))
{
    m_edit->document()->setUndoRedoEnabled(false);
    m_edit->setMinimumSize(0, 0);
    // The element's box is the text's; a frame would take two lines of it and scroll a text that fits.
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setPlaceholderText(element_util::textPlaceholder());
    // Hinted as the player hints its texts: hinted to whole pixels, a text runs wider than for learners and breaks
    // elsewhere.
    m_edit->setFont(ztcb::text_util::pageFont(m_edit->font()));
    m_edit->document()->setDocumentMargin(ztcb::text_util::kTextMargin);
    QFont documentFont(text_util::kDefaultFontFamily);
    documentFont.setPixelSize(24);
    m_edit->document()->setDefaultFont(documentFont);

    m_proxy->setWidget(m_edit);
    m_proxy->setWindowFrameMargins(0, 0, 0, 0);
    m_proxy->setContentsMargins(0, 0, 0, 0);
    m_proxy->setFlag(ItemClipsToShape);
    m_proxy->setMinimumSize(0, 0);
    m_proxy->setAcceptHoverEvents(false);
    // Until an edit begins the editor takes no focus and no key: a click that selects the text, or Space held for
    // the hand, would otherwise type into a document that the element does not follow.
    m_edit->setEnabled(false);
    setCursor(style_resources::cursors::moveCursor());

    QTextDocument* document = m_edit->document();
    // Its letters are laid out as the package lets the player lay them out.
    ztcb::text_util::keepShapedAsPackaged(*document);
    // Its rows stand where the player sets them on a screen of any resolution.
    ztcb::text_util::layOutInPagePixels(*document);
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ElementTextContentItem::onDocumentSizeChanged);
    connect(document, &QTextDocument::contentsChange, this, &ElementTextContentItem::onContentsChange);
    connect(document, &QTextDocument::contentsChange, this, &ElementTextContentItem::updateTextEffects,
            Qt::QueuedConnection);
    connect(m_edit, &QTextEdit::textChanged, this, &ElementTextContentItem::onTextChanged);
    connect(m_edit, &QTextEdit::selectionChanged, this, &ElementTextContentItem::onSelectionChanged);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &ElementTextContentItem::onCursorPositionChanged);
    connect(m_edit, &QWidget::customContextMenuRequested, this, &ElementTextContentItem::showContentMenu);
    connect(m_edit, &TextEdit::pastePressed, this, &ElementTextContentItem::onPastePressed);
    connect(m_edit, &TextEdit::undoPressed, this, &ElementTextContentItem::onUndoPressed);
    connect(m_edit, &TextEdit::redoPressed, this, &ElementTextContentItem::onRedoPressed);
    connect(&ztcb::text_util::AddedFonts::instance(), &ztcb::text_util::AddedFonts::added, this,
            [this] { m_layout->layOutAgain(); });
}

ElementTextContentItem::~ElementTextContentItem()
{
    m_edit->document()->documentLayout()->disconnect(this);
    m_edit->document()->disconnect(this);
    m_edit->disconnect(this);
    closePasteMenu();
}

ztc::ElementText& ElementTextContentItem::textToEdit()
{
    return static_cast<ztc::ElementText&>(*elementToEdit()->model());
}

const ztc::ElementText& ElementTextContentItem::text() const
{
    return static_cast<const ztc::ElementText&>(*element()->model());
}

bool ElementTextContentItem::isEditing() const
{
    return currentMode() == kEditing;
}

int ElementTextContentItem::fontSize() const
{
    return text().GetFontSize();
}

QString ElementTextContentItem::toHtml() const
{
    return withoutEditorMarks(m_layout->storedHtml());
}

QString ElementTextContentItem::withoutEditorMarks(QString html)
{
    const int start = html.indexOf("<html>");
    if (start > 0)
        html.remove(0, start);
    return text_util::cullEffectMarks(html);
}

QString ElementTextContentItem::storedContentAsDrawn(const ztc::ElementText& text)
{
    // The player gets no background colour of a text, as the editor's own marks of effects are one; a lesson made
    // elsewhere may store one, which the canvas would otherwise draw where no learner sees it.
    QString html = QString::fromStdString(text.GetContent());
    return text_util::cullEffectMarks(html);
}

void ElementTextContentItem::setPreviousContent(const QString& html)
{
    m_previousContent = html;
    m_previousShown = {};
}

const QString& ElementTextContentItem::previousShownHtml() const
{
    // The edit takes the size of the format at the caret as its own, which its HTML then names as the default.
    const QString shownWith =
        m_edit->document()->defaultFont().toString() + QLatin1Char(' ') + QString::number(m_layout->lineHeightFactor());
    if (m_previousShown.shownWith != shownWith)
        m_previousShown = {shownWith, withoutEditorMarks(m_layout->storedHtmlAsShown(m_previousContent))};
    return m_previousShown.html;
}

void ElementTextContentItem::setElementSelection(int start, int end)
{
    static_cast<TextElement*>(elementToEdit())->setSelection(start, end);
}

void ElementTextContentItem::updateFromElement()
{
    {
        const QSignalBlocker blocker(m_edit);
        QString html = storedContentAsDrawn(text());
        html.replace("margin-top:12px;", "margin-top:0px;").replace("margin-bottom:12px;", "margin-bottom:0px;");
        setPreviousContent(html);
        m_previousSize = element()->rect().size();
        m_edit->setHtml2(html);
        m_layout->clearBlockMargins();
        m_layout->showScriptsAsPlayed();
        static_cast<TextElement*>(elementToEdit())
            ->setCharacterCount(m_edit->document()->characterCount(), elementItem());
        if (m_edit->document()->isEmpty())
            m_layout->setPlaceholderStyle();
        m_edit->moveCursor(text().IsTextArea() ? QTextCursor::Start : QTextCursor::End);
        m_layout->setEditStyleSheet(Qt::black, fontSize());
        m_edit->setVerticalScrollBarPolicy(text().IsTextArea() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        m_layout->markTextEffects();
        m_edit->mergeCurrentCharFormat(m_layout->savedCharFormat());
        m_layout->setCurrentFormat(m_layout->savedCharFormat());
        m_layout->setLineHeight(ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01);
    }
    // A text shown anew shows from its top, as in the player. Placing the caret scrolled the edit to the caret's line,
    // which in a box lower than that line leaves the line's top edge, not the text's, at the box's top.
    m_edit->verticalScrollBar()->setValue(0);
    m_layout->adjustMinimumAndMaximumSize();
    m_clean = true;
    m_editStartPosition = -1;
    setElementSelection(0, 0);
}

void ElementTextContentItem::onElementChanged(int change, ztc::Property*, const QVariant&)
{
    using namespace element_change;
    const QSignalBlocker blocker(m_edit);
    const double lineHeight = ztc::PropertyText::UsableLineHeight(text().GetLineHeight()) * 0.01;
    const ztc::PropertyShape* shape = text().GetShapeProperty();
    switch (change) {
    case element_change::Width:
    case element_change::Height:
    case element_change::Size:
    case element_change::Rect:
        if (shape && shape->roundRadius > 0)
            m_layout->setEditStyleSheet(Qt::black, fontSize());
        break;
    case TextFontColor: {
        QColor color;
        color.setNamedColor(QString::fromStdString(text().GetFontColor()));
        m_layout->setColor(color);
        saveContent();
        break;
    }
    case TextFontFamily:
        m_layout->setFontFamily(QString::fromStdString(text().GetFontFamily()));
        saveContent();
        m_layout->adjustElementSize();
        break;
    case TextFontSize:
        m_layout->setFontSize(fontSize());
        saveContent();
        m_layout->adjustElementSize();
        break;
    case TextLineHeight:
        m_layout->changeLineHeight(lineHeight);
        saveContent();
        m_layout->adjustElementSize();
        break;
    case TextBold:
        m_layout->setBold(text().IsBold());
        saveContent();
        m_layout->adjustElementSize();
        break;
    case TextItalic:
        m_layout->setItalic(text().IsItalic());
        saveContent();
        break;
    case TextUnderline:
        m_layout->setUnderline(text().IsUnderline());
        saveContent();
        break;
    case TextStrikeOut:
        m_layout->setStrickOut(text().IsStrikeOut());
        saveContent();
        break;
    case TextAlignment:
        m_layout->setAlignment(util::toQtHAlignment(text().GetTextHAlign()));
        saveContent();
        break;
    case TextArea:
        m_edit->setVerticalScrollBarPolicy(text().IsTextArea() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (text().IsTextArea())
            m_layout->adjustMinimumAndMaximumSize();
        else
            m_layout->adjustElementSize();
        update();
        break;
    case element_change::TextContent: {
        m_edit->setHtml2(storedContentAsDrawn(text()));
        m_layout->clearBlockMargins();
        m_layout->showScriptsAsPlayed();
        // As when the element is shown, its own line height sets every block's: the stored text keeps them scaled down.
        m_layout->setLineHeight(lineHeight);
        m_layout->markTextEffects();
        QTextCursor cursor = m_edit->textCursor();
        const int last = qMax(0, m_edit->document()->characterCount() - 1);
        cursor.setPosition(qBound(0, static_cast<const TextElement*>(element())->cursorPosition(), last));
        m_edit->setTextCursor(cursor);
        // Letters typed next take the format of the text at the cursor, as before the change. The element's style is
        // only what the panels last showed, or the stored style after an undo, and names no face or size of its own
        // for most texts: merged here, it gave the next letters the default face at 24 px. An empty text has no
        // letters to follow and takes the element's style, as when it is emptied by typing.
        if (m_edit->document()->isEmpty())
            m_edit->mergeCurrentCharFormat(m_layout->savedCharFormat());
        elementToEdit()->notifyChanged(TextFontColor, ztc::PropertyType::Text, elementItem());
        m_layout->adjustElementSize();
        break;
    }
    case LineType:
    case LineColor:
    case Thickness:
    case FillColor:
    case CornerRadius:
        m_layout->setEditStyleSheet(Qt::black, fontSize());
        break;
    case element_change::Locked:
        setCursor(element()->isLocked() ? QCursor(Qt::ArrowCursor) : style_resources::cursors::moveCursor());
        break;
    case TextScript:
        m_layout->setVerticalAlignment(util::toQtVerticalAlignment(text().GetTextScript()));
        saveContent();
        break;
    case TextAdjust:
        m_layout->adjustElementSize();
        break;
    case TextStyleApplied:
        changeFromTextProperty();
        break;
    default:
        break;
    }
    // A change from elsewhere is a step of its own: the style it leaves is the one to come back to.
    if (m_styleBaseline)
        keepStyleBaseline();
}

void ElementTextContentItem::onCurrentModeChanged(int previous, int current)
{
    if (current == kEditing) {
        rebuildEffectRanges();
        setPreviousContent(QString::fromStdString(text().GetContent()));
        m_previousSize = element()->rect().size();
        m_unmodifiedAtEdit.reset();
        if (!element()->isModified())
            m_unmodifiedAtEdit = Unmodified{m_previousContent, m_previousSize};
        m_previousSelection = m_currentSelection = Range{};
        m_edit->setEnabled(true);
        m_edit->document()->setUndoRedoEnabled(true);
        m_edit->document()->clearUndoRedoStacks();
        m_edit->blockSignals(false);
        m_edit->setFocus(Qt::OtherFocusReason);
        m_undoBaseIndex = undoStack() ? undoStack()->index() : 0;
        if (QUndoStack* stack = undoStack())
            m_stackFollowed = connect(stack, &QUndoStack::indexChanged, this, &ElementTextContentItem::onStackStepped);
        m_edit->mergeCurrentCharFormat(m_layout->savedCharFormat());
        m_layout->setCurrentFormat(m_layout->savedCharFormat());
        keepStyleBaseline();
        return;
    }
    if (previous == kEditing) {
        disconnect(m_stackFollowed);
        m_edit->setEnabled(false);
        m_edit->document()->setUndoRedoEnabled(false);
        m_edit->blockSignals(true);
        m_layout->markTextEffects();
        saveCurrentCharFormat(m_edit->currentCharFormat());
        m_layout->setCurrentFormat(m_edit->currentCharFormat());
        addUndoCommand();
        restoreStyleBaseline();
        keepUnmodifiedIfUnchanged();
        QTextCursor cursor = m_edit->textCursor();
        cursor.clearSelection();
        m_edit->setTextCursor(cursor);
        m_edit->document()->clearUndoRedoStacks();
        // Shown from its top again, as when it is shown anew and as the player shows it: editing scrolled the edit to
        // the caret, which in a box lower than the text hides its first lines.
        m_edit->verticalScrollBar()->setValue(0);
        setElementSelection(0, 0);
        return;
    }
    // Selecting the box only reads the text's format, for a paste in it; the element's own stays as stored.
    if (previous == 0 && !m_edit->document()->isEmpty()) {
        QTextCursor cursor(m_edit->document());
        cursor.select(QTextCursor::Document);
        m_layout->setCurrentFormat(cursor.charFormat());
    }
}

void ElementTextContentItem::keepUnmodifiedIfUnchanged()
{
    const std::optional<Unmodified> atEdit = std::exchange(m_unmodifiedAtEdit, std::nullopt);
    const QUndoStack* stack = undoStack();
    if (!atEdit || !stack || stack->index() != m_undoBaseIndex || element()->rect().size() != atEdit->size
        || QString::fromStdString(text().GetContent()) != atEdit->content)
        return;
    // Typing marked it at each letter, also where the letters went again.
    elementToEdit()->setModified(false);
    if (Courseware* courseware = elementToEdit()->courseware())
        courseware->changeModified(false);
}

ztc::PropertyText* ElementTextContentItem::style()
{
    return text().GetProperty<ztc::PropertyText>();
}

void ElementTextContentItem::keepStyleBaseline()
{
    if (const ztc::PropertyText* current = style())
        m_styleBaseline = *current;
}

void ElementTextContentItem::restoreStyleBaseline()
{
    const std::optional<ztc::PropertyText> baseline = std::exchange(m_styleBaseline, std::nullopt);
    ztc::PropertyText* current = style();
    if (!baseline || !current)
        return;
    *current = *baseline;
    static_cast<TextElement*>(elementToEdit())->announceStyleShown(elementItem());
}

void ElementTextContentItem::onGeometryChanged(const QRectF& rect, const QRectF&)
{
    m_proxy->setGeometry(rect);
    // Resized from elsewhere: the next step of the text starts from this size.
    if (!m_layout->isFitting())
        m_previousSize = QSize(qRound(rect.width()), qRound(rect.height()));
}

void ElementTextContentItem::onContentsChange(int position, int removed, int added)
{
    if (!isEditing() || (removed == 0 && added == 0) || m_edit->signalsBlocked())
        return;
    if (!saveContent())
        return;
    const int start = position == 0 ? qMin(m_currentSelection.first, m_currentSelection.second) : position;
    if (start < 0)
        return;
    // The document reports the change before the cursor moves: the selection it replaced is still the current one.
    const int replaced = qAbs(m_currentSelection.second - m_currentSelection.first);
    if (adjustTextEffects(start, start + replaced, added - removed))
        m_effectsAdjusted = true;
    m_layout->adjustElementSize();
    if (m_undoRecording && m_clean) {
        m_editStartPosition = start;
        m_clean = false;
    }
}

void ElementTextContentItem::onCursorPositionChanged()
{
    trackSelection();
    static_cast<TextElement*>(elementToEdit())->setCursorPosition(m_edit->textCursor().position());
}

void ElementTextContentItem::trackSelection()
{
    const QTextCursor cursor = m_edit->textCursor();
    const Range now{cursor.anchor(), cursor.position()};
    if (now.first == m_currentSelection.first && now.second == m_currentSelection.second)
        return;
    m_previousSelection = m_currentSelection.first < 0 ? now : m_currentSelection;
    m_currentSelection = now;
}

void ElementTextContentItem::onSelectionChanged()
{
    // A selection that keeps the cursor where it was reports no cursor move.
    trackSelection();
    addUndoCommand();
    const QTextCursor cursor = m_edit->textCursor();
    setElementSelection(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    if (m_edit->document()->isEmpty())
        return;
    saveCurrentCharFormat(m_edit->currentCharFormat());
    static_cast<TextElement*>(elementToEdit())->announceStyleShown(elementItem());
    m_layout->setEditStyleSheet(Qt::black, fontSize());
}

void ElementTextContentItem::onTextChanged()
{
    if (m_edit->document()->isEmpty())
        m_edit->mergeCurrentCharFormat(m_layout->savedCharFormat());
}

void ElementTextContentItem::onDocumentSizeChanged()
{
    if (currentMode() != 0 && m_autoAdjustSize)
        m_layout->adjustElementSize();
}

QString ElementTextContentItem::shownHtml() const
{
    return m_edit->document()->isEmpty() ? QString() : toHtml();
}

bool ElementTextContentItem::saveContent()
{
    static_cast<TextElement*>(elementToEdit())->setCharacterCount(m_edit->document()->characterCount(), elementItem());
    QString html = shownHtml();
    // Letters typed and taken away again leave the text as it was stored, which the canvas would write anew: in HTML of
    // its own, and with the line heights that it shows.
    if (html == previousShownHtml())
        html = m_previousContent;
    else
        html = TextElement::storedHtml(html);
    if (html == QString::fromStdString(text().GetContent()))
        return false;
    textToEdit().SetContent(html.toStdString());
    elementToEdit()->notifyChanged(element_change::TextContent, element_change::kNoProperty, elementItem());
    return true;
}

void ElementTextContentItem::addUndoCommand()
{
    if (m_clean)
        return;
    m_clean = true;
    saveContent();
    // A running paste command keeps the result itself.
    if (m_answeringPaste)
        return;
    // Taken first: removing an effect below makes the layer refresh the marks, which takes a new baseline.
    const QString contentBefore = m_previousContent;
    const QMap<int, Range> ranges = m_effectRanges;
    Page* page = elementToEdit()->page();
    QList<Effect*> removed;
    QList<Effect*> before;
    QList<Effect*> changed;
    std::vector<std::unique_ptr<Effect>> copies;
    std::vector<std::unique_ptr<ztc::Effect>> copiedModels;
    for (Effect* effect : page->effectManager()->textPartEffects(element())) {
        const auto recorded = ranges.constFind(effect->id());
        if (effect->startLetter() == -1 && effect->endLetter() == -1) {
            // Removed with the letters it had, which undo gives back with the text.
            if (recorded != ranges.constEnd()) {
                effect->setStartLetter(recorded->first);
                effect->setEndLetter(recorded->second);
            }
            removed.append(effect);
            continue;
        }
        if (recorded == ranges.constEnd()
            || (recorded->first == effect->startLetter() && recorded->second == effect->endLetter()))
            continue;
        copiedModels.push_back(effect->model()->Clone());
        copies.push_back(std::make_unique<Effect>(elementToEdit(), copiedModels.back().get()));
        copies.back()->setStartLetter(recorded->first);
        copies.back()->setEndLetter(recorded->second);
        before.append(copies.back().get());
        changed.append(effect);
    }
    QList<QUndoCommand*> effectCommands;
    if (!changed.isEmpty()) {
        auto* command = new undo_cmds::ChangeEffectsPropertyCommand(page, before);
        command->setNeedSelect(false);
        command->setChange(changed, ztc::EffectPropertyType::LetterRange, elementItem());
        effectCommands.append(command);
    }
    if (!removed.isEmpty()) {
        auto* command = new undo_cmds::RemoveEffectsCommand(page, removed);
        command->redo();
        effectCommands.append(command);
    }
    const QString content = QString::fromStdString(text().GetContent());
    if (contentBefore != content || !effectCommands.isEmpty()) {
        auto* command =
            new undo_cmds::ChangeElementTextCommand(undo_cmds::forCommand(*element()), contentBefore, content,
                                                    m_editStartPosition, m_edit->textCursor().position());
        command->setEffectCommands(effectCommands);
        command->setSizes({m_previousSize}, {element()->rect().size()});
        // The format at the cursor that the panels show has been written into the style since the last step.
        if (ztc::PropertyText* current = style(); current && m_styleBaseline)
            command->setTextStyles({&*m_styleBaseline}, {current});
        m_layout->recordLineLetters(*command);
        if (auto* pageScene = qobject_cast<PageGraphicsScene*>(scene()))
            pageScene->pushUndoCommand(command);
        else
            undo_stack::push(command);
    }
    saveUndoPreviousData();
}

void ElementTextContentItem::saveUndoPreviousData()
{
    setPreviousContent(QString::fromStdString(text().GetContent()));
    m_previousSize = element()->rect().size();
    m_previousSelection = m_currentSelection;
    m_editStartPosition = qMax(m_currentSelection.first, m_currentSelection.second);
    rebuildEffectRanges();
    if (m_styleBaseline)
        keepStyleBaseline();
}

void ElementTextContentItem::rebuildEffectRanges()
{
    m_effectRanges.clear();
    if (!element()->page())
        return;
    for (const Effect* effect : element()->page()->effectManager()->textPartEffects(element()))
        m_effectRanges.insert(effect->id(), Range{effect->startLetter(), effect->endLetter()});
}

QUndoStack* ElementTextContentItem::undoStack() const
{
    auto* pageScene = qobject_cast<PageGraphicsScene*>(scene());
    return pageScene && pageScene->undoStack() ? pageScene->undoStack() : undo_stack::current();
}

void ElementTextContentItem::closePasteMenu()
{
    if (m_pasteMenu)
        m_pasteMenu->deleteLater();
    m_pasteMenu = nullptr;
}

void ElementTextContentItem::onUndoPressed()
{
    closePasteMenu();
    addUndoCommand();
    QUndoStack* stack = undoStack();
    auto* pageScene = qobject_cast<PageGraphicsScene*>(scene());
    if (!stack || !pageScene || stack->index() <= m_undoBaseIndex)
        return;
    {
        const FlagScope recording(m_undoRecording, false);
        emit pageScene->undoRequested();
    }
    m_clean = true;
    saveUndoPreviousData();
}

void ElementTextContentItem::onRedoPressed()
{
    closePasteMenu();
    if (!canRedo())
        return;
    auto* pageScene = qobject_cast<PageGraphicsScene*>(scene());
    {
        const FlagScope recording(m_undoRecording, false);
        emit pageScene->redoRequested();
    }
    m_clean = true;
    saveUndoPreviousData();
}

bool ElementTextContentItem::hasUncommittedEdit() const
{
    if (m_clean)
        return false;
    if (QString::fromStdString(text().GetContent()) != m_previousContent)
        return true;
    // Letters cut away and typed again leave the text as it was, but not the effects that they carried.
    for (const Effect* effect : element()->page()->effectManager()->textPartEffects(element())) {
        if (effect->startLetter() == -1 && effect->endLetter() == -1)
            return true;
        const auto recorded = m_effectRanges.constFind(effect->id());
        if (recorded != m_effectRanges.constEnd()
            && (recorded->first != effect->startLetter() || recorded->second != effect->endLetter()))
            return true;
    }
    return false;
}

bool ElementTextContentItem::canUndo() const
{
    const QUndoStack* stack = undoStack();
    if (!isEditing() || !stack || !qobject_cast<PageGraphicsScene*>(scene()))
        return false;
    return hasUncommittedEdit() || stack->index() > m_undoBaseIndex;
}

bool ElementTextContentItem::canRedo() const
{
    // Typing that is not yet a step becomes one before anything else, and a new step leaves nothing to redo.
    const QUndoStack* stack = undoStack();
    if (!isEditing() || !stack || !qobject_cast<PageGraphicsScene*>(scene()) || hasUncommittedEdit())
        return false;
    return stack->canRedo() && stack->index() >= m_undoBaseIndex;
}

QString ElementTextContentItem::undoStepName() const
{
    if (!canUndo())
        return {};
    return hasUncommittedEdit() ? undo_cmds::ChangeElementTextCommand::stepName() : undoStack()->undoText();
}

QString ElementTextContentItem::redoStepName() const
{
    return canRedo() ? undoStack()->redoText() : QString();
}

void ElementTextContentItem::onStackStepped()
{
    // While the box takes its own steps, or typing waits to become one, the box keeps its own baseline.
    if (m_undoRecording && m_clean)
        saveUndoPreviousData();
}

bool ElementTextContentItem::adjustTextEffects(int from, int to, int delta)
{
    bool adjusted = false;
    for (Effect* effect : elementToEdit()->page()->effectManager()->textPartEffects(elementToEdit())) {
        int s = effect->startLetter();
        int e = effect->endLetter();
        if (s <= 0 && e <= 0)
            continue;
        if (s > to) {
            s += delta;
            e += delta;
        } else if (s > from && e > to) {
            // The change covers the start only.
            if (to + delta - 1 < s) {
                e += to + delta - 1 - s;
                s = to + delta - 1;
            }
        } else if (s <= from && e > to) {
            // The change lies inside the effect.
            e += delta;
            if (e <= s)
                s = e = -1;
        } else if (e <= to && s > from) {
            // The change covers the whole effect. Tested before the next rule, which would catch it too.
            s = e = -1;
        } else if (from < e && e <= to) {
            // The change covers the end only.
            if (to + delta < e)
                e = to + delta;
            if (e <= s)
                s = e = -1;
        } else {
            continue;
        }
        // The text's undo step records the letters as they were (saveContent()).
        effect->setStartLetter(s);
        effect->setEndLetter(e);
        adjusted = true;
    }
    return adjusted;
}

void ElementTextContentItem::updateTextEffects()
{
    if (!m_effectsAdjusted)
        return;
    EffectManager* effects = elementToEdit()->page()->effectManager();
    for (Effect* effect : effects->textPartEffects(elementToEdit())) {
        if (effect->startLetter() != 0 && effect->endLetter() != 0)
            effects->announceEffectPropertyChanged(effect, ztc::EffectPropertyType::LetterRange, elementItem());
    }
    m_layout->markTextEffects();
    m_effectsAdjusted = false;
}

void ElementTextContentItem::refreshTextEffects()
{
    if (isEditing())
        addUndoCommand();
    if (m_layout->hasPartTextEffects())
        m_layout->markTextEffects();
    else
        m_layout->cleanTextEffectMarks();
    saveUndoPreviousData();
}

void ElementTextContentItem::setEditorMarksShown(bool shown)
{
    // The placeholder of an empty text is the editor's prompt: the player draws nothing there.
    m_edit->setPlaceholderText(shown ? element_util::textPlaceholder() : QString());
    if (!shown)
        setEditingMarksShown(false);
    if (m_layout->hasPartTextEffects()) {
        if (shown)
            m_layout->markTextEffects();
        else
            m_layout->cleanTextEffectMarks();
    }
    if (shown)
        setEditingMarksShown(true);
}

void ElementTextContentItem::setEditingMarksShown(bool shown)
{
    if (shown == !m_hiddenEditCursor || (!shown && !isEditing()))
        return;
    // The edit goes on where it was: nothing of it hears the cursor change, and a text area keeps its scroll. The
    // picture shows the text from its top, as the player shows it, where the edit may have scrolled to the caret.
    const QSignalBlocker blocker(m_edit);
    if (shown) {
        m_edit->setTextCursor(*m_hiddenEditCursor);
        m_edit->setCursorWidth(m_hiddenCaretWidth);
        m_hiddenEditCursor.reset();
        m_edit->verticalScrollBar()->setValue(m_hiddenEditScroll);
    } else {
        m_hiddenEditCursor = m_edit->textCursor();
        m_hiddenCaretWidth = m_edit->cursorWidth();
        m_hiddenEditScroll = m_edit->verticalScrollBar()->value();
        QTextCursor caretOnly = *m_hiddenEditCursor;
        caretOnly.clearSelection();
        m_edit->setTextCursor(caretOnly);
        m_edit->setCursorWidth(0);
        m_edit->verticalScrollBar()->setValue(0);
    }
}

void ElementTextContentItem::beginToSave()
{
    // The pending edit first: its step keeps the letters that it found. Leaving the page measures nothing, so that
    // an undo after it gives back the letters as stored; a save measures every text of the page.
    if (isEditing())
        addUndoCommand();
    const auto* pageScene = qobject_cast<PageGraphicsScene*>(scene());
    if (!pageScene || !pageScene->isLeavingPage())
        m_layout->updateLineLetters();
}

QPixmap ElementTextContentItem::grab() const
{
    return m_edit->grab(m_edit->rect());
}

void ElementTextContentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    m_layout->paintBox(painter);
}
