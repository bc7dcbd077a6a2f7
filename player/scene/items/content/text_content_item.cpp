#include "player/scene/items/content/text_content_item.h"

#include "base/text_util.h"
#include "base/util.h"
#include "model/elements/element_text.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/scene/element_item.h"
#include "player/scene/graphics_proxy_widget.h"
#include "player/scene/items/item_style.h"
#include "player/scene/text_edit.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QtMath>

namespace ztcp {

namespace {

constexpr int kDefaultPixelSize = 18;
constexpr double kIndentWidth = 40;
constexpr double kDocumentMargin = 8;
constexpr double kPercent = 100;

QString plainToHtml(const QString& text)
{
    return text.toHtmlEscaped().remove('\r').replace('\n', QLatin1String("<br/>"));
}

// The summary shows its accuracy in the colour of success, which a poor result has not earned.
constexpr double kPassingRate = 0.6;
constexpr char kSuccessColor[] = "color:#49b848;";
constexpr char kInkColor[] = "color:#333333;";

QString accuracyText(double rate)
{
    if (qIsNaN(rate))
        return QStringLiteral("0%");
    // Two significant digits would turn what rounds to 100 into "1e+02".
    const double percent = rate * kPercent;
    return (percent >= 99.5 ? QString::number(qRound(percent)) : QString::number(percent, 'g', 2)) + '%';
}

/// A text that the editor laid out on one line stays on one, even where the fonts here are wider.
QTextOption::WrapMode wrapMode(const std::string& lineLetters)
{
    const bool severalLines = lineLetters.empty() || lineLetters.find(',') < lineLetters.size() - 1;
    return severalLines ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
}

bool hasBorder(const ztc::PropertyShape& box)
{
    return box.lineType != ztc::LineType::None && box.thickness > 0;
}

int fontHeight(const QTextBlock& block)
{
    int height = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        height = qMax(height, QFontMetrics(it.fragment().charFormat().font()).height());
    return height > 0 ? height : qMax(1, QFontMetrics(block.charFormat().font()).height());
}

/// `convert` takes a block's line height and the height of its tallest font.
template <class Convert>
void convertLineHeights(QTextEdit& edit, int fromType, int toType, Convert convert)
{
    const QSignalBlocker blocker(edit);
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.lineHeightType() == fromType) {
            format.setLineHeight(convert(format.lineHeight(), fontHeight(block)), toType);
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

QString editStyleSheet(const QColor& selectionColor, int pixelSize)
{
    return QStringLiteral("QTextEdit,QTextEdit:focus{background:transparent;border:none;color:#333333;"
                          "selection-background-color:#b9cdf7;font-family:\"%1\";selection-color:%2;font-size:%3px;}")
        .arg(kPageFontFamily, selectionColor.name(), QString::number(pixelSize));
}

/// As an item shows the element's text, whether the edit is shown or only measures.
void setUpEdit(TextEdit& edit, const ztc::ElementText& model)
{
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setFont(ztcb::text_util::pageFont(edit.font()));
    edit.setWordWrapMode(wrapMode(model.GetLineLetters()));
    edit.setUndoRedoEnabled(false);
    edit.document()->setIndentWidth(kIndentWidth);
    edit.setDocumentMargin(kDocumentMargin);
    edit.setStyleSheet(editStyleSheet(Qt::black, kDefaultPixelSize));
}

QString withoutStoredMargins(QString html)
{
    return html.remove(QLatin1String("margin:8px;"));
}

/// In an edit that only measures.
void showDesignedText(TextEdit& edit, const ztc::ElementText& model)
{
    setUpEdit(edit, model);
    edit.ensurePolished();
    edit.setHtml2(withoutStoredMargins(TextElement::formatHtml(QString::fromStdString(model.GetContent()))));
}

QTextCursor wholeText(QTextEdit& edit)
{
    QTextCursor cursor(edit.document());
    cursor.select(QTextCursor::Document);
    return cursor;
}

void setPageFontFamily(QTextCharFormat& format)
{
    format.setFontFamily(kPageFontFamily);
    // Where a format has a list of families, that one counts.
    format.setFontFamilies({kPageFontFamily});
}

} // namespace

TextContentItem::TextContentItem(ElementItem* owner)
    : ContentItem(owner)
    , m_edit(new TextEdit)
    , m_proxy(new GraphicsProxyWidget(this))
{
    if (const ztc::PropertyShape* box = model().GetShapeProperty(); box && hasBorder(*box))
        m_borderOverhang = box->thickness / 2.0;

    setUpEdit(*m_edit, model());

    m_proxy->embed(m_edit);
    m_proxy->setFlag(ItemClipsToShape);
    m_proxy->setFlag(ItemIsSelectable);
}

int TextContentItem::designedTextHeight(const ztc::ElementText& model, int width)
{
    TextEdit edit;
    showDesignedText(edit, model);
    // The box is not shown, so the edit's own width says nothing.
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit.setLineWrapColumnOrWidth(width);
    return qCeil(edit.document()->size().height());
}

int TextContentItem::designedTextWidth(const ztc::ElementText& model)
{
    TextEdit edit;
    showDesignedText(edit, model);
    edit.setLineWrapMode(QTextEdit::NoWrap);
    return qCeil(edit.document()->idealWidth());
}

void TextContentItem::updateEditStyleSheet(const QColor& selectionColor, int pixelSize)
{
    m_edit->setStyleSheet(editStyleSheet(selectionColor, pixelSize));
}

void TextContentItem::updateFromElement()
{
    const QString html = textElement()->currentHtml();
    if (!html.isEmpty()) {
        resetHtml(html);
        m_edit->setVerticalScrollBarPolicy(model().IsTextArea() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        updateCurrentContent();
    }
    m_proxy->setGeometry(rect());
}

void TextContentItem::resetHtml(const QString& html)
{
    m_edit->setHtml2(preparedHtml(html));
}

void TextContentItem::updateCurrentContent()
{
    textElement()->setCurrentText(m_edit->toPlainText(), owner());
    textElement()->setCurrentHtml(ztcb::text_util::toHtml(*m_edit->document()), owner());
}

void TextContentItem::onElementChanged(ElementChange change)
{
    if (change == ElementChange::TextChange) {
        resetHtml(textElement()->currentHtml());
        updateCurrentContent();
    } else if (change == ElementChange::TextAssignmentChange && showAssignedText(textElement()->currentText())) {
        textElement()->setAssignmentHtml(ztcb::text_util::toHtml(*m_edit->document()));
        updateCurrentContent();
    }
}

void TextContentItem::convertToProportionalLineHeight()
{
    convertLineHeights(*m_edit, QTextBlockFormat::FixedHeight, QTextBlockFormat::ProportionalHeight,
                       [](double pixels, int font) { return pixels / font * kPercent; });
}

void TextContentItem::convertToFixedLineHeight()
{
    convertLineHeights(*m_edit, QTextBlockFormat::ProportionalHeight, QTextBlockFormat::FixedHeight,
                       [](double percent, int font) { return percent * font / kPercent; });
}

QRectF TextContentItem::characterSceneRect(int position, QRectF* lineRect) const
{
    QRectF character = m_edit->characterRect(position, lineRect);
    character.moveTopLeft(m_proxy->mapToScene(character.topLeft()));
    if (lineRect)
        lineRect->moveTopLeft(m_proxy->mapToScene(lineRect->topLeft()));
    return character;
}

bool TextContentItem::isInteractive() const
{
    return element()->isInteractive() || owner()->interactiveAncestorItem();
}

void TextContentItem::updateCursor()
{
    const bool interactive = isInteractive();
    m_proxy->setPassMouse(interactive);
    if (!interactive) {
        m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                        | Qt::LinksAccessibleByKeyboard);
        m_edit->viewport()->setCursor(Qt::ArrowCursor);
        return;
    }

    m_edit->setTextInteractionFlags(Qt::NoTextInteraction);
    m_edit->viewport()->setCursor(element()->isInteractive() ? QCursor(Qt::PointingHandCursor)
                                                             : owner()->interactiveAncestorItem()->cursor());
    // A bar that has never shown has no width of its own yet.
    const int scrollBarRoom = model().IsTextArea() ? m_edit->verticalScrollBar()->sizeHint().width() + 1 : 0;
    m_proxy->setPassRect(rect().adjusted(0, 0, -scrollBarRoom, 0));
}

void TextContentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const ztc::PropertyShape* box = model().GetShapeProperty();
    if (!box)
        return;

