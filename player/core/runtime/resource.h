#pragma once

#include "model/resource.h"

#include <QString>

namespace ztcp {

/// Reads a resource record, which it borrows. Without one, everything is empty.
class Resource
{
public:
    explicit Resource(const ztc::Resource* value = nullptr)
        : m_value(value)
    {}

    const ztc::Resource* value() const { return m_value; }
    /// Whether it can be downloaded.
    bool isValid() const { return m_value && !m_value->id.empty() && !m_value->url.empty(); }

    QString id() const { return text(&ztc::Resource::id); }
    QString type() const { return text(&ztc::Resource::type); }
    QString extension() const { return text(&ztc::Resource::extension); }
    QString name() const { return text(&ztc::Resource::name); }
    QString url() const { return text(&ztc::Resource::url); }
    QString tag() const { return text(&ztc::Resource::tag); }
    qint64 size() const { return m_value ? m_value->size : 0; }

private:
    QString text(std::string ztc::Resource::*field) const
    {
        return m_value ? QString::fromLatin1((m_value->*field).c_str()) : QString();
    }

    const ztc::Resource* m_value;
};

} // namespace ztcp
