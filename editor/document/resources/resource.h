#pragma once

#include "model/resource.h"

#include <QString>

/// A handle on one record of a resource store; null when the operation that made it failed.
class Resource
{
public:
    explicit Resource(ztc::Resource* model = nullptr)
        : m_model(model)
    {}

    ztc::Resource* model() const { return m_model; }
    bool isNull() const { return !m_model; }
    explicit operator bool() const { return m_model != nullptr; }

    /// Empty for a null handle.
    QString id() const;

    // These do nothing on a null handle.
    void assignResourceUrl(const QString& url);
    void assignResourceTag(const QString& tag);

private:
    ztc::Resource* m_model;
};