    const QColor fill = modelColor(box->fillColor);
    if (!hasBorder(*box)) {
        if (fill.alpha() > 0)
            painter->fillRect(rect(), fill);
        return;
    }

    painter->save();
    painter->setBrush(fill.alpha() > 0 ? QBrush(fill) : QBrush());
    painter->setPen(QPen(modelColor(box->color), box->thickness,
                         ztcb::util::toQtPenStyle(static_cast<int>(box->lineType)), Qt::SquareCap, Qt::BevelJoin));
    painter->drawRoundedRect(rect(), box->roundRadius, box->roundRadius);
    painter->restore();
}

QRectF TextContentItem::boundingRect() const
{
    return rect().adjusted(-m_borderOverhang, -m_borderOverhang, m_borderOverhang, m_borderOverhang);
}

TextElement* TextContentItem::textElement() const
{
    return static_cast<TextElement*>(element());
}

const ztc::ElementText& TextContentItem::model() const
{
    return *element()->value()->As<ztc::ElementText>();
}

QString TextContentItem::preparedHtml(QString html) const
{
    if (!m_userName.isEmpty())
        html.replace(QLatin1String(kUserFlag), plainToHtml(m_userName));
    html.remove(QLatin1String(kEmpty));
    if (html.contains(QLatin1String(kAccuracyFlag))) {
        const double rate = element()->courseware()->widgetCorrectRate();
        html.replace(QLatin1String(kAccuracyFlag), accuracyText(rate));
        if (qIsNaN(rate) || rate < kPassingRate)
            html.replace(QLatin1String(kSuccessColor), QLatin1String(kInkColor));
    }
    return withoutStoredMargins(html);
}

bool TextContentItem::showAssignedText(const QString& text)
{
    if (!m_edit->document()->isEmpty()) {
        replaceText(text);
        return true;
    }

    // An empty edit has no format to lend, so the designed text has to.
    QString designed = QString::fromStdString(model().GetContent());
    if (designed.isEmpty())
        return false;
    if (designed.contains(QLatin1String(kEmpty))) {
        resetHtml(designed.replace(QLatin1String(kEmpty), plainToHtml(text)));
        QTextCharFormat family;
        setPageFontFamily(family);
        const QSignalBlocker blocker(m_edit);
        wholeText(*m_edit).mergeCharFormat(family);
    } else {
        resetHtml(TextElement::formatHtml(designed));
        replaceText(text);
    }
    return true;
}

void TextContentItem::replaceText(const QString& text)
{
    const QSignalBlocker blocker(m_edit);
    convertToProportionalLineHeight();

    QTextCursor first(m_edit->document());
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextBlockFormat blockFormat = first.blockFormat();
    QTextCharFormat charFormat = first.charFormat();
    setPageFontFamily(charFormat);

    resetHtml(QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(plainToHtml(text)));
    QTextCursor all = wholeText(*m_edit);
    all.setCharFormat(charFormat);
    all.setBlockFormat(blockFormat);
    convertToFixedLineHeight();
}

} // namespace ztcp
