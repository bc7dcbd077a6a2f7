#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace ztcb {

/// A busy indicator that cycles numbered pictures in its middle while it is visible.
class LoadingFrame : public QFrame
{
    Q_OBJECT

public:
    /// The suite's usual spinner.
    explicit LoadingFrame(QWidget* parent = nullptr);
    LoadingFrame(const QSize& size, const QString& path, int frameCount, int fieldWidth, int intervalMs,
                 QWidget* parent = nullptr);

    /// `path` holds "%1" for the picture's number, which counts from 0 and is padded with zeros to `fieldWidth`.
    /// With a `frameCount` of 0 it names one still picture.
    void setPath(const QSize& size, const QString& path, int frameCount, int fieldWidth, int intervalMs);
    /// Shows the next picture.
    void changeImage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTimer();

    QLabel* m_label;
    QString m_path;
    int m_frameCount = 0;
    int m_fieldWidth = 0;
    int m_index = 0;
    QTimer m_timer;
};

} // namespace ztcb
