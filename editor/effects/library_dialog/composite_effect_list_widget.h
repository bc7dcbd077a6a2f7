#pragma once

#include <QFrame>

class EmptyNote;
class QListWidget;

namespace ztc {
class CompositeEffect;
class EffectDir;
} // namespace ztc

/// The composite effects of one folder of the effect library, one row each, with the commands that make, rename,
/// delete and publish them. The Published folder is shown read-only. The folder belongs to the library.
class CompositeEffectListWidget : public QFrame
{
    Q_OBJECT

public:
    explicit CompositeEffectListWidget(QWidget* parent = nullptr);
    ~CompositeEffectListWidget() override;

    QListWidget* list() const { return m_list; }
    ztc::EffectDir* currentDir() const { return m_dir; }
    void setCurrentDir(ztc::EffectDir* dir);

    void create();
    void rename();
    void del();
    void publish();
    void showContextMenu();

signals:
    void currentEffectChanged(ztc::CompositeEffect* effect);

private:
    void onCurrentChanged(int row);
    /// A folder is shown and it is not the Published one.
    bool isEditable() const;
    /// Says what is missing while no effect is listed, and how to make one.
    void updateEmptyNote();

    ztc::EffectDir* m_dir = nullptr;
    QListWidget* m_list;
    EmptyNote* m_emptyNote = nullptr;
};
