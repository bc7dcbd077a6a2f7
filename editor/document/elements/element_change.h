#pragma once

#include "model/property.h"

/// The kinds of change that Element::notifyChanged() and Element::setProperty() report and that
/// ElementManager::elementChanged() and every view's onElementChanged() carry as an int. One vocabulary for the whole
/// editor; the values are those that the views and commands have always exchanged and must not change.
namespace element_change {

enum Kind : int {
    /// Anything may have changed (texts and tables).
    Refresh = -1,

    // Geometry, property type 1. 0 to 7 are the geometry kinds.
    X = 0,
    Y = 1,
    Pos = 2,
    Width = 3,
    Height = 4,
    Size = 5,
    Rect = 6,
    Rotation = 7,
    Opacity = 8,

    // The text property (type 7), from the text panel, the text editing item and the table item.
    TextFontColor = 9,
    TextFontFamily = 10,
    TextFontSize = 11,
    TextLineHeight = 12,
    TextBold = 13,
    TextItalic = 14,
    TextUnderline = 15,
    TextStrikeOut = 16,
    TextAlignment = 17,
    TextVerticalAlignment = 18,
    TextArea = 20,
    TextContent = 21,
    TextBoxSize = 24,
    TextScript = 47,
    /// Several boxes resized at once, and the text adjust mode.
    TextAdjust = 85,
    TextStyleApplied = 92,

    // Pictures and media.
    PictureShadow = 22,
    PictureEnlargeable = 23,
    AudioPlayMode = 25,
    VideoAutoFlip = 27,
    VideoControlBar = 28,
    ResourceReplaced = 49,
    ClipShape = 65,

    // Pens, fills and lines: shapes, lines, table borders, background borders and word pads.
    LineType = 30,
    Thickness = 31,
    FillColor = 32,
    LineColor = 33,
    CornerRadius = 34,
    Points = 45,
    BackgroundBorderColor = 69,

    // Tables.
    TableCount = 36,
    TableCellSize = 37,
    TableBorderKind = 40,
    TableBorderLineType = 41,
    TableBorderThickness = 42,
    TableDiagonals = 43,
    /// Column widths and row heights: every section size is read again.
    TableSectionSizes = 60,
    /// The cells of the QRect value (x and right columns, y and bottom rows, both ends included).
    TableCells = 61,
    /// The number of rows or columns: the table is rebuilt.
    TableStructure = 63,
    /// The texts of the cells that the value lists as {"r": row, "c": column}.
    TableCellTexts = 64,
    /// The cell selection and z-orders that a property command put back.
    TableSelection = 86,

    // Element flags and names.
    Locked = 46,
    Visible = 48,
    Name = 50,
    HorizontalFlip = 56,
    VerticalFlip = 57,

    // Dynamic panels.
    DynamicPanelClosable = 51,
    DynamicPanelMovable = 54,
    DynamicPanelPages = 55,

    // Forms, widgets and exercises.
    AccuracyVisible = 59,
    PauseOnDisplay = 66,
    HidePip = 67,
    HideHud = 68,
    OralSettings = 70,
    InputFontSize = 71,
    InputMaxLength = 72,
    InputPlaceholder = 73,
    Checked = 75,
    WordpadBackground = 91,

    // States.
    CurrentState = 87,
    DefaultState = 88,

    /// The text's character count: the one kind that marks nothing modified.
    CharacterCount = 89,
};

/// Whether `kind` is one of the geometry kinds, x to rotation.
constexpr bool isGeometry(int kind)
{
    return kind >= X && kind <= Rotation;
}

/// The property type of a change that concerns no single property.
constexpr ztc::PropertyType kNoProperty = ztc::PropertyType(0);

} // namespace element_change
