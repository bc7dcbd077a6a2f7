/*
 * Shows a composite effect's node tree and applies each command straight to the model. m_nodes
 * links every item to its model node: addNode() enters an item and forget() takes it out again, so
 * an item missing from the map counts as gone. The item type tells groups from effects, and
 * currentNode() uses it to turn away commands meant for the other kind. Choosing an effect item
 * emits its effect; choosing a group, or nothing, emits null.
 */
#include "editor/effects/library_dialog/composite_effect_tree_widget.h"

#include "base/widgets/toast_label.h"
#include "editor/document/effects/effect_util.h"
#include "editor/effects/chooser/effect_type_widget.h"
#include "editor/effects/library/effect_library.h"
#include "editor/packaging/library/library_naming.h"
#include "model/effects/composite_effect.h"
#include "model/effects/effect.h"
#include "model/effects/effect_node.h"

#include <QMenu>
#include <QWidgetAction>

namespace {

void markLibraryModified()
{
    if (EffectLibrary* library = EffectLibrary::instance())
        library->modified = true;
}

} // namespace

CompositeEffectTreeWidget::CompositeEffectTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::currentItemChanged, this, &CompositeEffectTreeWidget::onCurrentItemChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &CompositeEffectTreeWidget::showContextMenu);
}

CompositeEffectTreeWidget::~CompositeEffectTreeWidget()
{
    // The callback of an open rename editor reads m_nodes, so the editor goes before the map does.
    library_naming::closeEditors(this);
}

void CompositeEffectTreeWidget::setEffect(ztc::CompositeEffect* effect)
{
    // The same effect again leaves the tree as it is, so this call does not refresh items after a
    // change made elsewhere.
    if (effect == m_effect)
        return;
    library_naming::closeEditors(this);
    clear();
    // clear() has deleted the items, so their pointers must not stay behind as keys.
    m_nodes.clear();
    m_effect = effect;
    if (!effect)
        return;
    // The root has no item of its own; its children become the top-level items.
    for (ztc::EffectNode* child : effect->GetRoot().GetChildren())
        addNode(nullptr, child);
    expandAll();
    updateRootIsDecorated();
}

// Builds the item for a node and, for a group, the items of everything below it. A node with an
// effect is a leaf here. A group A holding an effect E gives an item A with one child E, and two
// entries in m_nodes.
QTreeWidgetItem* CompositeEffectTreeWidget::addNode(QTreeWidgetItem* parent, ztc::EffectNode* node)
{
    const ztc::Effect* effect = node->GetEffect();
    auto* item = new QTreeWidgetItem(effect ? EffectItem : NodeItem);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_nodes.insert(item, node);
    item->setText(0, QString::fromStdString(effect ? effect->name : node->GetName()));
    if (!effect) {
        for (ztc::EffectNode* child : node->GetChildren())
            addNode(item, child);
    }
    return item;
}

void CompositeEffectTreeWidget::onCurrentItemChanged(QTreeWidgetItem* current)
{
    ztc::EffectNode* node = current && current->type() == EffectItem ? m_nodes.value(current) : nullptr;
    emit currentEffectChanged(node ? node->GetEffect() : nullptr);
}

ztc::EffectNode* CompositeEffectTreeWidget::currentNode(ItemType type) const
{
    QTreeWidgetItem* item = currentItem();
    // A current item of the other type gives null, so a command called outside the menu does
    // nothing instead of treating a group as an effect.
    return item && item->type() == type ? m_nodes.value(item) : nullptr;
}

ztc::EffectNode* CompositeEffectTreeWidget::scopeOf(QTreeWidgetItem* item) const
{
    // A top-level item has no parent item, so its siblings are the children of the root.
    if (item->parent())
        return m_nodes.value(item->parent());
    return m_effect ? &m_effect->GetRoot() : nullptr;
}

