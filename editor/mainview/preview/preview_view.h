#pragma once

#include "editor/document/courseware/courseware.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class PreviewPageListView;
class TimeScaleSlider;
class PreviewToolBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScaleEdit;
class TimeEdit;

namespace ztcp {
class Player;
}

/// The preview window: plays the courseware being edited, as it is in memory, in the embedded player, with controls
/// of its own around the player's page: refresh, page name, language and zoom above, page buttons beside, play
/// buttons, the time or page field and the page strip below. A top-level window; the courseware is borrowed and
/// must outlive it. GUI thread only.
class PreviewView : public QFrame
{
    Q_OBJECT

public:
    /// Negative indexes count as 0. With `flag` false there is neither refresh nor the phone preview.
    PreviewView(Courseware* courseware, int storyIndex, int pageIndex, bool flag, QWidget* parent);
    ~PreviewView() override;

    ztcp::Player* player() const { return m_player.get(); }
    PreviewPageListView* pageStrip() const { return m_pageStrip; }

    /// Opens again at another place; negative indexes count as 0, as in the constructor.
    void reopen(int storyIndex, int pageIndex);
    /// Opens again with the edits made since.
    void refresh();
    /// What a refresh runs to render what the player needs of the edits; Courseware::beginToSave() unless set.
    void setRender(std::function<void(Courseware&)> render) { m_render = std::move(render); }
    /// Hands the courseware's current state to the player, unless it is open already or the place is outside it.
    void open();
    bool isOpened() const { return m_opened; }

    void play();
    void pause();
    void stop();
    void quit();
    void back5Seconds();
    void forward5Seconds();
    void updateStatus();
    void updateTimes();

    bool hasPrimaryMedia() const;
    bool isPlaying() const;
    bool isHidePlayControls() const;
    bool isPlayEnabled() const;
    bool isSeekEnabled() const;
    /// Sizes the page for a window of that size.
    void layoutChildren(const QSize& size);
    void setupTimeScale();

signals:
    /// The learner left the preview at that place.
    void quitRequested(int story_index, int page_index, long long time_cursor);
    /// The phone preview's button was clicked.
    void onlinePreviewRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct PageRecord
    {
        QString title;
        bool hidePlayControls = false;
        bool playPauseEnabled = true;
        bool seekEnabled = true;
    };
    struct StoryRecord
    {
        bool hasPrimaryMedia = false;
        std::vector<PageRecord> pages;
    };

    void setupUi();
    QLayout* setupHeader();
    QLayout* setupPageRow();
    QWidget* setupBottomPanel();
    void connectControls();
    void applyFlag(bool flag);

    void currentStoryChanged(int index);
    void onPlayPositionChanged(long long position);
    void onCurrentTimeChanged(long long time);
    void onSectionListContextMenuRequested(const QPoint& pos);
    void onScaleChanged(int scale);
    void seekInStrip(qint64 time);
    void rebuildRecords();
    /// The record of the player's current page, or null.
    const PageRecord* currentPageRecord() const;
    const StoryRecord* currentStoryRecord() const;
    const Story* storyAt(int index) const;

    QPointer<Courseware> m_courseware;
    std::function<void(Courseware&)> m_render;
    std::unique_ptr<ztcp::Player> m_player;
    int m_storyIndex;
    int m_pageIndex;
    std::vector<StoryRecord> m_stories;
    bool m_opened = false;
    bool m_following = false;

    QFrame* m_playerContainer = nullptr;
    QPushButton* m_refresh = nullptr;
    QLabel* m_pageName = nullptr;
    QComboBox* m_language = nullptr;
    ScaleEdit* m_zoom = nullptr;
    QPushButton* m_prevPage = nullptr;
    QPushButton* m_nextPage = nullptr;
    QWidget* m_leftSpacer = nullptr;
    QWidget* m_rightSpacer = nullptr;
    QWidget* m_topSpacer = nullptr;
    QWidget* m_bottomSpacer = nullptr;
    PreviewToolBar* m_toolBar = nullptr;
    TimeEdit* m_currentTime = nullptr;
    QFrame* m_numberPanel = nullptr;
    QLineEdit* m_currentNumber = nullptr;
    QLabel* m_duration = nullptr;
    QFrame* m_bottomPanel = nullptr;
    PreviewPageListView* m_pageStrip = nullptr;
    TimeScaleSlider* m_timeScale = nullptr;
    QPushButton* m_mobilePreview = nullptr;
};
