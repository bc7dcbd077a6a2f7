/*
 * Drives the look-up panel: it sends a text to the dictionary, pages through the entries that come
 * back and keeps two buttons in step with the learner's vocabulary book. translate() empties the
 * panel and sends the look-up; onTranslate() turns the reply into entries or a message, and an
 * entry put on show is then checked against the book unless its state is known. m_pendingRequest
 * holds the id of the request that is out, 0 for none, and m_index points into m_entries.
 */
#include "player/widgets/translate/translate_widget.h"

#include "base/log_stream.h"
#include "base/widgets/toast_label.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/widgets/translate/translate_entry_widget.h"
#include "player/widgets/transport.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace ztcp {

namespace {

constexpr int kToastMs = 2000;
constexpr int kInBook = 1;
constexpr int kNotAdded = -1;
const QString kNarrowFind = QStringLiteral("border-left-width:19px;");
const QString kWideFind = QStringLiteral("border-left-width:86px;");

// Made without a parent; the layout that takes the button in gives it one. With default and
// autoDefault off, Enter in a surrounding dialog does not click it.
QPushButton* flatButton(const char* name, const QString& text = {})
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setDefault(false);
    button->setAutoDefault(false);
    return button;
}

QFrame* frameAround(const char* name, QWidget* widget)
{
    auto* frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    return frame;
}

// The book's "status" in the data of a reply; nothing when the reply carries none.
std::optional<int> bookStatus(const ztcb::Response& response)
{
    const QJsonObject data = response.data.toObject();
    if (response.status != 0 || data.isEmpty())
        return std::nullopt;
    return data.value(QStringLiteral("status")).toInt();
}

} // namespace

TranslateWidget::TranslateWidget(Player* player, Transport* transport, QWidget* parent)
    : QFrame(parent)
    , m_player(player)
    , m_transport(transport)
{
    setupUi();
}

TranslateWidget::~TranslateWidget()
{
    // The handlers hold this widget, so a request still out has to be dropped before the widget is
    // gone.
    cancelPending();
}

void TranslateWidget::setupUi()
{
    m_background = new QFrame(this);
    m_background->setObjectName(QStringLiteral("background"));

    auto* client = new QFrame;
    client->setObjectName(QStringLiteral("client_area"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client);

    auto* title = new QFrame;
    title->setObjectName(QStringLiteral("title"));
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(4, 0, 4, 0);
    titleLayout->setSpacing(0);
    m_previous = flatButton("previous");
    m_next = flatButton("next");
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("title_text"));
    m_title->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(frameAround("previous_frame", m_previous));
    titleLayout->addWidget(m_title, 1);
    titleLayout->addWidget(frameAround("next_frame", m_next));

    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setAutoFillBackground(false);
    m_area->viewport()->setAutoFillBackground(false);
    m_entryView = new TranslateEntryWidget;
    // The area is not told to resize its widget, so resizeViewToContent() has to set the entry
    // view's size whenever the entry changes.
    m_area->setWidget(m_entryView);
    m_area->hide();

    m_errorText = new QLabel;
    m_errorText->setObjectName(QStringLiteral("err_text"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_viewWord = flatButton("view_word", tr("View Word"));
    m_viewWord->hide();
    m_addWord = flatButton("add_word", tr("Add Word"));
    m_findWord = flatButton("find_word", tr("Find Word"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_viewWord);
    buttons->addWidget(m_addWord);
    buttons->addWidget(m_findWord);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_errorText, 1);
    layout->addLayout(buttons);

    connect(m_previous, &QPushButton::clicked, this, &TranslateWidget::onPreviousClicked);
    connect(m_next, &QPushButton::clicked, this, &TranslateWidget::onNextClicked);
    connect(m_addWord, &QPushButton::clicked, this, &TranslateWidget::addNewWord);
    connect(m_findWord, &QPushButton::clicked, this, &TranslateWidget::findWord);
    connect(m_viewWord, &QPushButton::clicked, this, &TranslateWidget::viewWord);
    // Comes last because cancel() touches the widgets made above; it also gives the panel its
    // empty starting state.
    cancel();
}

// Codes that differ are mapped, "ge" to "de" and "sp" to "es"; a code not in the table passes
// through as it is, so "cn" stays "cn".
QString TranslateWidget::dictionaryLanguage(const QString& code)
{
    static const QHash<QString, QString> codes{{QStringLiteral("en"), QStringLiteral("en")},
                                               {QStringLiteral("jp"), QStringLiteral("jp")},
                                               {QStringLiteral("fr"), QStringLiteral("fr")},
                                               {QStringLiteral("ge"), QStringLiteral("de")},
                                               {QStringLiteral("sp"), QStringLiteral("es")}};
    return codes.value(code, code);
}

QString TranslateWidget::sourceLanguage() const
{
    return dictionaryLanguage(m_player->settings()->coursewareLang());
}

void TranslateWidget::translate(const QString& text)
{
    cancel();
    if (text.isEmpty())
        return;
    m_text = text;
    m_pendingRequest = m_transport->translate(sourceLanguage(), dictionaryLanguage(m_targetLanguage), text,
                                              {this, &TranslateWidget::onTranslate});
}

void TranslateWidget::onTranslate(const ztcb::Request& request, const ztcb::Response& response)
{
    if (request.seq != m_pendingRequest)
        return;
    // Cleared before setContent(), which may end in checkWord() and store the id of a new request
    // here; clearing afterwards would lose that id, and onCheck() would drop its reply.
    m_pendingRequest = 0;
    // The request itself logs a network that is away.
    if (response.status != 0 && response.status != kNoNetwork)
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "translate error:" << response.status << response.message;
    if (response.status == kNoNetwork) {
        setContent(kShowNoNetwork);
    } else if (response.status != 0) {
        setContent(kShowNotFound);
    } else {
        QList<TranslatEntry> entries;
        for (const QJsonValue& entry : response.data.toObject().value(QStringLiteral("entries")).toArray())
            entries.append(TranslatEntry::fromJson(entry.toObject()));
        setContent(entries);
    }
    if (response.status != kStayHidden) {
        show();
        raise();
    }
}

void TranslateWidget::setContent(const QList<TranslatEntry>& entries)
{
    if (entries.isEmpty())
        return setContent(kShowNotFound);
    m_entries = entries;
    m_index = 0;
    m_previous->hide();
    m_next->setVisible(m_entries.size() > 1);
    m_errorText->hide();
    m_viewWord->hide();
    m_addWord->show();
    m_addWord->setEnabled(true);
    m_findWord->setStyleSheet(kNarrowFind);
    m_area->verticalScrollBar()->setValue(0);
    m_title->setText(m_entries.first().queryWord);
    m_entryView->setEntry(m_entries.first());
    m_area->show();
    // onTranslate() calls show() only after this method, so the viewport may not have its final
    // size yet; the sizing waits until control is back in the event loop.
    QTimer::singleShot(1, this, &TranslateWidget::resizeViewToContent);
    checkWord();
}

// Reached with m_entries already emptied by cancel(), so the title comes from the looked-up text,
// and Find Word falls back to the same text.
void TranslateWidget::setContent(int code)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_area),
          static_cast<QWidget*>(m_viewWord), static_cast<QWidget*>(m_addWord)})
        widget->hide();
    m_findWord->setStyleSheet(kWideFind);
    m_title->setText(m_text);
    if (code == kShowNoNetwork)
        m_errorText->setText(tr("Network is not connected, please connect to the Internet"));
    else if (code == kShowNotFound)
        m_errorText->setText(tr("Sorry, not found"));
    m_errorText->show();
}

