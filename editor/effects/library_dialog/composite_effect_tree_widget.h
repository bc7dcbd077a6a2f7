#pragma once

#include "model/effects/effect_types.h"

#include <QHash>
#include <QTreeWidget>

namespace ztc {
class CompositeEffect;
class Effect;
class EffectNode;
} // namespace ztc

/// The node tree of one composite effect of the effect library: named groups that hold further nodes, and nodes that
/// hold one effect each, shown by the effect's name. Its commands change the library's model at once and mark the
/// library modified. The composite effect is borrowed from the library.
class CompositeEffectTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    enum ItemType { NodeItem = QTreeWidgetItem::UserType + 1, EffectItem = QTreeWidgetItem::UserType + 2 };

    explicit CompositeEffectTreeWidget(QWidget* parent = nullptr);
    ~CompositeEffectTreeWidget() override;

    ztc::CompositeEffect* effect() const { return m_effect; }
    void setEffect(ztc::CompositeEffect* effect);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, ztc::EffectNode* node);
    /// Null for an item of another tree.
    ztc::EffectNode* nodeOf(QTreeWidgetItem* item) const { return m_nodes.value(item); }

    // Commands on the current item
    void createNode();
    void renameNode();
    void delNode();
    void addEffect(ztc::EffectActionType type);
    void renameEffect();
    void delEffect();

    void showContextMenu();
    void updateRootIsDecorated();
    static void descendantItems(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& items);

signals:
    void currentEffectChanged(ztc::Effect* effect);

private:
    void onCurrentItemChanged(QTreeWidgetItem* current);
    /// The node of the current item when it is of the type.
    ztc::EffectNode* currentNode(ItemType type) const;
    void rename(ItemType type);
    void remove(ItemType type);
    /// The node whose children are the item's siblings.
    ztc::EffectNode* scopeOf(QTreeWidgetItem* item) const;
    void forget(QTreeWidgetItem* item);

    ztc::CompositeEffect* m_effect = nullptr;
    QHash<QTreeWidgetItem*, ztc::EffectNode*> m_nodes;
};
