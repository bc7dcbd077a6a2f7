#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QList>

struct LanguageFont;
class FontSeriesItem;
class QLabel;
class QScrollArea;

/// The font chooser of the text panel. Its popup, built at the first opening and kept, lists the catalogue's series
/// in three sections: ready to use, to download ("recommend font") and unusable ("disabled font"). Rows and their
/// downloads survive closing and reopening.
class FontSeriesComboBox : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kPopupHeight = 480;
    static constexpr int kNameWidth = 180;

    explicit FontSeriesComboBox(QWidget* parent = nullptr);

    /// Shows `name` elided to kNameWidth; the stored name stays whole.
    void setFontName(const QString& name);
    QString fontName() const { return m_name; }
    /// Shows the series that holds `family`; none for a family of no series.
    void setFontFamily(const QString& family);
    void showPopup();
    void setSelectDisabled(bool disabled);
    QFrame* popup() const { return m_popup; }
    QList<FontSeriesItem*> items() const { return m_items; }

    /// The catalogue's groups, assigned before the popup first opens.
    QList<LanguageFont*> languageFonts;

signals:
    /// The family of the chosen series' default font; null when it has none.
    void fontSelected(const QString& value);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPopup();
    void addSection(const QString& heading, const QString& headingName);
    void onClicked(FontSeriesItem* item);

    QString m_name;
    QList<FontSeriesItem*> m_items;
    QElapsedTimer m_hideClock;
    QLabel* m_nameLabel;
    QLabel* m_arrow;
    QFrame* m_popup = nullptr;
    QFrame* m_panel = nullptr;
};
