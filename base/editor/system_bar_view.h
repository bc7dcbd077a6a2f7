#pragma once

#include <QWidget>

class QPushButton;

namespace ztcb {

/// A row of flat window buttons that act on their window. It starts with the close button alone, which stays last.
class SystemBarView : public QWidget
{
    Q_OBJECT
    /// Whether the pointer is anywhere over the row.
    Q_PROPERTY(bool hover READ hover)

public:
    explicit SystemBarView(QWidget* window);

    void addMinimizeButton();
    void addZoomButton(bool enabled);

    bool hover() const { return m_hover; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPushButton* addButton(const char* objectName, const QString& accessibleName);
    void setHover(bool hover);
    void toggleMaximized();

    bool m_hover = false;
};

} // namespace ztcb
