#include "editor/effects/library_dialog/effect_dir_widget.h"

#include "base/widgets/toast_label.h"
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library_dialog/composite_effect_tree_widget.h"
#include "editor/effects/library_dialog/library_naming.h"
#include "editor/services/settings/user_rights.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/no_focus_item_delegate.h"
#include "model/libraries/effect_dir.h"
#include "model/libraries/effect_library.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

EffectDirWidget::EffectDirWidget(EffectLibrary* library, QWidget* parent)
    : QFrame(parent)
    , m_library(library)
    , m_tree(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemDelegate(new NoFocusItemDelegate(m_tree));
    m_tree->viewport()->installEventFilter(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &EffectDirWidget::showContextMenu);
    connect(m_tree, &QTreeWidget::itemClicked, this, &EffectDirWidget::onItemClicked);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &EffectDirWidget::onItemExpanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &EffectDirWidget::onItemCollapsed);
    if (library) {
        connect(library, &EffectLibrary::subDirAdded, this, &EffectDirWidget::onSubDirAdded);
        connect(library, &EffectLibrary::subDirAboutToBeRemoved, this, &EffectDirWidget::onSubDirAboutToBeRemoved);
    }
}

EffectDirWidget::~EffectDirWidget()
{
    library_naming::closeEditors(m_tree);
}

bool EffectDirWidget::mayEdit()
{
    bool ok = false;
    const int userId = UserSettings::instance()->editorUser.toInt(&ok);
    return ok && UserRights::isEditorOfResLib(userId);
}

bool EffectDirWidget::isPublished(const QTreeWidgetItem* item) const
{
    return item && item->type() == PublishedItem;
}

void EffectDirWidget::markModified()
{
    if (m_library)
        m_library->setModified(true);
}

QTreeWidgetItem* EffectDirWidget::addItem(ztc::EffectDir* dir, QTreeWidgetItem* parent)
{
    const bool published = m_library && dir == m_library->value()->GetPublishedDir();
    auto* item = new QTreeWidgetItem(published ? PublishedItem : DirItem);
    m_dirs.insert(item, dir);
    item->setText(0, published ? tr("Published") : QString::fromStdString(dir->GetName()));
    if (parent) {
        parent->addChild(item);
    } else {
        // Before the Published item, which is added first and stays last.
        const int count = m_tree->topLevelItemCount();
        m_tree->insertTopLevelItem(count > 0 ? count - 1 : 0, item);
    }
    return item;
}

QTreeWidgetItem* EffectDirWidget::addItems(ztc::EffectDir* dir, QTreeWidgetItem* parent)
{
    QTreeWidgetItem* item = addItem(dir, parent);
    item->setExpanded(dir->IsExpanded());
    for (ztc::EffectDir* sub : dir->GetSubs())
        addItems(sub, item);
    // Adding children can open the item; the folder's flag decides.
    item->setExpanded(dir->IsExpanded());
    return item;
}

void EffectDirWidget::clearTree()
{
    library_naming::closeEditors(m_tree);
    m_tree->clear();
    m_dirs.clear();
}

void EffectDirWidget::setDir(ztc::EffectDir* dir)
{
    if (dir == m_dir)
        return;
    if (m_dir) {
        emit currentDirChanged(nullptr);
        clearTree();
    }
    m_dir = dir;
    if (!dir)
        return;
    ztc::EffectDir* published = m_library ? m_library->value()->GetPublishedDir() : nullptr;
    if (published)
        addItem(published, nullptr);
    for (ztc::EffectDir* sub : dir->GetSubs()) {
        if (sub != published)
            addItems(sub, nullptr);
    }
    updateRootIsDecorated();
}

