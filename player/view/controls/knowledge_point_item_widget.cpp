/*
 * Fills one row with a time, a shortened name and a play button, and forwards a click on the
 * button as a seek to the row's time. setData() supplies the content and updateStyle() the state,
 * independently of each other.
 */
#include "player/view/controls/knowledge_point_item_widget.h"

#include "base/widgets/widget_util.h"
#include "parser/util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace ztcp {

constexpr int kNameWidth = 220;

KnowledgePointItemWidget::KnowledgePointItemWidget(QWidget* parent)
    : QWidget(parent)
    , m_timeLabel(ztcb::makeNamed<QLabel>("time_pos", this))
    , m_nameLabel(ztcb::makeNamed<QLabel>("knowledgt_point", this))
    , m_playButton(ztcb::makeNamed<QPushButton>("play_button", this))
{
    setObjectName(QStringLiteral("knowledge_point_item"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_playButton->setFlat(true);
    m_playButton->setFocusPolicy(Qt::NoFocus);
    connect(m_playButton, &QPushButton::clicked, this, [this] { emit gotoKnowledgePointPos(m_data.time); });

    auto* row = ztcb::makeLayout<QHBoxLayout>(this, 12);
    row->setContentsMargins(18, 0, 35, 0);
    row->addWidget(m_timeLabel);
    row->addWidget(m_nameLabel, 1);
    row->addWidget(m_playButton);
    updateStyle(false);
}

void KnowledgePointItemWidget::setData(const KnowledgePointData& data)
{
    m_data = data;
    updateKnowledgePointInfo();
}

void KnowledgePointItemWidget::updateKnowledgePointInfo()
{
    // Keeps the field before the last dot, so "01:05.250" would become "01:05".
    m_timeLabel->setText(QString::fromStdString(ztcparser::util::MsecsToString(m_data.time)).section('.', -2, -2));
    // The font of a style sheet arrives with polishing; measuring earlier could elide the name for
    // another font.
    m_nameLabel->ensurePolished();
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(m_data.name, Qt::ElideRight, kNameWidth));
}

void KnowledgePointItemWidget::updateStyle(bool can_click)
{
    // Style rules that select by a dynamic property are not evaluated again when it changes, hence
    // the unpolish and polish around it.
    for (QWidget* child : std::initializer_list<QWidget*>{m_timeLabel, m_nameLabel, m_playButton}) {
        child->style()->unpolish(child);
        child->setProperty("canClick", can_click);
        child->style()->polish(child);
    }
    // A disabled button emits no clicked(), so a locked row requests nothing through it.
    m_playButton->setEnabled(can_click);
    m_playButton->setCursor(can_click ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(can_click ? QString() : tr("Please finish exercises first."));
}

} // namespace ztcp
