#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QList>

#include <memory>

struct FontInfo;
class FontItem;
class QLabel;

/// The weight chooser of the text panel. Its popup lists the fonts of one series: installed ones first, then those
/// that can be downloaded, then those that cannot be used. The catalogue owns the records.
class FontComboBox : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kMaxPopupHeight = 360;

    explicit FontComboBox(QWidget* parent = nullptr);
    ~FontComboBox() override;

    /// Shows `weight`; the current font becomes the first of `fonts` with it, or stays when none has it.
    void setWeight(const QString& weight);
    /// The current font's weight; null while there is none.
    QString weight() const;
    void initPopupList();
    /// Rebuilds the rows and opens the popup.
    void showPopup();
    /// Starts the download of the font through its row; the owner opens the popup first.
    void downloadFont(FontInfo* font);
    /// Only the look changes: the combo stays enabled.
    void setSelectDisabled(bool disabled);
    QFrame* popup() const { return m_popup.get(); }
    QList<FontItem*> items() const { return m_items; }

    /// The fonts of one series, in the catalogue's order.
    QList<FontInfo*> fonts;

signals:
    void fontSelected(const QString& value);
    void downloadSuccess(FontInfo* fi);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClicked(FontItem* item);
    void clearRows();

    FontInfo* m_current = nullptr;
    QList<FontItem*> m_items;
    QElapsedTimer m_hideClock;
    QLabel* m_weight;
    QLabel* m_arrow;
    std::unique_ptr<QFrame> m_popup; ///< A window of its own, without parent.
};
