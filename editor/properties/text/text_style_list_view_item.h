#pragma once

#include <QFrame>

class QLabel;

namespace ztc {
struct TextStyle;
}

/// One row of the text style list: a sample drawn in the style, its name and a short description (family, size,
/// colour), a check mark for the style of the selected text and, unless read-only, a menu mark on hover.
class TextStyleListViewItem : public QFrame
{
    Q_OBJECT

public:
    /// Names and descriptions are cut to this width.
    static constexpr int kLabelWidth = 145;

    TextStyleListViewItem(ztc::TextStyle* style, bool readOnly, QWidget* parent = nullptr);

    ztc::TextStyle* textStyle() const { return m_style; }
    void setTextStyle(ztc::TextStyle* style);
    bool isHover() const { return m_hover; }
    void setHover(bool on);
    void setAlwaysHighlighted(bool on, bool updateFromCursor);
    void setChecked(bool checked);
    bool isChecked() const;
    /// Edits the name in place.
    void rename();
    void updateSnapshot();
    void updateName();
    void updateDesc();

    QLabel* snapshotLabel() const { return m_snapshot; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* descLabel() const { return m_descLabel; }
    QFrame* menuIcon() const { return m_menuIcon; }

    /// The rich text with which the sample of a style is drawn.
    static QString snapshotHtml(const ztc::TextStyle& style);

signals:
    void contextMenuRequested();
    /// A new name was typed for the style; the list gives it in an undo step.
    void renameRequested(const QString& name);
    /// The style got a new name.
    void changed(bool modified);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ztc::TextStyle* m_style;
    QFrame* m_checkedIcon;
    QLabel* m_snapshot;
    QLabel* m_nameLabel;
    QLabel* m_descLabel;
    QFrame* m_menuIcon = nullptr;
    bool m_alwaysHighlighted = false;
    bool m_hover = false;
};
