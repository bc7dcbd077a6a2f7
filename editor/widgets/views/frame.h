#pragma once

#include <QFrame>
#include <QPoint>

/// The base of the views that report the start and the end of a mouse interaction: the page preview list, the
/// timeline, its media track and the media resource list. They read and write the members while it runs.
class Frame : public QFrame
{
    Q_OBJECT

public:
    /// The kinds that the deriving views report; 0 is none.
    enum Interaction {
        NoInteraction = 0,
        PressResource = 1,
        PressPage = 2,
        StretchMedia = 3,
        DragMedia = 4,
        PressMedia = 5,
        ClickRuler = 7,
        DragTimeCursor = 8,
        PlayPreview = 9,
    };

    explicit Frame(QWidget* parent = nullptr);

    /// Emits only when the kind changes.
    void beginInteraction(int kind);
    /// Emits only while an interaction runs; resets the kind and the index first.
    void endInteraction();

signals:
    void interactionBeginning(int kind);
    void interactionEnd(int kind);

protected:
    int m_interaction = NoInteraction;
    QPoint m_pressPos; ///< Global.
    int m_currentIndex = -1;
};
