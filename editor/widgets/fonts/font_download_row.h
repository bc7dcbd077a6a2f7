#pragma once

#include <QFrame>
#include <QPointer>

struct FontInfo;
class PieFrame;
class QPushButton;

namespace ztcb {
class DownloadResourcesTask;
}

/// What a popup row of the font pickers shares: the download control of one font (button, progress pie, cancel
/// button), its "new" dot, its selection look and its click. The font download runs as a child task of the row.
class FontDownloadRow : public QFrame
{
    Q_OBJECT

public:
    enum Status { Installed = 0, Downloadable = 1, Downloading = 2, CancelOffered = 3 };

    /// Does nothing while a download runs, or when the font's file is in the download folder already.
    void download();
    void cancel();
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// Shows the controls of the state.
    void setStatus(Status status);
    /// The font that the row downloads and installs; null for a series without default font.
    FontInfo* downloadFont() const { return m_font; }
    bool isDownloading() const { return !m_task.isNull(); }

protected:
    /// `toastMs` is how long the failure toasts show.
    FontDownloadRow(FontInfo* font, int toastMs, QWidget* parent);

    /// Builds the three controls in `box`, wired to the font's download when `wired`.
    void setupControls(QFrame* box, bool wired);
    /// Shows the installed or downloadable state and the new dot, from the font's flags.
    void showFontState();
    void setNewDot(QFrame* holder) { m_newDot = holder; }
    void showNewDot(bool shown);

    /// The user clicked the row; the subclass emits its signal.
    virtual void activate() = 0;
    /// Whether a click on the row reaches activate().
    virtual bool isClickable() const;
    /// After a successful installation, once the row is named "font_install" and shows the new dot.
    virtual void onInstalled() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onDownloadProgress(qint64 received, qint64 total);
    void onDownloadFinished();
    void onDownloadFailed(int code, const QString& message);
    void releaseTask();
    QString partialFilePath() const;

    FontInfo* m_font;
    int m_toastMs;
    bool m_selected = false;
    bool m_pressed = false;
    QPoint m_pressPos; ///< Global.
    QPointer<ztcb::DownloadResourcesTask> m_task;

    QPushButton* m_downloadButton = nullptr;
    PieFrame* m_pie = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QFrame* m_newDot = nullptr;
};
