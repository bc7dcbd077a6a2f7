#pragma once

#include <QColor>
#include <QJsonObject>

namespace resource_maker {

/// The named colours and measures of the product's look.
class DesignTokens
{
public:
    /// What becomes of an "@name" that is no token. HTML and CSS have such words of their own.
    enum class Unknown { Refuse, Keep };

    explicit DesignTokens(QJsonObject values);

    QString substitute(const QString& text, Unknown unknown = Unknown::Refuse) const;
    QColor color(const QString& tokenOrName) const;

private:
    QJsonObject m_values;
};

} // namespace resource_maker
