#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

#include <string>
#include <vector>

class Element;
class Page;

/// The values that a save derives from what an element shows and that the player reads from the packaged page, and
/// whether an element lacks one: what the lesson stores is missing, unreadable or no longer what the element shows. A
/// lesson made elsewhere, or saved before a value was derived, stores none, or one made of another look, so the items
/// derive a value that is lacked also on a page that has not changed. The checks read no picture but its file's header,
/// and hold what they learn of a text for the rest of the run. GUI thread.
namespace derived_kinds {

struct Kind
{
    /// As a failure names it.
    const char* name;
    bool (*lacks)(const Element& element);
};

/// Every kind, each once.
const std::vector<Kind>& all();

/// The names of the kinds that the element lacks.
QStringList lackedBy(const Element& element);

/// Whether an element of the page lacks a kind that building the page may still give: one of its layers, of its groups
/// at any depth, or of its elements' states. A kind that a build left lacking (noteBuilt()) is not counted again while
/// the element and its files stay as they were.
bool pageLacksAny(const Page& page);
/// Notes what the elements of a page that has just been built and derived still lack: a medium that cannot be decoded
/// has no length or cover to give, and its page is not built for it again at the next save. Held for the rest of the
/// run, by the element's stored form and the size and time of its files. While an Afresh is open, notes too that they
/// were derived anew (noteDerivedAfresh()).
void noteBuilt(const Page& page);

/// While one is alive, the values that only a rendering of its page can prove (a picture's rendering, the picture of a
/// shape, a line or a table, a text's letters of each line) are derived anew rather than taken as the lesson stores
/// them: a value made of another look may have the size and the sum that the cheap checks ask for (a table of other
/// cells, a line mirrored in its box, letters of another split of rows). A package opens one, for what the player
/// reads. An element so derived is not derived so again while it stays as it is stored, for the rest of the run, or
/// until a font is added (ztcb::text_util::AddedFonts), which may draw its texts in another face.
class Afresh
{
public:
    Afresh();
    ~Afresh();
    Afresh(const Afresh&) = delete;
    Afresh& operator=(const Afresh&) = delete;
};

/// Whether an Afresh is open and the element holds a value that only a rendering proves, not derived anew since it
/// was last stored otherwise: its item then derives it whether or not it lacks it. Counted by pageLacksAny().
bool derivesAfresh(const Element& element);
/// Notes that the elements of a page whose items have just derived its values did so in the faces that the fonts added
/// so far give, and, while an Afresh is open, that they did so anew. An element so noted whose stored form names a
/// family of a font added later lacks its values (pageLacksAny()) until it is derived again: what a save measured and
/// rendered of it in a face that stood in for the font is measured and rendered again at the next.
void noteDerivedAfresh(const Page& page);

/// The names by which a lesson may ask for one of the families of a font that came: their own, and those that Qt
/// substitutes with them.
QStringList namesOfAddedFamilies(const QStringList& families);
/// Whether an element's or a page's stored form names one of those names, or holds a text whose letters name no
/// family where the names hold the family of such letters.
bool namesAny(const QString& stored, const QStringList& names);
/// Whether a picture that an item has rendered anew shows what the element's stored picture `id` shows: of its size,
/// with no pixel far from its own. The stored one is compressed, with colours near those rendered.
bool showsAsStored(const QImage& rendered, const Element& element, const std::string& id);

/// @name The checks of the kinds, which the items that derive them ask as a save begins.
/// @{

/// A picture that the player shows as it is rendered with its shadow, its flip, or shrunk far, rather than its file.
bool needsRendering(const Element& picture);
/// Whether the picture's file is more than 50 px wider or higher than its box.
bool isGreatlyZoomedOut(const Element& picture);
/// The size of the rendering of a picture: its box, with the room of its shadow on every side.
QSize renderingSize(const Element& picture);
/// The size of the picture of a shape: its box, with its outline's thickness on every side.
QSize shapePictureSize(const Element& shape);
/// A shadow or a flip that no rendering shows, a rendering of another size, or one where the picture needs none.
bool lacksRendering(const Element& picture);
/// The size of the picture of a line: its box, with twice its stroke's thickness on every side for its ends' marks.
QSize linePictureSize(const Element& line);
/// The size of the picture of a table: its box, with the table's snapshot margin on every side.
QSize tablePictureSize(const Element& table);
/// The picture of a shape or a line, or one of another size than it has: a picture made for another box or other end
/// points, which the player would stretch over its own.
bool lacksDrawing(const Element& drawn);
/// The picture of a table, or one of another size than the table and its margin.
bool lacksTablePicture(const Element& table);
/// The length of an audio or a video whose file is here.
bool lacksLength(const Element& medium);
/// The cover of a video whose file is here.
bool lacksCover(const Element& video);
/// The letters of each line of a text, or letters that do not add up to those of its text: counted of another text.
bool lacksLineLetters(const Element& text);

/// @}

} // namespace derived_kinds
