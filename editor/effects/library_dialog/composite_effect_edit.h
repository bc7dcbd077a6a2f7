#pragma once

#include <QFrame>
#include <QPointer>

class Courseware;
class CompositeEffectPreviewWidget;
class CompositeEffectTreeWidget;
class Effect;
class EffectSettingWidget;
class Element;
class EmptyNote;
class Page;

namespace ztc {
class CompositeEffect;
class Effect;
} // namespace ztc

/// The right-hand pane of the effect library: the tree of the chosen composite effect, the settings of the effect
/// chosen in it, and a private preview page whose sample text carries a copy of that effect. Edits in the settings
/// are written back into the library's effect at once. The preview courseware is never saved.
class CompositeEffectEdit : public QFrame
{
    Q_OBJECT

public:
    explicit CompositeEffectEdit(QWidget* parent = nullptr);

    CompositeEffectTreeWidget* tree() const { return m_tree; }
    EffectSettingWidget* settingWidget() const { return m_setting; }
    CompositeEffectPreviewWidget* preview() const { return m_preview; }
    const Page* previewPage() const;
    /// The sample text of the preview page, or null.
    const Element* sampleElement() const;
    /// The copy of the chosen effect that the settings edit, or null.
    const Effect* previewCopy() const { return m_copy; }

    void setEffect(ztc::CompositeEffect* effect);
    void onCurrentEffectChanged(ztc::Effect* effect);
    void onEffectEditFinished();

private:
    /// The same, writable: the pane makes and drops the sample and its copy on its own page.
    Page* previewPageToEdit();
    Element* sampleElementToEdit();
    void setupUi();
    void addSampleElement();
    void dropPreviewCopy();
    /// The settings of the chosen effect, or the words that say how to choose one.
    void showSetting(bool shown);
    /// Gives the preview courseware the library's record of the copy's sound, so that the settings show and play it.
    void lendSound(const ztc::Effect& effect);
    /// Gives the library a sound that the settings added to the preview, under the same id.
    void keepSound(const ztc::Effect& effect);

    Courseware* m_courseware;
    ztc::Effect* m_current = nullptr;
    Effect* m_copy = nullptr;
    QFrame* m_workArea = nullptr;
    EmptyNote* m_emptyNote = nullptr;
    EmptyNote* m_settingNote = nullptr;
    CompositeEffectPreviewWidget* m_preview = nullptr;
    CompositeEffectTreeWidget* m_tree = nullptr;
    EffectSettingWidget* m_setting = nullptr;
};