void TranslateWidget::showEntry()
{
    // With three entries, index 0 offers only Next, index 1 both and index 2 only Previous.
    // m_index must be in range here; the two click handlers check that before they move it.
    m_previous->setVisible(m_index > 0);
    m_next->setVisible(m_index < m_entries.size() - 1);
    const TranslatEntry& entry = m_entries[m_index];
    m_viewWord->setVisible(entry.inVocabularyBook);
    m_addWord->setVisible(!entry.inVocabularyBook);
    m_addWord->setEnabled(true);
    m_title->setText(entry.queryWord);
    m_entryView->setEntry(entry);
    resizeViewToContent();
    m_area->verticalScrollBar()->setValue(0);
    checkWord();
}

void TranslateWidget::onPreviousClicked()
{
    if (m_index <= 0)
        return;
    --m_index;
    showEntry();
}

void TranslateWidget::onNextClicked()
{
    if (m_index >= m_entries.size() - 1)
        return;
    ++m_index;
    showEntry();
}

void TranslateWidget::cancelPending()
{
    // std::exchange sets the field to 0 before cancelRequest() is entered, so it no longer names
    // the request while that is being cancelled.
    if (m_pendingRequest)
        m_transport->cancelRequest(std::exchange(m_pendingRequest, 0));
}

void TranslateWidget::checkWord()
{
    // Comes before the early return: onCheck() writes to the entry at m_index, so a check sent for
    // the entry just left must not be answered into this one.
    cancelPending();
    // Once answered, an entry is not asked about again; paging back to it uses the stored state.
    if (!hasCurrentEntry() || m_entries[m_index].bookStateKnown)
        return;
    const TranslatEntry& entry = m_entries[m_index];
    m_pendingRequest = m_transport->checkWord(entry.wordId, entry.queryWord, sourceLanguage(),
                                              dictionaryLanguage(m_targetLanguage), {this, &TranslateWidget::onCheck});
}

