/*
 * Wraps the parsed document model in runtime stories and pages and announces its changes by
 * signals. loadFromXml() clears everything, parses into the model and then builds the pages and
 * the stories on top of it. The wrappers point into the model, so it must outlive them, and
 * clear() takes things down in the opposite order. Each replacement of the content is enclosed by
 * modelAboutToBeReset and modelReset, which gives listeners a last look at the old state.
 */
#include "player/core/runtime/courseware.h"

#include "model/constants.h"
#include "parser/dialect.h"
#include "parser/player_parser.h"
#include "player/core/runtime/courseware_private.h"
#include "player/core/runtime/page.h"
#include <cmath>

namespace ztcp {

namespace {

// The ratio is stored next to the design size because layout asks for it by mode; 985 / 625 is
// exactly 1.576.
struct Format
{
    double aspectRatio;
    int width;
    int height;
};

constexpr Format kClassic{1.576, 985, 625};
constexpr Format kWide{16.0 / 9.0, 1280, 720};
// A document that is closer than this to the classic ratio has the classic format.
constexpr double kClassicTolerance = 0.1;

const Format& formatOf(Courseware::AspectRatioMode mode)
{
    return mode == Courseware::AspectRatioMode::Classic ? kClassic : kWide;
}

void setDesignSize(ztc::Courseware& model, const Format& format)
{
    model.SetWidth(format.width);
    model.SetHeight(format.height);
}

} // namespace

Courseware::Courseware(LearningRecords* records, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->records = records;
    d->pages = std::make_unique<PageManager>(this);
}

Courseware::~Courseware() = default;

bool Courseware::loadFromXml(const QString& xml)
{
    // Sent before clear(), while listeners can still read the old stories. The closing signal
    // follows on failure too, so the pair is always complete.
    emit modelAboutToBeReset();
    clear();

    const bool parsed = !xml.isEmpty()
                        && ztcparser::PlayerParser::ParseCourseware(xml.toUtf8().constData(), d->model,
                                                                    *PageManager::elementFactoryManager())
                               == ztcparser::kParseOk;
    if (parsed) {
        initFromValue();
        appendUnfinishedPicRes();
    } else {
        // A parse that fails may have filled part of the model; clearing again leaves an empty
        // courseware in the wide format.
        clear();
    }

    emit modelReset();
    return parsed;
}

void Courseware::initFromValue()
{
    // A height of 0 would break the division, and such a document stays in the wide mode that
    // clear() has set.
    if (height() > 0) {
        const double ratio = static_cast<double>(width()) / height();
        // A document of 1280 x 800 has the ratio 1.6, is 0.024 away and becomes classic. At 16:9
        // the distance is about 0.2, which makes it wide.
        const bool isClassic = std::abs(ratio - kClassic.aspectRatio) < kClassicTolerance;
        // Since the mode is wide at this point, a wide document keeps its own size, for example
        // 1920 x 1080, while a classic one is set to 985 x 625.
        setAspectRatioMode(isClassic ? AspectRatioMode::Classic : AspectRatioMode::Wide);
    }
    // The pages come first, because each story is built with the page manager.
    d->pages->initFromValue();
    for (ztc::Story* story : d->model.GetStories())
        addStoryFromValue(story);
}

void Courseware::clear()
{
    // Stories and pages refer to objects inside the model and are dropped before it, or they would
    // be left with dangling pointers. The courseware info is not touched.
    d->stories.Clear();
    d->pages->clear();
    d->model.Clear();
    d->aspectRatioMode = AspectRatioMode::Wide;
    // The mode was assigned directly, so the size that belongs to it has to be set by hand after
    // the model is emptied.
    setDesignSize(d->model, kWide);
}

void Courseware::reset()
{
    // Without stories there is nothing to announce, so repeated resets send no signals.
    if (d->stories.IsEmpty())
        return;
    emit modelAboutToBeReset();
    clear();
    emit modelReset();
}

// Keeps the loaded stories and lets each drop its own state, which is what a restudy needs;
// reset() removes them altogether.
void Courseware::discard()
{
    for (Story* story : d->stories)
        story->discard();
}

QString Courseware::id() const
{
    return QString::fromLatin1(d->model.GetId().c_str());
}

void Courseware::setId(const QString& id)
{
    // The id is held in the model as well as in the info, and id() reads the model's copy, so both
    // are written together.
    d->model.SetId(id.toLatin1().toStdString());
    d->info.coursewareId = id;
}

QString Courseware::name() const
{
    return d->info.coursewareName;
}

void Courseware::setName(const QString& name)
{
    d->info.coursewareName = name;
}

QString Courseware::description() const
{
    return d->info.description;
}

void Courseware::setDescription(const QString& description)
{
    d->info.description = description;
}

ztcb::CoursewareInfo Courseware::info() const
{
    return d->info;
}

void Courseware::setInfo(const ztcb::CoursewareInfo& info)
{
    // The id in the given info is ignored. Only setId() changes it, which keeps it in step with
    // the model.
    const QString id = d->info.coursewareId;
    d->info = info;
    d->info.coursewareId = id;
}

void Courseware::setType(int type)
{
    d->info.coursewareType = type;
}

QString Courseware::versionName() const
{
    return QString::fromStdString(d->model.GetVersionName());
}

int Courseware::versionCode() const
{
    return d->model.GetVersionCode();
}

int Courseware::width() const
{
    return d->model.GetWidth();
}

int Courseware::height() const
{
    return d->model.GetHeight();
}

double Courseware::aspectRatio() const
{
    // Comes from the mode and not from width and height, so a document of 1920 x 1080 and one of
    // 1280 x 720 give the same value.
    return formatOf(d->aspectRatioMode).aspectRatio;
}

void Courseware::setAspectRatioMode(AspectRatioMode mode)
{
    // The size is rewritten only when the mode really changes; setting the present mode again
    // leaves the document's own size.
    if (std::exchange(d->aspectRatioMode, mode) != mode)
        setDesignSize(d->model, formatOf(mode));
}

qint64 Courseware::duration() const
{
    return d->model.GetDuration();
}

// The pointer leads into the model that this object owns, and changes made through it send no
// signal. The managers below are handed out in the same way.
ztc::Courseware* Courseware::value() const
{
    return &d->model;
}

ztc::VariableManager* Courseware::variableManager() const
{
    return &d->model.GetVariables();
}

ztc::PageManager* Courseware::pageManager() const
{
    return &d->model.GetPageManager();
}

ztc::LaserManager* Courseware::laserManager() const
{
    return &d->model.GetLaserManager();
}

ztc::KnowledgePointList* Courseware::knowledgePointList() const
{
    return &d->model.GetKnowledgePoints();
}

QString Courseware::setVariableValue(int id, const QString& value)
{
    // An unknown id returns an empty string and sends no signal, while a known one signals even if
    // the value stays the same. An empty result can therefore also mean that the old value was
    // empty.
    ztc::Variable* variable = variableManager()->GetById(id);
    if (!variable)
        return {};
    const QString previous = QString::fromStdString(std::exchange(variable->value, value.toStdString()));
    emit variableValueChanged(id);
    return previous;
}

int Courseware::storyCount() const
{
    return d->stories.GetCount();
}

Story* Courseware::storyAt(int index) const
{
    return d->stories.GetAt(index);
}

Story* Courseware::storyById(int id) const
{
    return storyAt(storyIndexById(id));
}

Story* Courseware::storyByPage(const Page* page) const
{
    return d->stories.Find([page](const Story& story) { return story.pageIndexOf(page) >= 0; });
}

int Courseware::storyIndexById(int id) const
{
    return d->stories.FindIndex([id](const Story& story) { return story.id() == id; });
}

int Courseware::storyIndexOf(const Story* story) const
{
    return d->stories.IndexOf(story);
}

Story* Courseware::newStory(qint64 duration, bool fullScreen)
{
    // The page is made before the story, so a failure here leaves no story without a page in the
    // model.
    Page* page = d->pages->newPage();
    if (!page)
        return nullptr;
    page->setStartTime(0);
    page->setEndTime(duration);
    page->value()->SetPrimaryFullscreen(fullScreen);

    ztc::Story* story = d->model.AddStory(ztc::Constants::kInvalidId);
    // The new story is already counted, so 1 means that it is the first, and only that one becomes
    // the start.
    story->SetStart(d->model.GetStoryCount() == 1);
    story->Add({page->value(), 0, duration});
    return addStoryFromValue(story);
}

// Expects a story that is already in the model and only adds the wrapper. The returned pointer
// belongs to the story list and is invalid after clear().
Story* Courseware::addStoryFromValue(ztc::Story* story)
{
    return d->stories.Add(std::make_unique<Story>(d->pages.get(), this, story));
}

const PageManager& Courseware::pages() const
{
    return *d->pages;
}

Page* Courseware::pageById(int id) const
{
    return d->pages->pageById(id);
}

Element* Courseware::elementById(int pageId, int elementId, bool withGroupChildren) const
{
    // An unknown page gives null before any element is looked for.
    const Page* page = pageById(pageId);
    return page ? page->elementById(elementId, withGroupChildren) : nullptr;
}

void Courseware::notifyPropertyChanged()
{
    emit propertyChanged();
}

} // namespace ztcp
