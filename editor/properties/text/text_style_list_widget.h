#pragma once

#include "model/properties/property_text.h"

#include <QFrame>
#include <QPointer>

class Courseware;
class QLabel;
class QScrollArea;
class TextStyleListView;
class TextStyleListViewItem;

namespace ztc {
struct TextStyle;
}

/// The text style chooser of the text panel: it shows the style that the selected text matches, and opens a popup
/// with the courseware's styles, where styles are applied, added, renamed, deleted and their samples edited, and with
/// the read-only styles of the courseware's template. It changes no text itself: applyRequested() asks the panel.
class TextStyleListWidget : public QFrame
{
    Q_OBJECT

public:
    /// The popup's list area and the popup itself grow no higher than these.
    static constexpr int kMaximumListHeight = 510;
    static constexpr int kMaximumPopupHeight = 540;

    explicit TextStyleListWidget(Courseware* courseware, QWidget* parent = nullptr);

    /// Shows the style that `property` matches. Without `shared` the selection holds texts of more than one style, or
    /// of styles and none, and the box stays blank.
    void setCurrentTextProperty(const ztc::PropertyText& property, bool shared = true);
    void showPopup();
    void createPopup();
    void resizePopupToContent();

    QFrame* popup() const { return m_popup; }
    TextStyleListView* ownList() const { return m_ownList; }
    TextStyleListView* linkedList() const { return m_linkedList; }
    TextStyleListViewItem* currentItem() const { return m_currentItem; }
    QLabel* noStyleLabel() const { return m_noStyleLabel; }
    QScrollArea* scrollArea() const { return m_scrollArea; }

    void onTextStyleAboutToBeRemoved(int index);
    void onEnsureVisibleRequest(int x, int y, int xmargin, int ymargin);
    void onEditSample(ztc::TextStyle* style);
    void onAddClicked();

signals:
    void applyRequested(const ztc::TextStyle& style);
    /// A style was added from the shown text, which the texts selected with it may not share.
    void textStyleAdded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TextStyleListView* addList(Courseware* courseware, bool readOnly);
    /// Puts the popup under the box, where it stays while either changes its size.
    void placePopup();
    /// Whether the event is an Escape that closes the open popup.
    bool closesOnKey(QEvent* event) const;

    QPointer<Courseware> m_courseware;
    ztc::PropertyText m_currentProperty;
    QLabel* m_noStyleLabel;
    TextStyleListViewItem* m_currentItem;
    QFrame* m_dropdown;
    QFrame* m_popup = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QFrame* m_viewPanel = nullptr;
    TextStyleListView* m_ownList = nullptr;
    QFrame* m_separator = nullptr;
    TextStyleListView* m_linkedList = nullptr;
    bool m_shared = true;
    bool m_popupWasVisible = false;
    bool m_editingSample = false;
};
