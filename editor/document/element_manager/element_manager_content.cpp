// Elements made from files, pasted or split text, and new tables.

#include "base/text_util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_initializer.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "media/media_facts.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/elements/element_video.h"
#include "model/elements/table_item.h"
#include "model/properties/property_layout.h"

#include <QDebug>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// A new table
constexpr int kTableColumns = 4;
constexpr int kTableRows = 5;
constexpr int kColumnWidth = 140;
constexpr int kRowHeight = 50;
constexpr QSize kTableSize(kTableColumns* kColumnWidth, kTableRows* kRowHeight);
constexpr char kCellFontFamily[] = "Source Han Sans CN Regular";
constexpr int kCellFontSize = 18;
constexpr char kCellFontColor[] = "#000000";
constexpr char kCellFillColor[] = "#ffffffff";
constexpr char kCellBorderColor[] = "#ffcccccc";
constexpr char kHeaderFillColor[] = "#ffdddddd";

/// Which cells of a new table are shaded as headers.
enum class TableHeaders { None = 1, FirstRow = 2, FirstColumn = 3, Both = 4 };

// Stacked texts overlap by the margins above and below their letters less this gap.
constexpr int kStackedTextGap = 10;

/// A new text's document, laid out as the canvas and the player show the text (ztcb::text_util::layOutAsShown()) in a
/// box `width` wide, its letters that name no font of theirs in the one that they are drawn in, without the margins
/// that Qt gives paragraphs which name none, and each line at the element's line height, whatever line heights the
/// HTML brought. Every new text is measured in one, whatever HTML it is made of: HTML that Qt did not write names no
/// font, and its lines laid out in Qt's default font are half as tall as they are drawn, and in the family that its
/// element names as tall as those of another face.
class ShownText
{
public:
    /// `text` is read again when the document is measured, for the line height that it has then.
    ShownText(const ztc::ElementText& text, int width)
        : m_text(text)
    {
        m_document.setDefaultFont(ztcb::text_util::unnamedLettersFont(text));
        ztcb::text_util::layOutAsShown(m_document, width);
    }

    QTextDocument& document() { return m_document; }

    /// The element's own font, as its record keeps it, in the weight and slant of the letters that name none.
    QFont recordedFont() const
    {
        QFont font = element_util::elementFont(m_text);
        const QFont unnamed = m_document.defaultFont();
        font.setWeight(unnamed.weight());
        font.setItalic(unnamed.italic());
        return font;
    }

    /// Lays the document out as shown, and answers the height of the text's box: its lines and the margins.
    int boxHeight()
    {
        ztcb::text_util::clearBlockMargins(m_document);
        ztcb::text_util::setFixedLineHeights(m_document,
                                             ztc::PropertyText::UsableLineHeight(m_text.GetLineHeight()) * 0.01);
        return static_cast<int>(m_document.size().height());
    }

