#pragma once

#include <QFrame>
#include <QPointer>

class EditorView;
class QHBoxLayout;
class QMenu;
class QPushButton;
class ScaleEdit;

/// The strip of buttons above the editor workspace: save, undo and redo, the insert buttons with their pickers, the
/// resource library, preview and the zoom field. It lives as long as its workspace, which is its parent. Save, undo
/// and redo take the focus when pressed, so that a field being typed in hands over what it holds first; once they
/// have acted the focus goes back to where it was, the canvas as a rule.
class EditorToolBar : public QFrame
{
    Q_OBJECT

public:
    /// The zoom steps, in percent.
    static const QList<int> kZoomPresets;

    explicit EditorToolBar(EditorView* view);

    /// Follows the editing page and the modified state; cheap, for it runs on every change of the modified flag.
    /// Without an editing page only save, undo and redo can be used.
    void updateUiStatus();
    void zoomin();
    void zoomout();
    void setBestScale();
    /// A value of the zoom field: a percentage, ScaleEdit::kAuto or ScaleEdit::kAutoCenter.
    void setViewScale(int scale);
    void onSceneChanged(bool centred);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    QPushButton* addButton(const QString& objectName, const QString& toolTip, bool checkable, bool flat,
                           Qt::FocusPolicy focus);
    void connectButtons();
    /// An empty pop-up menu for a picker, deleted when it closes.
    QMenu* newPopup();
    /// Shows `picker`, a child of `menu`, in it under `button` until it closes, and unchecks the button afterwards.
    void runPopup(QPushButton* button, QMenu* menu, QWidget* picker);
    /// For the checked button that sent the click: the picker, whose pick closes it and goes to `insert`. Null when
    /// the click unchecked the button. Returns once the pop-up has closed; the picker is deleted later.
    template <typename Picker, typename... Args, typename Insert>
    Picker* showPicker(bool checked, void (Picker::*signal)(Args...), Insert insert);
    void onShapeClicked(bool checked);
    void onTableClicked(bool checked);
    void onMediaClicked(bool checked);
    void onControlClicked(bool checked);
    void onWidgetClicked(bool checked);
    bool isStepButton(const QWidget* widget) const;
    /// Undo and redo as the Edit menu offers them (EditorMainView::canUndo()), each naming its step.
    void updateStepButtons();
    /// What acts on the editing page: the insert buttons, preview and the zoom.
    QList<QWidget*> pageTools() const;
    /// The focus goes back to the widget that had it before save, undo or redo took it, or else to the canvas.
    void giveFocusBack();

    EditorView* m_view;
    ScaleEdit* m_scaleEdit = nullptr;
    QHBoxLayout* m_insertLayout = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_redo = nullptr;
    QPushButton* m_control = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_resLib = nullptr;
    QPointer<QWidget> m_focusBefore;
};
