#pragma once

#include <QFrame>

/// A small pop-up bubble with an icon, a text and an arrow on top. The caller places it under a field, centred, and
/// sets Qt::WA_DeleteOnClose; it closes at the next click outside.
class TooltipWidget : public QFrame
{
    Q_OBJECT

public:
    /// Selects the icon, through the object name "icon_%1".
    enum Type { SyntaxError = 0 };

    TooltipWidget(const QString& text, Type type, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* m_arrow;
    QFrame* m_background = nullptr;
};
