#pragma once

#include "base/editor/frame.h"

class QHBoxLayout;
class QLabel;

namespace ztcb {

/// The title bar of a frameless window. Its row starts as a stretch, the title and a stretch; the indices of the
/// insert functions count these.
class TitleBar : public Frame
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget* window, QWidget* parent = nullptr);

    /// The window that the bar was made for.
    QWidget* ownerWindow() const { return m_window; }

    void setText(const QString& text);
    void setTextVisible(bool visible);

    /// A negative index appends.
    void insertStretch(int index, int stretch = 0);
    void insertSpacing(int index, int size);
    void insertWidget(int index, QWidget* widget, int stretch = 0, Qt::Alignment alignment = {});

private:
    QWidget* m_window;
    QLabel* m_label;
    QHBoxLayout* m_layout;
};

} // namespace ztcb
