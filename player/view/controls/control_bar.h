#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace ztcp {

/// The buttons and times along the bottom of the player. The owner connects, enables and shows the buttons.
class ControlBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kHeight = 50;

    explicit ControlBar(QWidget* parent = nullptr);

    /// As "01:02:05".
    static QString clockString(qint64 ms);

    void setTime(qint64 position, qint64 duration);
    /// Shows page numbers in place of the times.
    void setCurrentPage(int index, int count);
    void setPlaying(bool playing);
    void setFullscreen(bool full_screen);

    QPushButton* const knowledgePointButton;
    QLabel* const currentTimeLabel;
    QLabel* const separatorLabel;
    QLabel* const totalTimeLabel;

    QPushButton* const prevPageButton;
    QPushButton* const backwardButton;
    QPushButton* const playButton;
    QPushButton* const forwardButton;
    QPushButton* const nextPageButton;

    QPushButton* const evaluateButton;
    QPushButton* const floatingButton;
    QPushButton* const barrageButton;
    QPushButton* const downloadButton;
    QPushButton* const settingButton;
    QPushButton* const fullscreenButton;

signals:
    /// After every toggle of the button, also by setFullscreen().
    void fullscreenRequested(bool full_screen);

private:
    QPushButton* createButton(const char* objectName, const QString& toolTip = {}, const QKeySequence& shortcut = {});
    void createLayout();
    void showFullscreen(bool full);

    QFrame* m_leftPanel = nullptr;
    QFrame* m_rightPanel = nullptr;
};

} // namespace ztcp
