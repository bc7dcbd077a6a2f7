#pragma once

#include "model/variables/variable.h"

#include <QString>

class QDataStream;

// The items of the clipboard records. Each travels as its fields in the order declared here; the XML fragments are
// those that the XML writer makes, and the ids are those of the source objects.

/// A page that shows a panel of a dynamic panel in the copied content.
struct PageMimeItem
{
    int pageId = 0;
    QString xml;
};

struct ElementMimeItem
{
    int pageId = 0; ///< The element's page.
    int elementId = 0;
    QString type; ///< The element type name.
    QString xml;
};

struct LayerMimeItem
{
    int pageId = 0; ///< The layer's page.
    int layerId = 0;
    QString xml;
};

struct TriggerMimeItem
{
    int conditionType = 0;
    QString xml;
};

struct TriggerCaseMimeItem
{
    QString xml;
};

struct TriggerActionMimeItem
{
    int actionType = 0;
    QString xml;
};

QDataStream& operator<<(QDataStream& stream, const PageMimeItem& item);
QDataStream& operator>>(QDataStream& stream, PageMimeItem& item);
QDataStream& operator<<(QDataStream& stream, const ElementMimeItem& item);
QDataStream& operator>>(QDataStream& stream, ElementMimeItem& item);
QDataStream& operator<<(QDataStream& stream, const LayerMimeItem& item);
QDataStream& operator>>(QDataStream& stream, LayerMimeItem& item);
QDataStream& operator<<(QDataStream& stream, const TriggerMimeItem& item);
QDataStream& operator>>(QDataStream& stream, TriggerMimeItem& item);
QDataStream& operator<<(QDataStream& stream, const TriggerCaseMimeItem& item);
QDataStream& operator>>(QDataStream& stream, TriggerCaseMimeItem& item);
QDataStream& operator<<(QDataStream& stream, const TriggerActionMimeItem& item);
QDataStream& operator>>(QDataStream& stream, TriggerActionMimeItem& item);

namespace ztc {

/// Id, type, name (Latin-1), value (UTF-8) and the persistent flag. Reading assigns all five.
QDataStream& operator<<(QDataStream& stream, const Variable& variable);
QDataStream& operator>>(QDataStream& stream, Variable& variable);

} // namespace ztc