void CompositeEffectTreeWidget::createNode()
{
    if (!m_effect)
        return;
    QTreeWidgetItem* current = currentItem();
    // With no current item the lookup falls back to the root, and the node is made at the top
    // level. With a group current it becomes that group's child.
    ztc::EffectNode* parent = m_nodes.value(current, &m_effect->GetRoot());
    const QString name = library_naming::freeName(
        tr("Node"), [parent](const std::string& taken) { return parent->GetChildByName(taken) != nullptr; });
    ztc::EffectNode* node = parent->AddChild(std::make_unique<ztc::EffectNode>(name.toStdString()));
    QTreeWidgetItem* item = addNode(m_nodes.contains(current) ? current : nullptr, node);
    // renameNode() works on the current item, so the new one must be current by then. Its branch
    // is opened first as well, since an item in a closed branch has no rectangle to put the editor
    // on.
    setCurrentItem(item);
    if (current)
        current->setExpanded(true);
    updateRootIsDecorated();
    renameNode();
    // The node is already in the model, so the library counts as modified even if the rename is
    // abandoned.
    markLibraryModified();
}

void CompositeEffectTreeWidget::addEffect(ztc::EffectActionType type)
{
    ztc::EffectNode* parent = currentNode(NodeItem);
    if (!parent)
        return;
    std::unique_ptr<ztc::Effect> effect(effect_util::newEffect(nullptr, type));
    if (!effect)
        return;
    const QString name = library_naming::freeName(
        tr("Effect"), [parent](const std::string& taken) { return parent->GetEffectByName(taken) != nullptr; });
    // The name is set before the effect moves into its node, because addNode() takes the item's
    // text from it.
    effect->name = name.toStdString();
    ztc::EffectNode* node = parent->AddChild(std::make_unique<ztc::EffectNode>(std::move(effect)));
    // currentItem() is still the group while the argument is evaluated; only afterwards does the
    // new effect become current.
    setCurrentItem(addNode(currentItem(), node));
    // A group that held nothing now has an effect to show, and a branch to open and close it by.
    updateRootIsDecorated();
    markLibraryModified();
}

void CompositeEffectTreeWidget::renameNode()
{
    rename(NodeItem);
}

void CompositeEffectTreeWidget::renameEffect()
{
    rename(EffectItem);
}

void CompositeEffectTreeWidget::rename(ItemType type)
{
    ztc::EffectNode* node = currentNode(type);
    if (!node)
        return;
    QTreeWidgetItem* item = currentItem();
    const QString name = QString::fromStdString(type == EffectItem ? node->GetEffect()->name : node->GetName());
    library_naming::editName(
        this, library_naming::editorRect(visualItemRect(item)), name, library_naming::kMaxNameLength,
        [this, item, type](const QString& text) {
            // The item may have been deleted since the editor opened. forget() has then removed it
            // from m_nodes, so this lookup must come before anything reads through the item
            // pointer.
            ztc::EffectNode* edited = m_nodes.value(item);
            // An unchanged name ends here, before the search for duplicates, which would find the
            // edited node itself.
            if (!edited || text.isEmpty() || text == item->text(0))
                return true;
            // Only group names are held to this rule; an effect's name may contain a backslash.
            if (type == NodeItem && text.contains(QLatin1Char('\\'))) {
                ztcb::ToastLabel::showMessage(tr("Name cannot contain \\."), this, library_naming::kToastMsecs);
                return false;
            }
            const ztc::EffectNode* scope = scopeOf(item);
            const std::string wanted = text.toStdString();
            const bool taken = scope
                               && (type == NodeItem ? scope->GetChildByName(wanted) != nullptr
                                                    : scope->GetEffectByName(wanted) != nullptr);
            if (taken) {
                ztcb::ToastLabel::showMessage(tr("Name cannot be same."), this, library_naming::kToastMsecs);
                return false;
            }
            if (type == NodeItem)
                edited->SetName(wanted);
            else
                edited->GetEffect()->name = wanted;
            item->setText(0, text);
            markLibraryModified();
            return true;
        });
}