    /// Letters of [from, to) whose HTML names no size, weight or slant of theirs take those of `font`, so that the
    /// stored HTML names them: as they were shown in the text they come from, and not in the new text's font.
    void nameUnnamedLetters(int from, int to, const QFont& font)
    {
        QTextCharFormat unnamed;
        unnamed.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
        unnamed.setFontWeight(font.weight());
        unnamed.setFontItalic(font.italic());
        const auto named = [&unnamed](const QTextCharFormat& own) {
            QTextCharFormat format = unnamed;
            format.merge(own);
            return format;
        };
        QList<QPair<QPair<int, int>, QTextCharFormat>> runs;
        for (QTextBlock block = m_document.findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            // An empty line has no letters, and its height is its own format's.
            QTextCursor(block).setBlockCharFormat(named(block.charFormat()));
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int start = qMax(from, fragment.position());
                const int end = qMin(to, fragment.position() + fragment.length());
                if (start < end)
                    runs.append({{start, end}, named(fragment.charFormat())});
            }
        }
        for (const auto& [range, format] : qAsConst(runs)) {
            QTextCursor cursor(&m_document);
            cursor.setPosition(range.first);
            cursor.setPosition(range.second, QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }

    /// The document's HTML as texts store it, in the editor's default style.
    QString storedHtml()
    {
        // Written in the application's font, the body's style is the one that displaceDefaultStyle() turns into the
        // editor's, and no size that letters name is left out as the document's own.
        const QFont own = m_document.defaultFont();
        m_document.setDefaultFont(QTextDocument().defaultFont());
        QString html = ztcb::text_util::toHtml(m_document);
        m_document.setDefaultFont(own);
        return text_util::displaceDefaultStyle(html);
    }

private:
    const ztc::ElementText& m_text;
    QTextDocument m_document;
};

/// A fragment that Qt wrote of HTML that it did not write, without the mark that says Qt wrote it.
QString withoutQtMark(QString fragment)
{
    return fragment.remove(QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />"));
}

void setContent(ztc::ElementText& text, const QString& html)
{
    text.SetContent(html.toStdString());
    text.SetCharacterCount(html.length());
}

void placeInRect(ztc::PropertyLayout& layout, const QPoint& topLeft, int width)
{
    layout.x = topLeft.x();
    layout.y = topLeft.y();
    layout.width = width;
    layout.rotation = 0;
    layout.alpha = 100;
}

/// The record of a line takes the format of its first letters, but its letters that name no colour or size of theirs
/// (and in HTML that Qt did not write no weight or slant) are drawn in the record's: where the line has such letters,
/// the record keeps what they were drawn in, the colour of the text `from` and the font `unnamed`, so that the first
/// run does not lend its look to them.
void keepFontOfUnnamedLetters(QTextCharFormat& record, const QTextDocument& line, const ztc::ElementText& from,
                              const QFont& unnamed, bool bare)
{
    bool colourUnnamed = false;
    bool sizeUnnamed = false;
    bool weightUnnamed = false;
    bool slantUnnamed = false;
    for (QTextBlock block = line.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat own = it.fragment().charFormat();
            colourUnnamed |= !own.hasProperty(QTextFormat::ForegroundBrush);
            sizeUnnamed |= !own.hasProperty(QTextFormat::FontPixelSize) && !own.hasProperty(QTextFormat::FontPointSize);
            weightUnnamed |= !own.hasProperty(QTextFormat::FontWeight);
            slantUnnamed |= !own.hasProperty(QTextFormat::FontItalic);
        }
    }
    if (colourUnnamed) {
        if (from.GetFontColor().empty())
            record.clearForeground();
        else
            record.setForeground(QColor(QString::fromStdString(from.GetFontColor())));
    }
    if (sizeUnnamed) {
        record.clearProperty(QTextFormat::FontPointSize);
        record.setProperty(QTextFormat::FontPixelSize, unnamed.pixelSize());
    }
    if (bare && weightUnnamed)
        record.setFontWeight(unnamed.weight());
    if (bare && slantUnnamed)
        record.setFontItalic(unnamed.italic());
}

/// Whether the fragment, inserted alone, ends in a list.
bool endsInList(const QString& html)
{
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    cursor.insertHtml(html);
    return cursor.currentList() != nullptr;
}

/// Starts a block after the cursor's list item, outside the list.
void leaveList(QTextCursor& cursor)
{
    cursor.insertBlock();
    if (QTextList* list = cursor.currentList())
        list->remove(list->item(list->count() - 1));
    QTextBlockFormat format = cursor.blockFormat();
    format.setIndent(0);
    cursor.setBlockFormat(format);
}

/// The video's size fitted to the page's width, and then to its height, when it is wider than the page.
QSize videoSize(const QSize& video, const QSize& page)
{
    if (video.width() < 0 || video.height() < 0 || video.width() <= page.width())
        return video;
    const double ratio = static_cast<double>(video.width()) / video.height();
    QSize size(page.width(), static_cast<int>(page.width() / ratio));
    if (size.height() > page.height()) {
        const int width = static_cast<int>(page.height() * ratio);
        size = QSize(width, static_cast<int>(width / ratio));
    }
    return size;
}

ztcm::MediaFacts probeVideo(const QString& file)
{
    const std::optional<ztcm::MediaFacts> facts = ztcm::media_facts::read(file);
    if (!facts) {
        qWarning().noquote() << "failed to open " + file;
        return {};
    }
    return *facts;
}

} // namespace

std::unique_ptr<ztc::Element> ElementManager::createModel(const char* type, Id id) const
{
    return m_layer->page()->elementFactoryManager().CreateElement(type, id);
}

std::unique_ptr<ztc::ElementText> ElementManager::createText(Id id) const
{
    std::unique_ptr<ztc::Element> model = createModel(ztc::ElementText::kTypeName, id);
    if (!model || !model->As<ztc::ElementText>())
        return nullptr;
    std::unique_ptr<ztc::ElementText> text(static_cast<ztc::ElementText*>(model.release()));
    ElementInitializer::instance()->initElement(*m_layer->page(), *text);
    return text;
}

void ElementManager::setUpMediaElement(ztc::Element& model, const QString& name, const QSize& size,
                                       const QPoint& pos) const
{
    model.SetName(name.toStdString());
    model.SetZValue(element_util::maxZValue(m_elements) + 1);
    ztc::PropertyLayout& layout = model.GetLayout();
    layout.width = size.width();
    layout.height = size.height();
    QPoint place = pos;
    const QString type = QString::fromStdString(model.GetTypeName());
    if (place == Constants::kInvalidElementPos && m_nextPositions.contains(type)) {
        place = m_nextPositions.value(type);
    } else if (place == Constants::kInvalidElementPos) {
        const QSize page = m_layer->page()->courseware()->size();
        place = QPoint((page.width() - size.width()) / 2, (page.height() - size.height()) / 2);
    }
    layout.x = place.x();
    layout.y = place.y();
}

