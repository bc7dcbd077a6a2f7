#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace ztcp {

struct KnowledgePointData
{
    qint64 time = 0; ///< Milliseconds in the story.
    QString name;
};

/// One row of the knowledge-point panel.
class KnowledgePointItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KnowledgePointItemWidget(QWidget* parent = nullptr);

    const KnowledgePointData& data() const { return m_data; }
    void setData(const KnowledgePointData& data);
    /// Shows whether the learner may go there yet.
    void updateStyle(bool can_click);

signals:
    void gotoKnowledgePointPos(qint64 pos);

private:
    void updateKnowledgePointInfo();

    KnowledgePointData m_data;
    QLabel* const m_timeLabel;
    QLabel* const m_nameLabel;
    QPushButton* const m_playButton;
};

} // namespace ztcp
