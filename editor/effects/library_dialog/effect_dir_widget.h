#pragma once

#include "editor/packaging/library/library_dir_widget.h"
#include "model/libraries/effect_dir.h"

class EffectLibrary;

/// The folder tree of the effect library (see LibraryDirWidget), with the library's Published folder as a fixed last
/// entry that no command changes. A press on empty space chooses no folder.
class EffectDirWidget : public LibraryDirWidget<ztc::EffectDir>
{
    Q_OBJECT

public:
    enum ItemType { PublishedItem = 1001, DirItem = 1002 };

    EffectDirWidget(EffectLibrary* library, QWidget* parent = nullptr);

    QTreeWidgetItem* itemByDir(const ztc::EffectDir* dir) const { return itemOf(dir); }

signals:
    void currentDirChanged(ztc::EffectDir* dir);
    /// For the host; the widget does not emit it.
    void pullRequested();

protected:
    void announce(ztc::EffectDir* dir) override;
    void markModified() override;
    void aboutToDelete(ztc::EffectDir* dir, ztc::EffectDir* parent) override;
    ztc::EffectDir* emptyPressDir() const override;
    void addFixedItems() override;
    bool isFixedDir(const ztc::EffectDir* dir) const override;
    bool isFixed(const QTreeWidgetItem* item) const override;
    int itemType(const ztc::EffectDir* dir) const override;
    QString itemText(const ztc::EffectDir& dir) const override;

private:
    void onSubDirAdded(ztc::EffectDir* dir, ztc::EffectDir* sub);
    void onSubDirAboutToBeRemoved(ztc::EffectDir* dir, ztc::EffectDir* sub);
    const ztc::EffectDir* publishedDir() const;

    EffectLibrary* m_library;
};
