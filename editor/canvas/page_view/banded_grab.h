#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>

#include <utility>

class QWidget;

/// The picture that QWidget::grab() takes of a part of a widget, drawn a band of rows at a time, so that each call
/// holds the event loop for a band of the picture only. Every band is drawn into the one picture with the whole grab's
/// offset and clipped to its rows, and so comes out as the whole grab has it, to the pixel, for what paints the same
/// whatever it is drawn on: the bands are drawn through a painter on the picture, where the grab draws on the widget
/// and sends the pixels to the picture. What the widget shows must not change between two bands where they are drawn:
/// the caller who sees it change asks whether what is drawn of it draws so still, and starts a new picture when it does
/// not.
class BandedGrab
{
public:
    /// Nothing to draw.
    BandedGrab() = default;
    /// The picture of `rect`, in the widget's coordinates, of which nothing is drawn yet. A widget that paints every
    /// pixel of the rectangle opaque over its own background is drawn without that background.
    BandedGrab(QWidget& widget, const QRect& rect, bool paintsOpaque = false);

    bool isNull() const { return m_rect.isEmpty(); }
    /// The rows drawn so far, from the top.
    int drawnRows() const { return m_drawn; }
    /// Whether every row is drawn, or the widget has gone meanwhile.
    bool isDone() const { return !m_widget || m_drawn >= m_rect.height(); }
    /// Draws the next `rows` rows, or those left; all of them where the widget's pixels are not whole multiples of
    /// its rows, as a band would end inside a pixel.
    void drawRows(int rows);
    /// Draws the rows left; a picture of which nothing is drawn yet is the whole grab itself.
    void drawAll() { drawRows(m_rect.height()); }
    /// Draws the bands into the pixels of `picture` in place of new ones, where it has the size and the alpha channel
    /// of a new picture and nothing else holds them: every pixel is drawn over, and memory drawn into a moment ago is
    /// mapped and still in the caches, where the allocator hands a new picture of a page's size out of memory that is
    /// neither.
    void reusePixels(QImage picture) { m_reusable = std::move(picture); }
    /// Whether what is drawn so far of `area`, in the widget's coordinates, draws now as it was drawn, to the byte: it
    /// is drawn again aside, where its bands drew it.
    bool drawnRowsShowAsNow(const QRect& area) const;
    /// Null until it is done.
    QPixmap picture() const;

private:
    /// A picture of the rectangle's size at the widget's pixel ratio, of which nothing is drawn yet.
    QPixmap blankPicture(qreal ratio, bool transparent) const;
    /// blankPicture() for the bands, in the pixels given to reuse where they fit.
    QPixmap bandsPicture(qreal ratio, bool transparent);
    /// Draws a part of the rectangle into a picture of its size, where the whole grab draws it.
    void drawInto(QPixmap& picture, const QRect& part) const;

    QPointer<QWidget> m_widget;
    QRect m_rect;
    bool m_paintsOpaque = false;
    QPixmap m_picture;
    QImage m_reusable;
    int m_drawn = 0;
};
