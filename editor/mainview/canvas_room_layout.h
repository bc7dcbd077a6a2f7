#pragma once

#include <QLayout>
#include <QPointer>

class StateEditView;

/// Lays out the canvas and the state strip below it. The strip takes from the canvas only the room that it keeps
/// below it; the part of its height that it lays over the canvas (StateEditView::heightOverCanvas()) covers the
/// canvas's lower edge, so that the canvas keeps its size, and the page its zoom and place, while that part comes and
/// goes. Holds the two widgets that it is given, the canvas above, and no other item.
class CanvasRoomLayout : public QLayout
{
    Q_OBJECT

public:
    CanvasRoomLayout(QWidget* canvas, StateEditView* strip, QWidget* parent);
    ~CanvasRoomLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// The height that the strip keeps below the canvas.
    int stripRoom(int stripHeight) const;
    QSize combined(const QSize& canvas, const QSize& strip) const;

    QLayoutItem* m_canvas = nullptr;
    QLayoutItem* m_strip = nullptr;
    QPointer<StateEditView> m_stripView;
};
