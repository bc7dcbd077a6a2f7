#pragma once

#include <QFrame>

namespace ztcb {

/// A borderless, translucent pop-up around one frame, "background", that style sheets paint. Its owner places it.
class PopupWidget : public QFrame
{
    Q_OBJECT

public:
    explicit PopupWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    /// Where the content goes. It has no layout until setWidget() or a subclass gives it one.
    QFrame* backgroundFrame() const { return m_backgroundFrame; }
    void setWidget(QWidget* widget);

private:
    QFrame* m_backgroundFrame;
};

} // namespace ztcb
