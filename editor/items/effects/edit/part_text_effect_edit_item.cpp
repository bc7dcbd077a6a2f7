/*
 * Maps the start and end letters of a text effect to two strips over the text editor, and mouse
 * positions back to letters. updateArrowGeometries derives both strips from the effect through
 * handleRect; painting and hit tests then use the stored strips alone. During a drag,
 * characterIndex finds the letter under the pointer, and mouseMoveEvent writes it, replaces the
 * dragged strip and announces the change. The strips have the scroll offset already taken off, so
 * they must be computed again whenever the text scrolls or the layout changes.
 */
#include "editor/items/effects/edit/part_text_effect_edit_item.h"

#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/element_text_item.h"
#include "editor/widgets/text/text_edit.h"
#include "model/elements/element_text.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

namespace {

const QColor kHandleColor(102, 152, 255);
constexpr double kHandleHalfWidth = 4;
constexpr double kKnob = 8;
/// How far the handles' strip reaches into the document's margin.
constexpr double kInset = 4;

} // namespace

PartTextEffectEditItem::PartTextEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent)
    : EffectEditItem(elementItem, effect, parent)
{
    setFlag(ItemIsSelectable);
    setFlag(ItemClipsToShape);
    setCursor(Qt::ArrowCursor);
    // Without an editor at this point no connection is made, and the strips then follow layout
    // updates and drags only.
    if (TextEdit* edit = textEdit())
        connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &PartTextEffectEditItem::updateArrowGeometries);
}

TextEdit* PartTextEffectEditItem::textEdit() const
{
    // Null for an element that is not text or has no content item yet, so each caller tests the
    // result.
    auto* text = qobject_cast<ElementTextItem*>(elementItem());
    return text && text->contentItem() ? text->contentItem()->edit() : nullptr;
}

int PartTextEffectEditItem::characterCount() const
{
    const auto* text = dynamic_cast<const ztc::ElementText*>(effect()->element()->model());
    return text ? text->GetCharacterCount() : 0;
}

void PartTextEffectEditItem::setRect(const QRectF& rect)
{
    prepareGeometryChange();
    const TextEdit* edit = textEdit();
    // The strip area starts kInset outside the text: a document margin of 10 gives an inset of 6,
    // so a 200 by 100 element leaves a rect of 188 by 88 at (6, 6).
    const double inset = (edit ? edit->document()->documentMargin() : 0) - kInset;
    m_rect = rect.adjusted(inset, inset, -inset, -inset);
    updateArrowGeometries();
    setTransformOriginPoint(rect.center());
}

void PartTextEffectEditItem::updateLayout()
{
    setPos(elementItem()->sceneTopLeft());
    // Also recomputes both strips, which is how a letter range changed elsewhere reaches the
    // handles.
    setRect(QRectF(QPointF(), elementItem()->rect().size()));
    setRotation(elementItem()->rotation());
    update();
}

QRectF PartTextEffectEditItem::handleRect(int letter) const
{
    const TextEdit* edit = textEdit();
    QRectF rect = edit ? edit->characterRect(letter) : QRectF();
    // Covers a missing editor as well, so edit can be used without a test below. An empty strip is
    // neither painted nor hit.
    if (rect.width() <= 0 || rect.height() <= 0)
        return {};
    const int scroll = edit->verticalScrollBar()->value();
    return QRectF(rect.x() - kHandleHalfWidth, rect.y() - scroll, rect.width() + 2 * kHandleHalfWidth, rect.height());
}

void PartTextEffectEditItem::updateArrowGeometries()
{
    const int count = characterCount();
    const int start = effect()->startLetter();
    const int end = effect()->endLetter();
    // With 5 characters, a range of 7 to 9 hides both handles, while 2 to 9 keeps the start at 2
    // and pulls the end handle back to 4. The effect's own letters are left as they are.
    if (end > count && start >= count) {
        m_startRect = QRectF();
        m_endRect = QRectF();
    } else {
        m_startRect = handleRect(start);
        m_endRect = handleRect(std::min(count - 1, end));
    }
    update();
}

bool PartTextEffectEditItem::hitInteractiveArea(const QPointF& point) const
{
    return m_startRect.contains(point) || m_endRect.contains(point);
}

QRectF PartTextEffectEditItem::boundingRect() const
{
    return m_rect;
}

void PartTextEffectEditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isHidden())
        return;
    for (auto [rect, isStart] : {std::make_pair(m_startRect, true), std::make_pair(m_endRect, false)}) {
        if (rect.width() > 0 && rect.height() > 0)
            drawCursor(painter, rect, isStart);
    }
}

void PartTextEffectEditItem::drawCursor(QPainter* painter, const QRectF& rect, bool isStart) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(kHandleColor);
    painter->setPen(QPen(kHandleColor, 2 / sceneScale(), Qt::SolidLine));
    const double cx = rect.x() + rect.width() / 2;
    // The two handles mirror each other. On a strip from 0 to 20 the start has its knob at 0 to 8
    // and its line below, the end has its line at 0 to 12 and its knob at 12 to 20.
    if (isStart) {
        painter->drawEllipse(QRectF(cx - kKnob / 2, rect.y(), kKnob, kKnob));
        painter->drawLine(QPointF(cx, rect.y() + kKnob), QPointF(cx, rect.bottom()));
    } else {
        painter->drawLine(QPointF(cx, rect.y()), QPointF(cx, rect.bottom() - kKnob));
        painter->drawEllipse(QRectF(cx - kKnob / 2, rect.bottom() - kKnob, kKnob, kKnob));
    }
}

int PartTextEffectEditItem::characterIndex(const QPointF& point, QRectF& rect) const
{
    const TextEdit* edit = textEdit();
    if (!edit)
        return -1;
    const QTextDocument* document = edit->document();
    const int scroll = edit->verticalScrollBar()->value();
    // Adding the scroll value undoes the subtraction in handleRect, since the layout knows nothing
    // of scrolling. The fuzzy hit accepts a point beside the glyphs and takes the nearest
    // position.
    const int index = document->documentLayout()->hitTest(
        QPointF(point.x() - document->documentMargin(), point.y() + scroll), Qt::FuzzyHit);
    if (index >= 0) {
        // A letter without a strip leaves the caller's rect alone. mouseMoveEvent passes an empty
        // one, so the dragged handle then disappears.
        const QRectF caret = handleRect(index);
        if (!caret.isEmpty())
            rect = caret;
    }
    return index;
}

void PartTextEffectEditItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = Handle::None;
    if (m_startRect.contains(event->pos()))
        m_dragging = Handle::Start;
    // Tested last, so the end handle wins where the two strips overlap, as they can around a
    // narrow letter because each is widened by kHandleHalfWidth on both sides.
    if (m_endRect.contains(event->pos()))
        m_dragging = Handle::End;
    if (m_dragging == Handle::None) {
        event->ignore();
        return;
    }
    m_lastPos = event->pos();
    event->accept();
}

void PartTextEffectEditItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_dragging == Handle::None) {
        event->ignore();
        return;
    }
    // Holds the pointer within the text margins, so a drag beyond the element still picks a letter
    // at its edge.
    const QPointF point(std::clamp(event->pos().x(), m_rect.left() + kInset, m_rect.right() - kInset),
                        std::clamp(event->pos().y(), m_rect.top() + kInset, m_rect.bottom() - kInset));
    QRectF rect;
    const int index = characterIndex(point, rect);
    // The handles may not meet or cross, so the range keeps at least one letter: with 3 to 7, the
    // start handle can go to 6 but a hit on 7 is ignored.
    const bool movesEnd = m_dragging == Handle::End && index > effect()->startLetter();
    const bool movesStart = m_dragging == Handle::Start && index < effect()->endLetter();
    // The test for -1 is needed for the start handle, as -1 is below any valid end letter.
    // Comparing with the current letter avoids a write for every mouse step within one letter.
    if (index != -1 && (movesEnd || movesStart)
        && index != (movesEnd ? effect()->endLetter() : effect()->startLetter())) {
        write("Letter Range", ztc::EffectPropertyType::LetterRange, [movesEnd, index](Effect& edited) {
            if (movesEnd)
                edited.setEndLetter(index);
            else
                edited.setStartLetter(index);
        });
        (movesEnd ? m_endRect : m_startRect) = rect;
        elementItem()->responseTextEffects();
        announce(ztc::EffectPropertyType::LetterRange);
    }
    m_lastPos = point;
    update();
    event->accept();
}

void PartTextEffectEditItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_dragging == Handle::None) {
        event->ignore();
        return;
    }
    m_dragging = Handle::None;
    finishEdit();
    event->accept();
}
