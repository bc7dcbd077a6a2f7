#pragma once

#include "player/widgets/translate/translate_entry.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QScrollArea;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

namespace ztcp {

class Player;
class TranslateEntryWidget;
class Transport;

/// The look-up panel beside selected text: the dictionary's entries one at a time, and the learner's vocabulary book.
/// At most one request is out at a time; each new one cancels the one before.
class TranslateWidget : public QFrame
{
    Q_OBJECT

public:
    /// The dictionary's answers that the panel tells apart.
    static constexpr int kNoNetwork = 10002;
    static constexpr int kStayHidden = 10003;

    TranslateWidget(Player* player, Transport* transport, QWidget* parent);
    ~TranslateWidget() override;

    /// Looks the text up, and shows the panel with the answer.
    void translate(const QString& text);
    /// Drops the request that is out and empties the panel.
    void cancel();

    const QList<TranslatEntry>& entries() const { return m_entries; }
    int currentIndex() const { return m_index; }
    /// The language codes of the dictionary.
    QString sourceLanguage() const;
    static QString dictionaryLanguage(const QString& code);
    /// The address that Find Word opens.
    QString findWordUrl() const;

signals:
    /// Find Word and View Word open the dictionary's site; tests listen here instead of a browser.
    void urlOpened(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// Message codes of setContent().
    static constexpr int kShowNoNetwork = 4;
    static constexpr int kShowNotFound = 101;

    void setupUi();
    void setContent(const QList<TranslatEntry>& entries);
    void setContent(int code);
    void showEntry();
    void checkWord();
    void addNewWord();
    void findWord();
    void viewWord();
    void resizeViewToContent();
    void cancelPending();
    void openUrl(const QUrl& url);
    void onTranslate(const ztcb::Request& request, const ztcb::Response& response);
    void onCheck(const ztcb::Request& request, const ztcb::Response& response);
    void onAddNewWord(const ztcb::Request& request, const ztcb::Response& response);
    void onPreviousClicked();
    void onNextClicked();
    bool hasCurrentEntry() const { return m_index >= 0 && m_index < m_entries.size(); }

    Player* const m_player;
    Transport* const m_transport;
    int m_pendingRequest = 0;
    QString m_text;
    const QString m_targetLanguage = QStringLiteral("cn");
    QList<TranslatEntry> m_entries;
    int m_index = 0;

    QFrame* m_background = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_title = nullptr;
    QScrollArea* m_area = nullptr;
    TranslateEntryWidget* m_entryView = nullptr;
    QLabel* m_errorText = nullptr;
    QPushButton* m_viewWord = nullptr;
    QPushButton* m_addWord = nullptr;
    QPushButton* m_findWord = nullptr;
};

} // namespace ztcp
