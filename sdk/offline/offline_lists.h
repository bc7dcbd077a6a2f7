#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// What the offline download reads of a published courseware beside its content: the list of its files, and the web
/// widgets that its pages show. Both come from the platform.
namespace ztcp::offline_lists {

struct ListedFile
{
    QString url;
    /// In bytes, as the list states it; 0 when it states none that reads.
    qint64 size = 0;
};

/// The files of a resource list, one "address,size" a line; further fields are ignored, and a line with fewer is
/// skipped. The addresses are unchecked.
QList<ListedFile> resourceFiles(const QByteArray& list);

/// Where the file of an address lands in the cache: a courseware's segments and keys in its own folder `own`, every
/// other file in `shared`. Null for an address whose last part is no plain file name. The path is whole, as the
/// download tasks need it: they take a name that holds a colon for a path of its own.
QString landingPath(const QString& url, const QString& shared, const QString& own);

/// The keys of the web widgets that a courseware in the player's XML shows, each once, in the order of the document.
QStringList widgetKeys(const QString& xml);

} // namespace ztcp::offline_lists
