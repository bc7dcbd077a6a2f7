#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace ztcp {

/// A transparent overlay that marks the pages with the learner's name, so that recordings of the screen carry it.
class SafeWatermarkWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int marqueexPos READ marqueexPos WRITE setMarqueexPos NOTIFY marqueexPosChanged)

public:
    explicit SafeWatermarkWidget(QWidget* parent = nullptr);

    /// Chooses the styles: the name fades in and out at random places, covers the page in a faint diagonal pattern,
    /// or crosses it now and then. What ran before stops.
    void initCopyrightWatermark(bool breathing, bool twill, bool marquee, const QString& text);
    /// Starts the chosen styles from their beginning.
    void showSafeWatermark();
    QString getMaskName() const { return m_text; }

    int marqueexPos() const { return m_marqueeX; }
    void setMarqueexPos(int x);

signals:
    void marqueexPosChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void makeBreathingWatermark();
    void makeTwillWatermark();
    void makeMarkqueeWatermark();
    QLabel* createLabel(const char* objectName, const QFont& font);

    bool m_breathing = false;
    bool m_twill = false;
    bool m_marquee = false;
    QString m_text;

    QLabel* m_breathingLabel = nullptr;
    QVariantAnimation m_breathingAnimation;
    QTimer m_breathingPause;

    QPixmap m_twillPicture;

    QLabel* m_marqueeLabel = nullptr;
    int m_marqueeX = 0;
    QElapsedTimer m_sinceMarqueeMove;
    QPropertyAnimation m_marqueeAnimation;
    QTimer m_marqueePause;
};

} // namespace ztcp
