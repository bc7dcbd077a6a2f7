#pragma once

#include <QString>

class QDataStream;

/// A resource as it travels on the clipboard with the content that uses it. Id and name are the bytes of the model's
/// record, one to a character (Latin-1).
struct ResourceMimeItem
{
    QString id;
    QString name;
    QString localFile; ///< The absolute path of the file in the source courseware.
};

QDataStream& operator<<(QDataStream& stream, const ResourceMimeItem& item);
QDataStream& operator>>(QDataStream& stream, ResourceMimeItem& item);
