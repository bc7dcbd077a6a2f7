#pragma once

#include "editor/services/text_paste_option.h"

#include <QFrame>

class QPushButton;

/// The small panel that a text editor shows at its cursor after a paste: a toggle that opens three buttons, each
/// asking to paste again in another format. Any key press, and any mouse press outside the toggle and the buttons,
/// closes it; its creator sets Qt::WA_DeleteOnClose when closing should delete it. GUI thread only.
class PasteMenu : public QFrame
{
    Q_OBJECT

public:
    explicit PasteMenu(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void pasteTriggered(TextPasteOption option);

private:
    void setupUi();
    QPushButton* addOption(QLayout* row, const char* name, TextPasteOption option, const QString& toolTip);
    bool isOnControls(const QPoint& globalPos) const;

    QPushButton* m_toggle = nullptr;
    QFrame* m_container = nullptr;
};
