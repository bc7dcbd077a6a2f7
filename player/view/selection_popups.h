#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace ztcp {

class ContextMenu;
class Player;
class TranslateWidget;

/// What comes up beside selected text. It goes away with the selection, and on a click anywhere else.
class SelectionPopups : public QObject
{
    Q_OBJECT

public:
    /// The pop-ups become children of `view`, and keep above the top of `floor`, which is another.
    SelectionPopups(Player* player, QWidget* view, const QWidget* floor);

    /// The rectangles are on the screen; an empty text is no selection.
    void setSelection(const QString& text, const QRect& start, const QRect& end, const QRect& lineRect);
    void hide();

    /// The part of a selection that lies on its first line.
    static QRect selectionRect(const QRect& start, const QRect& end, const QRect& lineRect);
    /// Made on the first selection that translation is on for.
    TranslateWidget* translateWidget() const { return m_translateWidget; }
    ContextMenu* contextMenu() const { return m_menu; }

    /// Where the translation panel goes: below and right of the selection, as far as the area allows.
    static QPoint bestTranslatePos(QRect selection, const QRect& area);

signals:
    void addNoteRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideUnless(const QPoint& globalPos);

    Player* const m_player;
    QWidget* const m_view;
    const QWidget* const m_floor;
    ContextMenu* const m_menu;
    QList<QWidget*> m_popups;
    TranslateWidget* m_translateWidget = nullptr;
};

} // namespace ztcp
