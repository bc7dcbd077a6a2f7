#include "editor/document/resources/resource.h"

#include "editor/document/latin1.h"

QString Resource::id() const
{
    return m_model ? fromLatin1(m_model->id) : QString();
}

void Resource::assignResourceUrl(const QString& url)
{
    if (m_model)
        m_model->url = toLatin1(url);
}

void Resource::assignResourceTag(const QString& tag)
{
    if (m_model)
        m_model->tag = toLatin1(tag);
}
