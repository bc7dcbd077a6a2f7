#pragma once

#include "editor/packaging/library/library_dialog.h"

class CompositeEffectEdit;
class CompositeEffectListWidget;
class EffectDirWidget;

namespace ztc {
class EffectDir;
}

/// The window of the shared effect library: its folders, the composite effects of the chosen folder and the editor
/// of the chosen effect, side by side, under the Tool menu of every library window (see LibraryDialog). Each reload
/// picks a start folder, and choosing a folder fetches the sound files that its effects need. It works on
/// EffectLibrary::instance().
class EffectLibraryDialog : public LibraryDialog
{
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize{1024, 480};

    explicit EffectLibraryDialog(QWidget* parent = nullptr);

    EffectDirWidget* dirWidget() const { return m_dirWidget; }
    CompositeEffectListWidget* effectList() const { return m_effectList; }
    CompositeEffectEdit* effectEdit() const { return m_effectEdit; }

    void reload() override;

    bool isDirReady(const ztc::EffectDir* dir) const;
    void downloadDirNecessaryFiles(const ztc::EffectDir* dir);

protected:
    void releaseFolders() override;
    PushLibraryTask* newPushTask(bool forced) override;

private:
    void setupUi();
    void onDirChosen(ztc::EffectDir* dir);

    EffectDirWidget* m_dirWidget = nullptr;
    CompositeEffectListWidget* m_effectList = nullptr;
    CompositeEffectEdit* m_effectEdit = nullptr;
};
