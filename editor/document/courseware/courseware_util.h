#pragma once

#include "model/variables/variable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <utility>

class Courseware;
class Page;
class QDir;
class QWidget;

namespace ztc {
class Courseware;
class Element;
} // namespace ztc

/// What becomes of pasted variables that have the name and the type of existing ones.
enum class ResolveConflictMethod {
    NoConflict = 0,         ///< There was nothing to ask; they are merged.
    MergeSameVariables = 1, ///< The pasted content uses the existing variables.
    AddAsNewVariables = 2,  ///< They are added under generated names.
};

/// Operations on a whole courseware.
namespace courseware_util {

// XML. Stored documents have smaller line heights than the editor shows, so all text passes through here.

/// Replaces the content; an empty text leaves the courseware empty. A damaged text is refused with false, and then
/// nothing has changed or been announced.
bool openFromXml(Courseware& courseware, const QString& xml);
/// The same for a stored file, which is damaged when it cannot be read or is empty. Its pages are read from it one at
/// a time, so that a large document is never held whole; should its text no longer read as it did, as the file was
/// written over while it was read, it is refused too.
bool openFromFile(Courseware& courseware, const QString& path);
/// Gives the texts of an element that was just read from a stored document, inner ones included, the line heights
/// that the editor shows. Clipboard fragments have those already.
void restoreLineHeights(ztc::Element& element);

// The writers take the model as it is; Courseware::beginToSave() and preprocess_util prepare it.
QString toEditorXml(const Courseware& courseware);
QString toEditorXml(const ztc::Courseware& courseware);
QString toPlayerXml(const Courseware& courseware);
/// Renumbers the layers, so it is for private copies.
QString toPlayerXml(ztc::Courseware& courseware);

/// Replaces a file in the courseware's own folder, whole or not at all.
bool saveContent(const QString& coursewareId, const QString& text, const QString& fileName, int version);

// The style library, which is stored as a resource of the courseware

/// Null when the courseware's id makes no plain file name.
QString styleLibraryFileName(const Courseware& courseware);
bool loadStyleLibrary(Courseware& courseware);
/// Writes the file, and marks its resource for upload.
bool saveStyleLibrary(Courseware& courseware);

// Variables. A pasted one clashes when the courseware has one of the same name and type.

QSet<int> getVariableIds(const Courseware& courseware, const QSet<QString>& names);
QSet<ztc::Variable*> getVariables(const Courseware& courseware, const QSet<int>& ids);
bool hasSameVariable(const Courseware& courseware, const QList<ztc::Variable>& pasted);
/// Those that clash, each id once.
QList<ztc::Variable> getSameVariables(const Courseware& courseware, const QList<ztc::Variable>& pasted);
QString genVariableName(const Courseware& courseware);
/// Asks the user, through the installed question, when variables from another courseware clash.
ResolveConflictMethod getResolveConflictMethod(const Courseware& courseware, const QString& sourceCoursewareId,
                                               const QList<ztc::Variable>& pasted, QWidget* parent);
/// Whether clashing variables merge with the courseware's: true for yes. The document shows nothing itself, so the
/// editor installs the question that asks the user over `parent`; without one the answer is no.
using SameVariablesQuestion = std::function<bool(QWidget* parent)>;
/// Replaces the installed question; an empty one uninstalls it.
void setSameVariablesQuestion(SameVariablesQuestion question);
/// Adds what is needed, and maps each pasted id to its variable here. The entry of a merged one has only an id.
QHash<int, ztc::Variable> mergeVariables(Courseware& courseware, const QList<ztc::Variable>& pasted,
                                         ResolveConflictMethod method);
/// Renames variables in the scripts of all pages.
void mapNewVariableNames(Courseware& courseware, const QHash<QString, QString>& names);

// Media names, across the media library and the pages of stories

bool isMediaNameExist(const Courseware& courseware, const QString& name);
/// `base`, `separator` and the first free number from `start` on, in at most 40 characters.
QString genUniqueMediaName(const Courseware& courseware, const QString& base, int start, const QString& separator);

// Resources

/// The paths of the folder's files that are resources of neither the courseware nor its template.
QStringList enumUnusedResourceFiles(const Courseware& courseware, const QDir& dir);
/// Points the pages at compressed copies of their large pictures.
void compressImageResources(Courseware& courseware);
void mapNewResource(Courseware& courseware, const QString& oldId, const QString& newId);
bool isResourceUsed(const QSet<ztc::Element*>& elements, const QString& id);
/// Deletes the file unless the resource is used. Its record stays.
void removeResourceLocalFile(Courseware& courseware, const QString& id);
/// Forgets the snapshots whose files are missing or empty.
void repairPageSnapshotErrors(Courseware& courseware);

/// The last story page with a dynamic panel that shows `panelPage`, or null.
const Page* getStoryPageByStatePage(const Courseware& courseware, const Page* panelPage);
inline Page* getStoryPageByStatePage(Courseware& courseware, const Page* panelPage)
{
    return const_cast<Page*>(getStoryPageByStatePage(std::as_const(courseware), panelPage));
}

// Fonts

/// Adds the families of all texts and tables that the stories show.
void parserFontFamilies(const Courseware& courseware, QSet<QString>& families);
void parserFontFamilies(const ztc::Courseware& courseware, QSet<QString>& families);
/// Adds the first quoted name after each occurrence of `key`.
void parserFontFamilies(const QString& text, const QString& key, char quote, QSet<QString>& families);

} // namespace courseware_util
