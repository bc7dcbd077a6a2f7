/*
 * Shows one knowledge point as a row and lets its name be edited in place. The constructor builds
 * the columns and writes the name, then leaves the page, the time and the warning to updateData,
 * which can be called again whenever the point or its page may have changed. A rename goes from
 * the in-place editor to finishRename, which writes the model first and the label after it. The
 * width getters give the list the figures from which it sizes the shared page column.
 */
#include "editor/exercises/knowledge_points/knowledge_point_list_view_item.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/widgets/text/eliding_label.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "model/knowledge_point_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

KnowledgePointListViewItem::KnowledgePointListViewItem(Courseware* courseware, ztc::KnowledgePoint* point,
                                                       QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
    , m_point(point)
{
    setObjectName(QStringLiteral("knowledge_point"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
    row->setSpacing(kColumnSpacing);
    m_warningMarker = new QFrame(this);
    m_warningMarker->setObjectName(QStringLiteral("warning"));
    m_name = new ElidingLabel(this);
    m_name->setObjectName(QStringLiteral("name"));
    // The list is sized to its rows' hints: a name asks for none of the panel's width, and takes what is left.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_page = new ElidingLabel(this);
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setFixedWidth(kPageColumnWidth);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setFixedWidth(kTimeColumnWidth);
    row->addWidget(m_warningMarker);
    row->addWidget(m_name, 1);
    row->addWidget(m_page);
    row->addWidget(m_time);
    const QString name = QString::fromStdString(m_point->name);
    m_name->setText(name);
    m_name->setToolTip(name);
    // Comes last, since it writes to the page, time and marker widgets made above.
    updateData();
}

void KnowledgePointListViewItem::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // Qt does not re-evaluate style sheet rules when a property changes, so the style is taken off
    // and put on again.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

bool KnowledgePointListViewItem::hasWarning() const
{
    return m_warning;
}

void KnowledgePointListViewItem::updateData()
{
    // The page is looked up by its id on each call and no pointer to it is kept, so a page deleted
    // in between is simply not found.
    const Page* page = m_courseware->pageById(m_point->pageId);
    if (page) {
        const QString title = page_util::fullPageTitle(m_courseware, m_point->pageId);
        m_page->setText(title);
        m_page->setToolTip(title);
        // A time equal to the duration still counts as on the page: with 5000 ms, a point at 5000
        // is fine and one at 5001 keeps its page title but gets the warning.
        if (m_point->time <= page->duration()) {
            m_time->setText(ztcb::util::clockDisplayString(m_point->time));
            m_warning = false;
            m_warningMarker->hide();
            return;
        }
    } else {
        m_page->clear();
        m_page->setToolTip({});
    }
    // Packaging drops the points whose page is gone or too short; the time keeps its last text.
    m_warning = true;
    m_warningMarker->show();
}

void KnowledgePointListViewItem::setPageColumnWidth(int width)
{
    m_page->setFixedWidth(width);
}

int KnowledgePointListViewItem::pageTitleWidth() const
{
    // The hint is asked for and not the present width, which setPageColumnWidth has fixed.
    return m_page->sizeHint().width();
}

int KnowledgePointListViewItem::nameWidth() const
{
    // Reads the flag and not the marker's visibility, which is also false while a parent is
    // hidden. A marker 16 wide adds 16 + 6 = 22 to the name.
    const int marker = m_warning ? m_warningMarker->sizeHint().width() + kColumnSpacing : 0;
    return marker + m_name->sizeHint().width();
}

void KnowledgePointListViewItem::rename()
{
    LineEdit* editor =
        in_place_edit::start(this, contentsRect(), QString::fromStdString(m_point->name), QStringLiteral("name_edit"),
                             kMaximumNameLength, [this](const QString& name) { finishRename(name); });
    editor->setStyleSheet(QStringLiteral("color:#333333; background-color:#FFFFFF; "
                                         "selection-background-color:#CFE6FF; selection-color:#333333;"));
    editor->selectAll();
}

// Takes the text that the in-place editor hands over. Empty or unchanged text leaves the point,
// the label and the courseware's state as they were.
void KnowledgePointListViewItem::finishRename(const QString& name)
{
    // No undo step: an undo of an earlier step must not mark the courseware saved while it holds the new name.
    if (name.isEmpty() || name.toStdString() == m_point->name)
        return;
    m_point->name = name.toStdString();
    m_name->setText(name);
    m_name->setToolTip(name);
    m_courseware->markChangedOutsideUndo();
}
