/*
 * Draws one text style as a list row: a rich text sample, the name, a description line and two
 * marks placed over the layout. The row keeps a plain pointer to the style and copies its values
 * into the labels, so an edited style shows only after setTextStyle() or one of the update methods
 * runs again. Hover is a stored state that restyles the row and its labels together, set by the
 * mouse or held on by the highlight flag. Renaming opens an editor over the name and only emits
 * signals; the style itself is not written here.
 */
#include "editor/properties/text/text_style_list_view_item.h"

#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "model/libraries/text_style.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Both marks are placed by hand, in pixels from the row's top left corner, since they are not in
// the layout.
constexpr QPoint kCheckedIconPos(7, 13);
constexpr QPoint kMenuIconPos(200, 11);
// Every sample is drawn this high, whatever the style's size.
constexpr int kSampleSize = 24;
/// A style's name takes any length, as a line edit does by default.
constexpr int kNameLengthUnbounded = 32767;

// The sample's rich text; %1 alignment, %2 line height, %3 family, %4 size, %5 to %7 weight, slant and decoration,
// %8 colour, %9 script, %10 the sample.
const char kSnapshotTemplate[] =
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">p, li { white-space: pre-wrap; "
    "}</style></head><body style=\" font-family:'Source Han Sans CN Regular'; font-size:24px; font-weight:400; "
    "font-style:normal;\"><p align=\"%1\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
    "margin-right:0px; -qt-block-indent:0; text-indent:0px; line-height:%2; -qt-line-height-type: fixed;\"><span "
    "style=\" font-family:'%3'; font-size:%4px; %5 %6 %7 color:%8;%9\">%10</span></p></body></html>";

// Each value other than Left and Center gives "right".
QString alignmentOf(ztc::TextHAlign align)
{
    switch (align) {
    case ztc::TextHAlign::Left:
        return QStringLiteral("left");
    case ztc::TextHAlign::Center:
        return QStringLiteral("center");
    default:
        return QStringLiteral("right");
    }
}

// Both flags share one declaration, because a second text-decoration would replace the first: with
// both set the result is " text-decoration:underline line-through;". With neither, nothing is
// added to the span.
QString decorationOf(const ztc::TextStyle& style)
{
    if (!style.underline && !style.strikeOut)
        return QString();
    return QStringLiteral(" text-decoration:") + (style.underline ? QStringLiteral("underline ") : QString())
           + (style.strikeOut ? QStringLiteral("line-through") : QString()) + QLatin1Char(';');
}

QString scriptOf(ztc::TextScript script)
{
    if (script == ztc::TextScript::Normal)
        return QString();
    return QStringLiteral(" vertical-align:")
           + (script == ztc::TextScript::Superscript ? QStringLiteral("super") : QStringLiteral("sub"))
           + QLatin1Char(';');
}

/// Replaces each %N of the template by the N-th value, in one pass, so that values are never read as placeholders.
QString filled(const QString& pattern, const QStringList& values)
{
    QString result;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            // The whole run of digits is taken, so "%10" gives the tenth value and not the first
            // one followed by a "0". The run ends at the first other character: "%4px" is number 4
            // and "px" stays.
            int end = i + 1;
            while (end < pattern.size() && pattern[end].isDigit())
                ++end;
            const int number = pattern.mid(i + 1, end - i - 1).toInt();
            // A number without a value is not replaced: with ten values, "%11" falls through and
            // is copied as it stands, one character at a time.
            if (number >= 1 && number <= values.size()) {
                result += values[number - 1];
                // The loop's own step then lands on the first character after the digits.
                i = end - 1;
                continue;
            }
        }
        result += pattern[i];
    }
    return result;
}

// Measures with the label's own font, so the cut fits the font that the label has at the time of
// the call; a later font change needs a new call.
QString elided(const QLabel& label, const QString& text)
{
    return label.fontMetrics().elidedText(text, Qt::ElideRight, TextStyleListViewItem::kLabelWidth);
}

} // namespace

TextStyleListViewItem::TextStyleListViewItem(ztc::TextStyle* style, bool readOnly, QWidget* parent)
    : QFrame(parent)
    , m_style(style)
    , m_checkedIcon(new QFrame(this))
    , m_snapshot(new QLabel(this))
    , m_nameLabel(new QLabel(this))
    , m_descLabel(new QLabel(this))
{
    m_checkedIcon->setObjectName("checked_icon");
    m_checkedIcon->move(kCheckedIconPos);
    // Clicks on the check mark go through to the row beneath it.
    m_checkedIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_checkedIcon->hide();
    m_snapshot->setObjectName("snapshot");
    m_snapshot->setTextFormat(Qt::RichText);
    m_snapshot->setAlignment(Qt::AlignCenter);
    m_nameLabel->setObjectName("name");
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_descLabel->setObjectName("desc");
    m_descLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addStretch();
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_descLabel);
    texts->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 7, 0, 7);
    layout->setSpacing(6);
    layout->addWidget(m_snapshot, 0, Qt::AlignCenter);
    layout->addLayout(texts);
    layout->addStretch();

    // A read-only row gets no menu mark: m_menuIcon stays null, which setHover() and callers of
    // menuIcon() must allow for.
    if (!readOnly) {
        m_menuIcon = new QFrame(this);
        m_menuIcon->setObjectName("menu_icon");
        m_menuIcon->move(kMenuIconPos);
        m_menuIcon->hide();
        m_menuIcon->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_menuIcon, &QWidget::customContextMenuRequested, this, &TextStyleListViewItem::contextMenuRequested);
    }
    // Runs after the labels and the menu mark exist, as it gives all of them their first look.
    setHover(false);
    setTextStyle(style);
    setFocusPolicy(Qt::ClickFocus);
}