void TranslateWidget::onCheck(const ztcb::Request& request, const ztcb::Response& response)
{
    if (request.seq != m_pendingRequest)
        return;
    m_pendingRequest = 0;
    // An empty optional is unequal to 1, so a failed or empty reply counts as not in the book.
    const bool inBook = bookStatus(response) == kInBook;
    if (hasCurrentEntry()) {
        m_entries[m_index].bookStateKnown = true;
        m_entries[m_index].inVocabularyBook = inBook;
    }
    m_viewWord->setVisible(inBook);
    m_addWord->setVisible(!inBook);
}

void TranslateWidget::addNewWord()
{
    // Also drops a check still out, whose reply could otherwise bring Add Word back after the word
    // was added.
    cancelPending();
    if (!hasCurrentEntry())
        return;
    // Disabled until the reply or a move to another entry, so a second click cannot send the same
    // word again.
    m_addWord->setEnabled(false);
    const TranslatEntry& entry = m_entries[m_index];
    m_pendingRequest =
        m_transport->addNewWord(entry.wordId, entry.queryWord, sourceLanguage(), dictionaryLanguage(m_targetLanguage),
                                {this, &TranslateWidget::onAddNewWord});
}

void TranslateWidget::onAddNewWord(const ztcb::Request&, const ztcb::Response& response)
{
    const std::optional<int> status = bookStatus(response);
    if (!status || *status == kNotAdded) {
        ztcb::ToastLabel::showMessage(tr("Error, try again"), this, kToastMs);
        m_addWord->setEnabled(true);
        return;
    }
    // Status 1 only adds the notice; a word newly added and one already there both end with View
    // Word in place of Add Word.
    if (*status == kInBook)
        ztcb::ToastLabel::showMessage(tr("Exist"), this, kToastMs);
    m_viewWord->show();
    m_addWord->hide();
    if (hasCurrentEntry())
        m_entries[m_index].inVocabularyBook = true;
    m_addWord->setEnabled(true);
}

QString TranslateWidget::findWordUrl() const
{
    // For source "fr" and the word "a/b" the address ends in "fr/a%2Fb"; for "en" the segment is
    // "w". Nothing is put between the site URL and the segment, so the site URL must bring its own
    // closing slash.
    const QString word = hasCurrentEntry() ? m_entries[m_index].queryWord : m_text;
    const QString source = sourceLanguage();
    const QString segment = source == QLatin1String("jp")   ? QStringLiteral("jp/jc")
                            : source == QLatin1String("en") ? QStringLiteral("w")
                                                            : source;
    // One path segment, whatever the word holds.
    return m_player->serviceEnviorments().currentLine().dictSiteUrl + segment + QLatin1Char('/')
           + QString::fromLatin1(QUrl::toPercentEncoding(word));
}

void TranslateWidget::findWord()
{
    openUrl(QUrl(findWordUrl(), QUrl::TolerantMode));
}

void TranslateWidget::viewWord()
{
    openUrl(QUrl(m_player->serviceEnviorments().currentLine().dictSiteUrl + QStringLiteral("scb/")));
}

void TranslateWidget::openUrl(const QUrl& url)
{
    emit urlOpened(url);
    QDesktopServices::openUrl(url);
}

// Sizes the entry view by hand: full viewport width if the entry fits, otherwise narrower by the
// scroll bar. In a 300 by 200 viewport, an entry 500 high with a 16 wide bar gets a width of 284,
// and its height is measured again because text wraps earlier.
void TranslateWidget::resizeViewToContent()
{
    // The size the viewport would have without scroll bars, so a bar left over from the last entry
    // does not shrink the result.
    const QSize viewport = m_area->maximumViewportSize();
    if (viewport.width() < 1 || viewport.height() < 1)
        return;
    int width = viewport.width();
    int height = m_entryView->heightForWidth(width);
    if (height < 0)
        height = m_entryView->sizeHint().height();
    if (height > viewport.height() && m_area->verticalScrollBar()) {
        width -= m_area->verticalScrollBar()->sizeHint().width();
        height = qMax(m_entryView->heightForWidth(width), m_entryView->sizeHint().height());
    }
    m_entryView->setMinimumWidth(width);
    m_entryView->setMaximumHeight(qMax(height, viewport.height()));
    m_entryView->resize(width, height);
}

// Brings the panel back to its empty state and may run repeatedly. The error text stays visible
// but blank, filling the space that the hidden area gives up.
void TranslateWidget::cancel()
{
    cancelPending();
    m_previous->hide();
    m_next->hide();
    m_area->hide();
    m_entryView->clear();
    m_viewWord->hide();
    m_addWord->hide();
    m_addWord->setEnabled(true);
    m_findWord->setStyleSheet(kNarrowFind);
    m_errorText->clear();
    m_errorText->show();
    m_index = 0;
    m_entries.clear();
}

void TranslateWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_background->setGeometry(rect());
    m_background->lower();
}

// Hiding the panel ends the look-up: the entries are gone, and a late look-up reply cannot bring
// the panel up again.
void TranslateWidget::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    cancel();
}

} // namespace ztcp
