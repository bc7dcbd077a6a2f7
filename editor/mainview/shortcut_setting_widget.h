#pragma once

#include "base/widgets/dialog.h"

/// The reference table of the editor's keyboard shortcuts. It lists them and binds none.
class ShortcutSettingWidget : public ztcb::Dialog
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 27;

    explicit ShortcutSettingWidget(QWidget* parent = nullptr);

private:
    void setupUi();
};
