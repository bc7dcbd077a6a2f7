#pragma once

#include <QObject>
#include <QStringList>

namespace ztcb::text_util {

/// In base/text_util.h.
int addApplicationFont(const QString& path);

/// Tells of each font file that addApplicationFont() adds, once the fonts of this thread are looked up anew, so that
/// what was laid out before in a face found for one of its families (a substitute, another family) is laid out again.
/// GUI thread.
class AddedFonts : public QObject
{
    Q_OBJECT

public:
    static AddedFonts& instance();

signals:
    /// Before a file is added, while every font is still looked up as before: what is measured now is measured in the
    /// faces that texts had before it, which may change with it.
    void aboutToAdd(QPrivateSignal);
    /// The families of the file, as the font database names them.
    void added(const QStringList& families, QPrivateSignal);

private:
    AddedFonts() = default;
    friend int addApplicationFont(const QString& path);
};

} // namespace ztcb::text_util
