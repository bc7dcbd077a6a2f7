/*
 * Implements a slice handle that either owns its slice or points at one held elsewhere; m_model is
 * the way to the data in both cases. Assignment carries the ownership rules, and the copy
 * constructor relies on it. Resource ids are converted as Latin-1, names as UTF-8.
 */
#include "editor/document/resources/media_resource.h"

#include "editor/document/latin1.h"

#include <QDataStream>

// m_owned is declared before m_model, so it is already filled when m_model takes its pointer.
MediaResource::MediaResource(ztc::MediaResource* model)
    : m_owned(model ? nullptr : std::make_unique<ztc::MediaResource>())
    , m_model(model ? model : m_owned.get())
{}

MediaResource::MediaResource(const ztc::MediaResource& model)
    : m_owned(std::make_unique<ztc::MediaResource>(model))
    , m_model(m_owned.get())
{}

MediaResource::MediaResource(const MediaResource& other)
    : m_model(nullptr)
{
    *this = other;
}

MediaResource& MediaResource::operator=(const MediaResource& other)
{
    // Covers self-assignment, and also a view of the slice owned here: replacing m_owned would
    // free the slice that the view points at.
    if (m_model == other.m_model && m_owned)
        return *this;
    m_owned = other.m_owned ? std::make_unique<ztc::MediaResource>(*other.m_owned) : nullptr;
    m_model = m_owned ? m_owned.get() : other.m_model;
    return *this;
}

QString MediaResource::refResId() const
{
    return fromLatin1(m_model->res);
}

void MediaResource::setRefResId(const QString& id)
{
    m_model->res = toLatin1(id);
}

QString MediaResource::genResId() const
{
    return fromLatin1(m_model->genRes);
}

void MediaResource::setGenResId(const QString& id)
{
    m_model->genRes = toLatin1(id);
}

QString MediaResource::name() const
{
    return QString::fromStdString(m_model->name);
}

void MediaResource::setName(const QString& name)
{
    m_model->name = name.toStdString();
}

QDataStream& operator<<(QDataStream& stream, const MediaResource& slice)
{
    return stream << static_cast<qint32>(slice.type()) << slice.refResId() << slice.startTime() << slice.endTime()
                  << slice.maxEndTime() << slice.name();
}

QDataStream& operator>>(QDataStream& stream, MediaResource& slice)
{
    qint32 type = 0;
    QString resourceId;
    qint64 startTime = 0;
    qint64 endTime = 0;
    qint64 maxEndTime = 0;
    QString name;
    // Reads in the order in which operator<< writes; the two must change together.
    stream >> type >> resourceId >> startTime >> endTime >> maxEndTime >> name;

    // For a view this writes into the viewed slice itself, whose generated resource stays as it
    // was.
    ztc::MediaResource& model = *slice.model();
    model.type = static_cast<ztc::MediaType>(type);
    model.startTime = startTime;
    model.endTime = endTime;
    model.maxEndTime = maxEndTime;
    slice.setRefResId(resourceId);
    slice.setName(name);
    return stream;
}
