#pragma once

#include "editor/widgets/fonts/font_download_row.h"

struct FontSeries;

/// One series of a FontSeriesComboBox's popup: its sample picture, the new dot and the download control of its
/// default font. A series without an enabled default font is a disabled row.
class FontSeriesItem : public FontDownloadRow
{
    Q_OBJECT

public:
    static constexpr int kToastMs = 2000;

    FontSeriesItem(FontSeries* series, QWidget* parent = nullptr);

    FontSeries* series() const { return m_series; }

signals:
    void clicked(FontSeriesItem* item);

protected:
    void activate() override;
    void onInstalled() override;

private:
    FontSeries* m_series;
};