Element* ElementManager::addImageElement(const QString& name, const QString& file, const QPoint& pos, Id id)
{
    std::unique_ptr<ztc::Element> model = element_util::createImageElement(m_layer->page(), file, id);
    if (!model)
        return nullptr;
    model->SetName(name.toStdString());
    model->SetZValue(element_util::maxZValue(m_elements) + 1);
    setElementInitPos(*model, pos);
    return addElement(std::move(model), nullptr);
}

Element* ElementManager::addAudioElement(const QString& name, const QString& file, const QPoint& pos, Id id)
{
    std::unique_ptr<ztc::Element> model = createModel(ztc::ElementAudio::kTypeName, id);
    auto* audio = model ? model->As<ztc::ElementAudio>() : nullptr;
    if (!audio)
        return nullptr;
    const Resource resource = m_layer->page()->courseware()->resourceManager()->add(file, ztc::ResourceLocation::Local);
    audio->SetResId(toLatin1(resource.id()));
    // Stored with the element from its insert, as a video's is, whether or not a save finds its page shown.
    if (const std::optional<ztcm::MediaFacts> facts = ztcm::media_facts::read(file))
        audio->SetDuration(facts->durationMs);
    setUpMediaElement(*audio, name, element_util::audioPlayerSize(false), pos);
    return addElement(std::move(model), nullptr);
}

Element* ElementManager::addVideoElement(const QString& name, const QString& file, const QPoint& pos, Id id)
{
    std::unique_ptr<ztc::Element> model = createModel(ztc::ElementVideo::kTypeName, id);
    auto* video = model ? model->As<ztc::ElementVideo>() : nullptr;
    if (!video)
        return nullptr;
    Courseware* courseware = m_layer->page()->courseware();
    const ztcm::MediaFacts probe = probeVideo(file);
    const QSize size = videoSize(probe.resolution, courseware->size());
    const Resource resource = courseware->resourceManager()->add(file, ztc::ResourceLocation::Local);
    video->SetResId(toLatin1(resource.id()));
    video->SetDuration(probe.durationMs);
    setUpMediaElement(*video, name, size, pos);
    return addElement(std::move(model), nullptr);
}

Element* ElementManager::addTextElement(const QString& html, Id id)
{
    std::unique_ptr<ztc::ElementText> text = createText(id);
    if (!text)
        return nullptr;
    setContent(*text, html);
    text->SetZValue(element_util::maxZValue(m_elements) + 1);
    if (!html.isEmpty()) {
        ShownText shown(*text, text->GetLayout().width);
        shown.document().setHtml(html);
        text->GetLayout().height = shown.boxHeight();
    }
    return addElement(std::move(text), nullptr);
}

std::vector<std::unique_ptr<ztc::ElementText>> ElementManager::addTextElements(const ztc::ElementText& from,
                                                                               const QList<QString>& htmls,
                                                                               bool textArea, const QRect& rect)
{
    std::vector<std::unique_ptr<ztc::ElementText>> texts;
    // The lines are cut as Qt writes fragments, which name what differs from Qt's own regular letters. Cut from HTML
    // that Qt did not write, they name no more than it did, and their letters are shown in their element's font.
    const bool bare = !ztcb::text_util::isQtHtml(QString::fromStdString(from.GetContent()));
    int top = rect.top();
    for (const QString& line : htmls) {
        const QString html = bare ? withoutQtMark(line) : line;
        std::unique_ptr<ztc::ElementText> text = createText(0);
        if (!text)
            continue;
        // Each line keeps the look of the text it came from, and what its own HTML says of its font comes on top.
        *text->GetProperty<ztc::PropertyText>() = *from.GetProperty<ztc::PropertyText>();
        setContent(*text, html);
        ztc::PropertyLayout& layout = text->GetLayout();
        placeInRect(layout, QPoint(rect.left(), top), rect.width());
        text->SetTextArea(textArea);

        ShownText shown(*text, rect.width());
        QTextDocument& document = shown.document();
        document.setHtml(html);
        layout.height = shown.boxHeight();
        QTextCursor start(&document);
        start.setPosition(document.characterCount() > 1 ? 1 : 0);
        const Qt::Alignment alignment = document.begin().blockFormat().alignment();
        // What the line's HTML does not say of its letters stays as the text it came from kept it: in a line of HTML
        // that Qt did not write its element's font, in one that Qt wrote regular upright letters without lines.
        QTextCharFormat format;
        format.setFont(shown.recordedFont());
        if (!bare) {
            format.setFontUnderline(false);
            format.setFontStrikeOut(false);
        }
        format.merge(start.charFormat());
        keepFontOfUnnamedLetters(format, document, from, shown.recordedFont(), bare);
        element_util::setTextFormat(*text, format, alignment ? alignment : Qt::AlignLeft);

        top += layout.height - 2 * ztcb::text_util::kTextMargin + kStackedTextGap;
        texts.push_back(std::move(text));
    }
    return texts;
}

