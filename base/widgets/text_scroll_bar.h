#pragma once

#include <QScrollBar>

class QTextEdit;

namespace ztcb {

/// The vertical scroll bar of a text box on a page. It has nothing to scroll, and so does not show, while the ink of
/// the text's last letters ends inside the box: the room that the line height and the document margin leave around
/// them is no reason to scroll, on the canvas and in the player alike.
class TextScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    /// Becomes `edit`'s vertical scroll bar, owned by it.
    explicit TextScrollBar(QTextEdit* edit);

    /// Whether the ink of the text's letters ends inside the edit's viewport, at its present layout and scroll policy.
    static bool textFits(const QTextEdit& edit);

protected:
    void sliderChange(SliderChange change) override;

private:
    QTextEdit* const m_edit;
};

} // namespace ztcb
