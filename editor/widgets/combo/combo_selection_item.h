#pragma once

#include <QFrame>
#include <QVariant>

class QLabel;

/// One row of a ComboSelection: a text, a user value and, when made with one, an icon label that the style sheet
/// dresses by its "selection" property.
class ComboSelectionItem : public QFrame
{
    Q_OBJECT

public:
    explicit ComboSelectionItem(bool useIcon, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QVariant data() const { return m_data; }
    void setData(const QVariant& data) { m_data = data; }
    /// Empty, and ignored, for a row without icon label.
    QPixmap icon() const;
    void setIcon(const QPixmap& icon);

    /// Sets "selection" on the icon label and, for an enabled row, on the text label.
    void updateStyle(bool selected);
    /// Marks an enabled row as the one under the pointer or the keyboard ("hovered", on the row and its text).
    void setHovered(bool hovered);
    bool isHovered() const;

signals:
    void activated();
    void enter();
    void leave();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QVariant m_data;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel;
};