void CompositeEffectTreeWidget::delNode()
{
    remove(NodeItem);
}

void CompositeEffectTreeWidget::delEffect()
{
    remove(EffectItem);
}

// Must run before the item is deleted, since it walks the item's children. A group with two
// effects loses three entries: its own and one for each effect.
void CompositeEffectTreeWidget::forget(QTreeWidgetItem* item)
{
    library_naming::closeEditors(this);
    QList<QTreeWidgetItem*> items{item};
    descendantItems(item, items);
    for (QTreeWidgetItem* gone : qAsConst(items))
        m_nodes.remove(gone);
}

void CompositeEffectTreeWidget::remove(ItemType type)
{
    // The node is fetched before forget(), which drops the entry that leads to it.
    ztc::EffectNode* node = currentNode(type);
    if (!node)
        return;
    QTreeWidgetItem* item = currentItem();
    forget(item);
    // The tree moves its current item first, and the panel lets go of the effect before it is deleted.
    delete item;
    if (ztc::EffectNode* parent = node->GetParent())
        parent->RemoveChild(node);
    updateRootIsDecorated();
    markLibraryModified();
}

void CompositeEffectTreeWidget::showContextMenu()
{
    if (!m_effect)
        return;
    QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(QCursor::pos()));
    setCurrentItem(item);
    const bool onNode = item && item->type() == NodeItem;
    const bool onEffect = item && item->type() == EffectItem;

    QMenu menu(this);
    menu.addAction(tr("New node"), this, &CompositeEffectTreeWidget::createNode)->setEnabled(!item || onNode);
    menu.addAction(tr("Rename ndoe"), this, &CompositeEffectTreeWidget::renameNode)->setEnabled(onNode);
    menu.addAction(tr("Del node"), this, &CompositeEffectTreeWidget::delNode)->setEnabled(onNode);
    menu.addSeparator();
    QMenu* add = menu.addMenu(tr("Add effect"));
    add->setEnabled(onNode);
    auto* chooser = new EffectTypeWidget(add);
    // As a plain widget, not a window of its own, the chooser can be embedded in the submenu.
    chooser->setWindowFlags(Qt::Widget);
    chooser->setObjectName(QStringLiteral("effect_type"));
    chooser->backgroundFrame()->setObjectName(QStringLiteral("bg"));
    chooser->adjustSize();
    auto* action = new QWidgetAction(add);
    action->setDefaultWidget(chooser);
    add->addAction(action);
    // A click inside an embedded widget does not close the menu, so the slot does. The reference
    // to menu holds because the chooser belongs to the submenu and is destroyed along with it.
    connect(chooser, &EffectTypeWidget::clicked, this, [this, &menu](ztc::EffectActionType type) {
        addEffect(type);
        menu.close();
    });
    menu.addAction(tr("Rename effect"), this, &CompositeEffectTreeWidget::renameEffect)->setEnabled(onEffect);
    menu.addAction(tr("Del effect"), this, &CompositeEffectTreeWidget::delEffect)->setEnabled(onEffect);
    menu.exec(QCursor::pos());
}

void CompositeEffectTreeWidget::updateRootIsDecorated()
{
    // Only top-level items matter: two empty groups need no branch marks, but one effect added to
    // either turns them on for the whole top level.
    bool nested = false;
    for (int i = 0; i < topLevelItemCount() && !nested; ++i)
        nested = topLevelItem(i)->childCount() > 0;
    setRootIsDecorated(nested);
}

// Appends the items below the given one, at every depth, each parent before its children. The item
// itself is left out, so forget() puts it in the list beforehand.
void CompositeEffectTreeWidget::descendantItems(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& items)
{
    for (int i = 0; i < item->childCount(); ++i) {
        items.append(item->child(i));
        descendantItems(item->child(i), items);
    }
}
