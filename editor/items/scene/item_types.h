#pragma once

#include <QGraphicsItem>

/// The type() numbers of the canvas's items, by which the canvas finds the element, handle or frame above a hit item.
namespace item_type {

constexpr int kElement = QGraphicsItem::UserType + 1000;
constexpr int kPageBackground = QGraphicsItem::UserType + 1001;
constexpr int kLock = QGraphicsItem::UserType + 1002;
constexpr int kEffectLabel = QGraphicsItem::UserType + 1003;
constexpr int kEffectLabelList = QGraphicsItem::UserType + 1004;
constexpr int kMove = QGraphicsItem::UserType + 1005;
constexpr int kRotation = QGraphicsItem::UserType + 1006;
constexpr int kSize = QGraphicsItem::UserType + 1007;
constexpr int kControlPoint = QGraphicsItem::UserType + 1008;
constexpr int kTransform = QGraphicsItem::UserType + 1009;
constexpr int kArrowTransform = QGraphicsItem::UserType + 1010;
constexpr int kHintTransform = QGraphicsItem::UserType + 1011;
constexpr int kPolygonTransform = QGraphicsItem::UserType + 1013;
constexpr int kStarTransform = QGraphicsItem::UserType + 1014;
constexpr int kBracketTransform = QGraphicsItem::UserType + 1015;
constexpr int kClipEdit = QGraphicsItem::UserType + 1017;
constexpr int kEffectEdit = QGraphicsItem::UserType + 1018;
constexpr int kDragDropExerciseTip = QGraphicsItem::UserType + 1019;
constexpr int kLayer = QGraphicsItem::UserType + 1020;
constexpr int kElementsMoveFrame = QGraphicsItem::UserType + 1021;
constexpr int kState = QGraphicsItem::UserType + 1022;

} // namespace item_type

/// Z values on the page scene.
namespace scene_z {

constexpr double kPageBackground = -100;
constexpr double kCurrentLayer = 21;
constexpr double kRubberBand = 20000;
constexpr double kMoveFrame = 35000;
constexpr double kTransformFrame = 40000;
constexpr double kHighlight = 50000;
constexpr double kEffectLabels = 50000;
constexpr double kGroupEffectLabels = 60000;
constexpr double kSelectedEffectLabels = 61000;
constexpr double kEffectEdit = 70000;

} // namespace scene_z

/// The modes of an element item, which the element keeps (Element::currentMode()).
namespace item_mode {

constexpr int kNormal = 0;
constexpr int kTransforming = 1;
constexpr int kEditing = 2;

} // namespace item_mode
