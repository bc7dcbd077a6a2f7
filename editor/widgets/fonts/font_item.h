#pragma once

#include "editor/widgets/fonts/font_download_row.h"

/// One weight of a FontComboBox's popup: the weight's picture, the new dot and the download control. The row has no
/// layout; the style sheet gives it its size.
class FontItem : public FontDownloadRow
{
    Q_OBJECT

public:
    static constexpr int kToastMs = 3000;

    FontItem(FontInfo* font, QWidget* parent = nullptr);

    FontInfo* font() const { return downloadFont(); }

signals:
    /// An installed, enabled font was clicked.
    void clicked(FontItem* item);
    void downloadSuccess(FontInfo* fi);

protected:
    void activate() override;
    bool isClickable() const override;
    void onInstalled() override;
};