std::unique_ptr<ztc::ElementText> ElementManager::addTextElement(const std::vector<const ztc::ElementText*>& texts,
                                                                 bool textArea, const QRect& rect)
{
    std::unique_ptr<ztc::ElementText> text = texts.empty() ? nullptr : createText(0);
    if (!text)
        return nullptr;
    // In the style of the first text; the text-area flag is the merge's.
    const bool initialArea = text->IsTextArea();
    *text->GetProperty<ztc::PropertyText>() = *texts.front()->GetProperty<ztc::PropertyText>();
    text->SetTextArea(initialArea);
    QStringList htmls;
    for (const ztc::ElementText* merged : texts)
        htmls.append(QString::fromStdString(merged->GetContent()));
    ShownText shown(*text, rect.width());
    QTextCursor cursor(&shown.document());
    // Where a list is followed by another, an empty block keeps them apart until both are in.
    QList<int> separators;
    for (int k = 0; k < htmls.size(); ++k) {
        const int start = cursor.position();
        ztcb::text_util::insertHtml(cursor, htmls[k]);
        shown.nameUnnamedLetters(start, cursor.position(), ztcb::text_util::unnamedLettersFont(*texts[k]));
        const bool last = k == htmls.size() - 1;
        const bool listed = cursor.currentList() != nullptr;
        const bool nextListed = !last && endsInList(htmls[k + 1]);
        if (listed && nextListed) {
            leaveList(cursor);
            separators.append(cursor.position());
        } else if (listed && !last) {
            leaveList(cursor);
        } else if (!listed && !nextListed && !last) {
            cursor.insertText(QStringLiteral("\n"));
        }
    }
    for (auto position = separators.crbegin(); position != separators.crend(); ++position) {
        cursor.setPosition(*position);
        cursor.select(QTextCursor::LineUnderCursor);
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else if (cursor.block().length() == 1 && cursor.block().previous().isValid())
            // An empty separator has no line to select; it goes itself, or it stays as a blank line.
            cursor.deletePreviousChar();
    }
    ztc::PropertyLayout& layout = text->GetLayout();
    layout.height = shown.boxHeight();
    setContent(*text, shown.storedHtml());
    placeInRect(layout, rect.topLeft(), rect.width());
    if (textArea)
        text->SetTextArea(true);
    return text;
}

Element* ElementManager::addTableElement(int type, const QPoint& pos, Id id)
{
    std::unique_ptr<ztc::Element> model = createModel(ztc::ElementTable::kTypeName, id);
    auto* table = model ? model->As<ztc::ElementTable>() : nullptr;
    if (!table)
        return nullptr;
    // The sizes come first, so that the rows and columns made below take them.
    table->SetHorizontalDefaultSectionSize(kColumnWidth);
    table->SetVerticalDefaultSectionSize(kRowHeight);
    table->SetZValue(element_util::maxZValue(m_elements) + 1);

    ztc::PropertyText textStyle;
    textStyle.fontFamily = kCellFontFamily;
    textStyle.fontSize = kCellFontSize;
    textStyle.fontColor = kCellFontColor;
    textStyle.hAlign = ztc::TextHAlign::Left;
    textStyle.textArea = false;
    table->SetDefaultTextStyleOption(textStyle);
    ztc::PropertyBorderTable borderStyle;
    borderStyle.fillColor = kCellFillColor;
    borderStyle.color = kCellBorderColor;
    borderStyle.thickness = 1;
    table->SetDefaultBorderStyleOption(borderStyle);
    table->SetColumnCount(kTableColumns);
    table->SetRowCount(kTableRows);

    const auto headers = static_cast<TableHeaders>(type);
    if (headers == TableHeaders::FirstRow || headers == TableHeaders::Both) {
        for (int column = 0; column < kTableColumns; ++column)
            table->GetItem(0, column)->SetBackgroundColor(kHeaderFillColor);
    }
    if (headers == TableHeaders::FirstColumn || headers == TableHeaders::Both) {
        for (int row = 0; row < kTableRows; ++row)
            table->GetItem(row, 0)->SetBackgroundColor(kHeaderFillColor);
    }
    ztc::PropertyLayout& layout = table->GetLayout();
    layout.width = kTableSize.width();
    layout.height = kTableSize.height();
    setElementInitPos(*model, pos);
    return addElement(std::move(model), nullptr);
}
