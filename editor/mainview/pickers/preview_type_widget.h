#pragma once

#include "base/widgets/popup_widget.h"

/// A pop-up choice between previewing for a computer ("pc") and for a phone ("mobile").
class PreviewTypeWidget : public ztcb::PopupWidget
{
    Q_OBJECT

public:
    explicit PreviewTypeWidget(QWidget* parent = nullptr);

signals:
    void clicked(const QString& key);
};
