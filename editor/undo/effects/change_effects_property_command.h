#pragma once

#include "editor/undo/effects/effect_undo_command.h"
#include "editor/undo/kept_resources.h"
#include "model/effects/effect_types.h"

#include <QList>

#include <memory>
#include <vector>

class Effect;

namespace undo_cmds {

/// A finished edit of effect settings. It is built with the effects before the edit; after the edit, setChange()
/// takes them again and announces the change. The push puts the values in place once more; undo and redo leave each
/// effect in its group at its place.
class ChangeEffectsPropertyCommand : public EffectUndoCommand
{
public:
    /// An effect's copy, with the element that has it.
    struct ChangedEffect
    {
        Id elementId;
        std::unique_ptr<ztc::Effect> effect;
    };
    using ChangedEffects = std::vector<ChangedEffect>;

    ChangeEffectsPropertyCommand(Page* page, const QList<Effect*>& effects, QUndoCommand* parent = nullptr);
    ~ChangeEffectsPropertyCommand() override;

    /// `sender` is the view that made the edit, passed on with the announcement.
    void setChange(const QList<Effect*>& effects, ztc::EffectPropertyType property, void* sender);
    /// Before setChange(): each recorded effect still has every setting that a document stores of it, as after an
    /// edit that came back to where it began.
    bool keepsRecordedSettings() const;
    /// Whether the views select the effects when the command runs; kept for them, the command does not read it.
    bool needSelect() const { return m_needSelect; }
    void setNeedSelect(bool needSelect) { m_needSelect = needSelect; }

    static void clearEffects(ChangedEffects& records);
    /// Gives the effects of the page the settings of the records.
    void reset(Page* page, const ChangedEffects& records);

    void undo() override;
    void redo() override;

private:
    ChangedEffects record(const QList<Effect*>& effects);

    ChangedEffects m_oldRecords;
    ChangedEffects m_newRecords;
    bool m_needSelect = true;
    ztc::EffectPropertyType m_property{};
    KeptResources m_resources;
};

} // namespace undo_cmds
