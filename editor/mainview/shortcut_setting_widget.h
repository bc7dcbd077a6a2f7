#pragma once

#include "base/widgets/dialog.h"

class QPushButton;
class QTableWidget;

/// The reference table of the editor's keyboard shortcuts, in titled groups, with a Close button under it. It lists
/// them and binds none.
class ShortcutSettingWidget : public ztcb::Dialog
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 27;

    explicit ShortcutSettingWidget(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();

    QTableWidget* m_table = nullptr;
    QPushButton* m_close = nullptr;
};
