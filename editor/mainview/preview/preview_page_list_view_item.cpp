#include "editor/mainview/preview/preview_page_list_view_item.h"

#include "editor/widgets/repolish.h"

#include <QLabel>

namespace {

constexpr QSize kItemSize(160, 36);
constexpr QPoint kTextPos(8, 0);

} // namespace

PreviewPageListViewItem::PreviewPageListViewItem(Page* page, const QString& label, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_text(new QLabel(this))
    , m_selection(new QFrame(this))
{
    m_text->setObjectName(QStringLiteral("text"));
    m_text->move(kTextPos);
    m_selection->setObjectName(QStringLiteral("selection"));
    m_selection->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selection->hide();
    setLabel(label);
    m_text->raise();
}

void PreviewPageListViewItem::setLabel(const QString& label)
{
    m_text->setText(QStringLiteral("P%1 - %2").arg(label, m_page ? m_page->title() : QString()));
    m_text->resize(kItemSize.width() - kTextPos.x() * 2, kItemSize.height());
}

QString PreviewPageListViewItem::text() const
{
    return m_text->text();
}

void PreviewPageListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectedChanged(selected);
    repolish(m_text);
    repolish(this);
    m_selection->setVisible(selected);
}

qint64 PreviewPageListViewItem::duration() const
{
    return m_page ? m_page->duration() : 0;
}

QSize PreviewPageListViewItem::sizeHint() const
{
    return kItemSize;
}

void PreviewPageListViewItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_selection->resize(width() - 2, height());
}
