#pragma once

#include "model/media_resource.h"

#include <QMetaType>
#include <QString>

#include <memory>

class QDataStream;

/// One slice of primary media: either a view of a slice in a list, or a slice of its own. A copy of a view is a view
/// of the same slice; a copy of an owned slice is independent. Times are milliseconds inside the slice's file.
class MediaResource
{
public:
    /// A view of `model`, or a new blank slice for null.
    explicit MediaResource(ztc::MediaResource* model = nullptr);
    /// Owns a copy.
    explicit MediaResource(const ztc::MediaResource& model);
    MediaResource(const MediaResource& other);
    MediaResource& operator=(const MediaResource& other);

    /// Never null.
    ztc::MediaResource* model() const { return m_model; }
    bool ownsModel() const { return m_owned != nullptr; }

    ztc::MediaType type() const { return m_model->type; }
    qint64 startTime() const { return m_model->startTime; }
    qint64 endTime() const { return m_model->endTime; }
    qint64 maxEndTime() const { return m_model->maxEndTime; }
    qint64 duration() const { return m_model->GetDuration(); }

    /// The resource that the slice is cut from.
    QString refResId() const;
    void setRefResId(const QString& id);
    /// The resource that was generated from the slice.
    QString genResId() const;
    void setGenResId(const QString& id);
    QString name() const;
    void setName(const QString& name);

private:
    std::unique_ptr<ztc::MediaResource> m_owned;
    ztc::MediaResource* m_model;
};

Q_DECLARE_METATYPE(MediaResource)

/// The clipboard's form of a slice, which leaves out the generated resource.
QDataStream& operator<<(QDataStream& stream, const MediaResource& slice);
QDataStream& operator>>(QDataStream& stream, MediaResource& slice);