void EffectDirWidget::setCurrentDir(ztc::EffectDir* dir)
{
    QTreeWidgetItem* found = nullptr;
    for (auto it = m_dirs.cbegin(); it != m_dirs.cend(); ++it) {
        const bool match = it.value() == dir;
        it.key()->setSelected(match);
        if (match)
            found = it.key();
    }
    if (!found)
        return;
    // The commands act on the current item, so it must be the folder chosen, not its parent.
    m_tree->setCurrentItem(found, 0, QItemSelectionModel::NoUpdate);
    emit currentDirChanged(dir);
}

void EffectDirWidget::updateDir(ztc::EffectDir* dir)
{
    if (!dir)
        return;
    if (QTreeWidgetItem* item = itemByDir(dir)) {
        for (int i = item->childCount() - 1; i >= 0; --i)
            removeItem(item->child(i));
        for (ztc::EffectDir* sub : dir->GetSubs())
            addItems(sub, item);
    } else {
        clearTree();
        for (ztc::EffectDir* sub : dir->GetSubs())
            addItems(sub, nullptr);
    }
    updateRootIsDecorated();
}

void EffectDirWidget::updateRootIsDecorated()
{
    bool nested = false;
    for (int i = 0; i < m_tree->topLevelItemCount() && !nested; ++i)
        nested = m_tree->topLevelItem(i)->childCount() > 0;
    m_tree->setRootIsDecorated(nested);
}

QTreeWidgetItem* EffectDirWidget::itemByDir(const ztc::EffectDir* dir) const
{
    for (auto it = m_dirs.cbegin(); it != m_dirs.cend(); ++it) {
        if (it.value() == dir)
            return it.key();
    }
    return nullptr;
}

QTreeWidgetItem* EffectDirWidget::itemByName(const QString& name, QTreeWidgetItem* parent) const
{
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = parent ? parent->child(i) : m_tree->topLevelItem(i);
        if (item->text(0) == name)
            return item;
        if (QTreeWidgetItem* found = itemByName(name, item))
            return found;
    }
    return nullptr;
}

void EffectDirWidget::removeItem(QTreeWidgetItem* item)
{
    library_naming::closeEditors(m_tree);
    QList<QTreeWidgetItem*> items{item};
    CompositeEffectTreeWidget::descendantItems(item, items);
    for (QTreeWidgetItem* gone : qAsConst(items))
        m_dirs.remove(gone);
    delete item;
}

ztc::EffectDir* EffectDirWidget::parentDirOf(QTreeWidgetItem* item) const
{
    if (item && item->parent())
        return m_dirs.value(item->parent());
    return m_library ? &m_library->value()->GetDir() : m_dir;
}

void EffectDirWidget::onItemClicked(QTreeWidgetItem* item)
{
    if (m_dirs.contains(item))
        emit currentDirChanged(m_dirs.value(item));
}

bool EffectDirWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!m_tree->itemAt(press->pos())) {
            // No folder is chosen now, so the folder keys must not act on the one chosen before.
            m_tree->setCurrentItem(nullptr);
            m_tree->clearSelection();
            emit currentDirChanged(nullptr);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void EffectDirWidget::onItemExpanded(QTreeWidgetItem* item)
{
    if (ztc::EffectDir* dir = m_dirs.value(item))
        dir->SetExpanded(true);
}

void EffectDirWidget::onItemCollapsed(QTreeWidgetItem* item)
{
    if (ztc::EffectDir* dir = m_dirs.value(item))
        dir->SetExpanded(false);
}

void EffectDirWidget::showContextMenu(const QPoint& pos)
{
    if (!mayEdit())
        return;
    QTreeWidgetItem* item = m_tree->itemAt(m_tree->viewport()->mapFrom(this, pos));
    m_tree->setCurrentItem(item);
    if (isPublished(item))
        return;
    QMenu menu(this);
    QAction* create = menu.addAction(tr("New"), this, &EffectDirWidget::create);
    create->setShortcut(QKeySequence::New);
    QAction* rename = menu.addAction(tr("Rename"), this, &EffectDirWidget::rename);
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    rename->setEnabled(item != nullptr);
    QAction* del = menu.addAction(tr("Del"), this, &EffectDirWidget::del);
    del->setShortcut(QKeySequence::Delete);
    del->setEnabled(item != nullptr);
    for (QAction* action : {create, rename, del})
        action->setShortcutVisibleInContextMenu(true);
    menu.exec(QCursor::pos());
}

void EffectDirWidget::keyPressEvent(QKeyEvent* event)
{
    const bool isNew = event->matches(QKeySequence::New);
    const bool isDelete = event->matches(QKeySequence::Delete);
    const bool isRename = event->key() == Qt::Key_F2;
    if (!isNew && !isDelete && !isRename) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!mayEdit() || isPublished(current))
        return;
    if (isNew)
        create();
    else if (isDelete)
        del();
    else if (current)
        editItem(current);
}