// Passing the pointer already held is useful: it reads the changed style again. Null empties the
// labels and their tooltips, so nothing of the former style is left on the row.
void TextStyleListViewItem::setTextStyle(ztc::TextStyle* style)
{
    m_style = style;
    if (style) {
        updateSnapshot();
        updateName();
        updateDesc();
        return;
    }
    for (QLabel* label : {m_snapshot, m_nameLabel, m_descLabel}) {
        label->clear();
        label->setToolTip(QString());
    }
}

// The list of values must keep the order of the template's numbers. The style's own size is left
// out: line height and font size both take kSampleSize, so a style of 96 px is still drawn at 24.
QString TextStyleListViewItem::snapshotHtml(const ztc::TextStyle& style)
{
    // Sample, family and colour are the user's text: escaped, so that a sample such as "a<b" shows as typed.
    return filled(QString::fromLatin1(kSnapshotTemplate),
                  {alignmentOf(style.hAlign), QString::number(kSampleSize),
                   QString::fromStdString(style.fontFamily).toHtmlEscaped(), QString::number(kSampleSize),
                   style.bold ? QStringLiteral(" font-weight:600;") : QString(),
                   style.italic ? QStringLiteral(" font-style:italic;") : QString(), decorationOf(style),
                   QString::fromStdString(style.fontColor).toHtmlEscaped(), scriptOf(style.script),
                   QString::fromStdString(style.sample).toHtmlEscaped()});
}

void TextStyleListViewItem::updateSnapshot()
{
    if (m_style)
        m_snapshot->setText(snapshotHtml(*m_style));
}

void TextStyleListViewItem::updateName()
{
    if (!m_style)
        return;
    const QString name = QString::fromStdString(m_style->name);
    m_nameLabel->setText(elided(*m_nameLabel, name));
    m_nameLabel->setToolTip(name);
}

// Shows the style's real size, unlike the sample: family "Arial" at 36 gives a text that begins
// "Arial-36px-". The full text goes to the tooltips of both the description and the sample, as the
// label may show it cut.
void TextStyleListViewItem::updateDesc()
{
    if (!m_style)
        return;
    const QString text = QStringLiteral("%1-%2px-%3")
                             .arg(QString::fromStdString(m_style->fontFamily))
                             .arg(m_style->fontSize)
                             .arg(QString::fromStdString(m_style->fontColor));
    m_descLabel->setText(elided(*m_descLabel, text));
    m_descLabel->setToolTip(text);
    m_snapshot->setToolTip(text);
}

void TextStyleListViewItem::setHover(bool on)
{
    m_hover = on;
    // These selectors match the class name and the object names set in the constructor; a name
    // changed in one place only would lose its colours.
    setStyleSheet(on ? "TextStyleListViewItem{background:#6698FF;}" : "TextStyleListViewItem{background:transparent;}");
    m_snapshot->setStyleSheet(on ? "QLabel#snapshot{background:#999999;}" : "QLabel#snapshot{background:white;}");
    m_nameLabel->setStyleSheet(on ? "QLabel#name{color:white;}" : "QLabel#name{color:#cccccc;}");
    m_descLabel->setStyleSheet(on ? "QLabel#desc{color:white;}" : "QLabel#desc{color:#999999;}");
    if (m_menuIcon)
        m_menuIcon->setVisible(on);
}

// With `on` false and `updateFromCursor` false, the row keeps its present look until the next
// enter or leave event. With `updateFromCursor`, the cursor's position decides at once, since no
// leave event need follow.
void TextStyleListViewItem::setAlwaysHighlighted(bool on, bool updateFromCursor)
{
    m_alwaysHighlighted = on;
    if (on)
        setHover(true);
    else if (updateFromCursor)
        setHover(contentsRect().contains(mapFromGlobal(QCursor::pos())));
}

void TextStyleListViewItem::setChecked(bool checked)
{
    m_checkedIcon->setVisible(checked);
}

bool TextStyleListViewItem::isChecked() const
{
    // Asks for the mark's own hidden flag, not isVisible(), which would be false for a checked row
    // whenever the row or its popup is not on screen.
    return !m_checkedIcon->isHidden();
}

void TextStyleListViewItem::rename()
{
    if (!m_style)
        return;
    // The editor covers the full label width, however short the name: a label 60 wide is widened
    // by 145 - 60 = 85.
    LineEdit* edit =
        in_place_edit::start(this, m_nameLabel->geometry().adjusted(0, 0, kLabelWidth - m_nameLabel->width(), 0),
                             QString::fromStdString(m_style->name), QStringLiteral("edit"), kNameLengthUnbounded,
                             [this](const QString& name) {
                                 // The style is tested again because the row may have been given
                                 // another one, or none, since the editor opened. An empty or
                                 // unchanged name emits nothing.
                                 if (m_style && !name.isEmpty() && name != QString::fromStdString(m_style->name)) {
                                     // The rename is requested before the change is announced, so
                                     // directly connected receivers of changed() run after those
                                     // that handle the new name.
                                     emit renameRequested(name);
                                     emit changed(true);
                                 }
                             });
    edit->selectAll();
}

void TextStyleListViewItem::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    setHover(true);
}

void TextStyleListViewItem::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    // While the highlight is held, leaving the row does not drop it; setAlwaysHighlighted() has to
    // end it.
    if (!m_alwaysHighlighted)
        setHover(false);
}
