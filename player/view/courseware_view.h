#pragma once

#include "player/view/player_widget.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class QLabel;

namespace ztcp {

class Courseware;
class ElementItemFactoryManager;
class Page;
class PageView;
class Player;
class Story;

/// Follows the clock of the current story: it gives the page view the page that plays and the time on it. It also
/// fits the page view into its own area.
class CoursewareView : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER m_mode)

public:
    enum class Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    CoursewareView(Player* player, QWidget* parent);
    ~CoursewareView() override;

    PageView* pageView() const { return m_pageView.get(); }

    Courseware* courseware() const;
    void setCourseware(Courseware* courseware);
    /// An index out of range shows nothing.
    void setCurrentStory(int index);

    /// Milliseconds from the start of the story.
    void tick(qint64 time);
    void seek(qint64 time);

    /// For style sheets to select on.
    void setMode(PlayerWidget::Mode mode);
    void setAdaptive(bool adaptive);
    /// A fixed zoom in percent; a negative one fits the page.
    void setScale(int percent);
    void adjustViewSize();
    /// An empty size keeps the picture's own.
    void setLogo(const QString& imagePath, const QSize& size, Corner position);

signals:
    void scaleChanged(int scale);
    /// Where the page view lies in this view's parent.
    void resizeRequest(int x, int y, int w, int h);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void advance(qint64 time, void (PageView::*step)(qint64));
    void updateControlInfo(qint64 time);
    void showNoStory();
    void resetLogoPosition(const QRect& pageRect);
    void onResizeRequest(const QSize& size);

    const std::unique_ptr<ElementItemFactoryManager> m_factories;
    const std::unique_ptr<PageView> m_pageView;
    QLabel* const m_logoLabel;
    Corner m_logoPosition = Corner::TopRight;

    QPointer<Courseware> m_courseware;
    Story* m_story = nullptr;
    int m_storyIndex = -1;
    int m_pageIndex = -1;
    qint64 m_pageStartTime = 0;
    /// Counts the steps of the clock, so that a step sees when a trigger has moved it on.
    quint64 m_step = 0;

    int m_mode = PlayerWidget::CoursewareMode;
    bool m_adaptive = true;
    /// The fixed zoom, or the last fitted one.
    int m_scalePercent = -1;
};

} // namespace ztcp
