#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

class QMimeData;

/// One table cell as it travels through the clipboard. Colours are names of the form #AARRGGBB.
struct ElementTableItemData
{
    QString text;
    QString backgroundColor;
    QString foregroundColor;
    QFont font; ///< Family, point size, bold, italic, underline and strike-out travel.
    int alignment = 0;
    int skewType = 0;
    QString borderColor;
    int borderLineType = 0;
    int borderThickness = 0;
    int borderMask = 0;
    int rowSpan = 1; ///< Of the spanning area at this position.
    int columnSpan = 1;
};

/// A copied rectangle of cells, row by row.
struct TableCellClipboard
{
    static const QString kType;
    /// The largest number of rows, and of columns, that a pasted rectangle may have.
    static constexpr int kMaxExtent = 99;

    int rows = 0;
    int columns = 0;
    QList<ElementTableItemData> items; ///< rows × columns of them, in row-major order.

    QByteArray toByteArray() const;
    /// A new mime data with the one format kType; the caller owns it.
    QMimeData* toQMimeData() const;
    /// Nothing unless both extents lie in 1 to kMaxExtent, and the bytes hold exactly rows × columns whole records.
    static std::optional<TableCellClipboard> fromByteArray(const QByteArray& bytes);
};
