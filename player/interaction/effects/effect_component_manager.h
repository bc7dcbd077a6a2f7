#pragma once

#include <QtGlobal>

#include <memory>

namespace ztcp {

class ElementItem;
class Page;
class PageGraphicsScene;

/// Plays the effects of the page on show: those on its timeline by the page's clock, and those that triggers start in
/// real time. Times are milliseconds on that page.
class EffectComponentManager
{
public:
    explicit EffectComponentManager(PageGraphicsScene* scene);
    ~EffectComponentManager();

    void setPage(Page* page);
    /// Ends and drops all effects. Their items should still exist.
    void clear();
    /// Drops the effects on an item that is leaving the scene, and those on the items inside it.
    void removeItem(const ElementItem* item);

    /// Hides the elements and the letters that an effect is still to bring in.
    void setBeginState();
    /// Fills the blanks of the texts as far as they are filled at the start, or at `time`.
    void setBeginFill() { dealFill(0); }
    void dealFill(qint64 time);
    /// Notes in each text element which of its blanks have been filled.
    void recordFillText();

    void tick(qint64 time);
    /// A seek is `stopForSeek`, putting the items back as designed, `setBeginState` and then `seek`.
    void stopForSeek(qint64 time);
    void seek(qint64 time);
    /// Effects that a trigger started run on through a pause.
    void pause();
    void resume();
    void stop();

    // For triggers. The page may be one that a dynamic panel shows.

    void performEffect(int pageId, int elementId, int effectId);
    void restoreEffect(int pageId, int elementId, int effectId);
    void gotoEndEffect(int pageId, int elementId, int effectId);
    /// Ends the effects that run on the letters of a text, which is about to be replaced.
    void interruptElementTextEffect(int pageId, int elementId);

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace ztcp
