#pragma once

#include <QFrame>
#include <QList>

class Courseware;
class QVBoxLayout;
class TextStyleListViewItem;

namespace ztc {
struct TextStyle;
}

/// The list of one courseware's text styles, which follows its style library. A click applies a style; unless
/// read-only, each item's menu renames it, edits its sample or deletes it.
class TextStyleListView : public QFrame
{
    Q_OBJECT

public:
    TextStyleListView(Courseware* courseware, bool readOnly, QWidget* parent = nullptr);

    const QList<TextStyleListViewItem*>& items() const { return m_items; }
    void addStyle(ztc::TextStyle* style);
    void removeAt(int index);
    /// Adds a copy to the library and starts renaming it.
    void newTextStyle(const ztc::TextStyle& style);
    void setTextStyleChecked(ztc::TextStyle* style);
    TextStyleListViewItem* itemAt(const QPoint& pos) const;
    void onItemClicked(TextStyleListViewItem* item);
    /// The menu of the item that a request names: the one under the pointer where the request says, or the one whose
    /// menu icon asked. The request's own position counts, never the global pointer mapped to the list, which the
    /// window system may place wrongly for a window that it has framed.
    void showItemContextMenu(TextStyleListViewItem* item);

signals:
    void editSampleRequested(ztc::TextStyle* style);
    void applyRequested(const ztc::TextStyle& style);
    void ensureVisibleRequest(int x, int y, int xmargin, int ymargin);
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void takeNewSize();

    Courseware* m_courseware;
    bool m_readOnly;
    QVBoxLayout* m_layout;
    QList<TextStyleListViewItem*> m_items;
    bool m_pressed = false;
    QPoint m_pressPosition;
};
