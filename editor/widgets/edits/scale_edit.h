#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class QLineEdit;
class QMenu;
class QPushButton;

/// The zoom field: a percentage that the user may type, and a drop-down of presets and the two automatic modes. It
/// only reports the choice; the owner zooms and answers with setScale().
class ScaleEdit : public QFrame
{
    Q_OBJECT

public:
    /// What scaleChanged carries besides percentages.
    static constexpr int kAuto = -1;
    static constexpr int kAutoCenter = -2;

    explicit ScaleEdit(QWidget* parent = nullptr);
    ~ScaleEdit() override;

    int scale() const { return m_scale; }
    /// Emits nothing.
    void setScale(int percent);
    /// Read-only text is never evaluated; the drop-down still works.
    void setReadOnly(bool readOnly);
    // These take effect when the menu opens next.
    void setScales(const QList<int>& percents) { m_scales = percents; }
    void setAutoVisible(bool shown) { m_autoShown = shown; }
    void setAutoCenterVisible(bool shown) { m_autoCenterShown = shown; }
    void setAutoCenterChecked(bool checked) { m_autoCenterChecked = checked; }

signals:
    void scaleChanged(int value);

public slots:
    void onEditingFinished();
    void onMoreClicked(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectEdit();
    QMenu* buildMenu();
    void choose(int value);

    QList<int> m_scales;
    bool m_autoShown = true;
    bool m_autoCenterShown = true;
    bool m_autoChecked;
    int m_scale = 100;
    bool m_autoCenterChecked = true;
    QPointer<QMenu> m_menu;

    QLineEdit* m_edit;
    QPushButton* m_more;
};