void EffectDirWidget::create()
{
    if (!m_library)
        return;
    QTreeWidgetItem* current = m_tree->currentItem();
    ztc::EffectDir* parent = m_dirs.value(current, &m_library->value()->GetDir());
    const QString name =
        library_naming::freeName(tr("Dir"), [parent](const std::string& taken) { return parent->ContainsSub(taken); });
    ztc::EffectDir* dir = parent->AddSub(name.toStdString());
    QTreeWidgetItem* item = addItems(dir, m_dirs.contains(current) ? current : nullptr);
    if (current)
        current->setExpanded(true);
    updateRootIsDecorated();
    setCurrentDir(dir);
    editItem(item);
    markModified();
}

void EffectDirWidget::del()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    ztc::EffectDir* dir = m_dirs.value(item);
    ztc::EffectDir* parent = parentDirOf(item);
    if (!dir || !parent)
        return;
    // Nothing may still show a folder that is about to go.
    emit currentDirChanged(nullptr);
    const std::string name = dir->GetName();
    removeItem(item);
    parent->RemoveSub(name);
    updateRootIsDecorated();
    markModified();
}

void EffectDirWidget::rename()
{
    if (QTreeWidgetItem* item = m_tree->currentItem())
        editItem(item);
}

void EffectDirWidget::editItem(QTreeWidgetItem* item)
{
    ztc::EffectDir* dir = m_dirs.value(item);
    if (!dir)
        return;
    // The name is selected, so that what the author types replaces it, a new folder's proposed name above all.
    LineEdit* edit = library_naming::editName(
        m_tree, library_naming::editorRect(m_tree->visualItemRect(item)), QString::fromStdString(dir->GetName()),
        library_naming::kMaxNameLength, [this, item](const QString& text) {
            ztc::EffectDir* edited = m_dirs.value(item);
            if (!edited || text.isEmpty() || text == item->text(0))
                return true;
            if (text.contains(QLatin1Char('\\'))) {
                ztcb::ToastLabel::showMessage(tr("Name cannot contain \\."), m_tree, library_naming::kToastMsecs);
                return false;
            }
            const ztc::EffectDir* scope = parentDirOf(item);
            if (scope && scope->ContainsSub(text.toStdString())) {
                ztcb::ToastLabel::showMessage(tr("Name cannot be same."), m_tree, library_naming::kToastMsecs);
                return false;
            }
            edited->SetName(text.toStdString());
            item->setText(0, text);
            markModified();
            return true;
        });
    edit->selectAll();
}

void EffectDirWidget::onSubDirAdded(ztc::EffectDir* dir, ztc::EffectDir* sub)
{
    if (!m_dir)
        return;
    addItems(sub, itemByDir(dir));
}

void EffectDirWidget::onSubDirAboutToBeRemoved(ztc::EffectDir*, ztc::EffectDir* sub)
{
    QTreeWidgetItem* item = itemByDir(sub);
    if (!item)
        return;
    emit currentDirChanged(nullptr);
    removeItem(item);
    updateRootIsDecorated();
}
