#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QList>
#include <QVariant>

class ComboSelectionItem;
class QLabel;
class QScrollArea;

/// The editor's drop-down selection box. Its rows are ComboSelectionItems in a frameless pop-up list; the whole look
/// comes from the style sheet through object names and the "selection" and "hovered" properties. Index-taking calls
/// tolerate any index. A text too long for the box ends in "…".
///
/// Keys: Up, Down, Home and End choose another enabled row; Space, Alt+Down and F4 open the list, in which Up
/// and Down move the highlight, Return or Space chooses and Escape closes without choosing.
class ComboSelection : public QFrame
{
    Q_OBJECT

public:
    /// The pop-up list grows with its rows up to this height, then scrolls.
    static constexpr int kMaxPopupHeight = 200;

    explicit ComboSelection(QWidget* parent = nullptr);

    /// Rows made after this call get an icon label.
    void setUseIcon(bool useIcon) { m_useIcon = useIcon; }

    void addItem(const QString& text, const QVariant& data = {}, bool enabled = true);
    /// Leaves the current index as it is, also when rows before it shift.
    void insertItem(int index, const QString& text, const QVariant& data = {}, bool enabled = true);
    int count() const { return m_items.size(); }
    /// Emits nothing.
    void clear();
    /// What the box shows, dimmed, while it has no rows: what the author can do to get some.
    void setEmptyText(const QString& text);

    int currentIndex() const { return m_currentIndex; }
    /// Out of range: no current row, the label keeps its text, and nothing is emitted.
    void setCurrentIndex(int index);
    QString currentText() const;
    void setCurrentText(const QString& text);
    QVariant currentData() const;

    QVariant itemData(int index) const;
    void setItemData(int index, const QVariant& data);
    QString itemText(int index) const;
    ComboSelectionItem* itemAt(int index) const;
    void setItemEnabled(int index, bool enabled);

    /// Opens the list there, or as far left as keeps it within that point's screen.
    void showPopup(const QPoint& globalTopLeft);
    /// The list frame's preferred height plus 3, at most kMaxPopupHeight.
    int popupHeight();
    /// As wide as the longest row needs, with the scroll bar when the list scrolls: at least the box's width, at most
    /// `room`.
    int popupWidth(int room);
    void hidePopup();

signals:
    void currentIndexChanged(int index);
    void enter(int index);
    void leave(int index);
    /// Just before the list opens, so that the owner can enable or disable rows.
    void showPopupWidget(bool contains = true);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onItemActivated();
    void onItemEnter();
    void onItemLeave();
    int indexOfSender() const;
    void updateItemStyles();
    void openPopup();
    /// The enabled row nearest to `from` in the direction `step` (+1 or -1), `from` itself included; -1 when none.
    int enabledRowFrom(int from, int step) const;
    void highlight(int index);
    void showEmptyText(bool shown);
    /// Keys while the list is open; true when the key was taken.
    bool popupKeyPress(const QKeyEvent& event);

    QList<ComboSelectionItem*> m_items;
    int m_currentIndex = -1;
    // The row under the pointer or the keyboard in the open list.
    int m_highlighted = -1;
    bool m_useIcon = false;
    bool m_heightStale = false;
    QString m_emptyText;
    QElapsedTimer m_hideClock;

    QLabel* m_label;
    QFrame* m_popup;
    QScrollArea* m_scrollArea;
    QFrame* m_list;
};
