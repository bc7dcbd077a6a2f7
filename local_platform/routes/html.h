#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace platform {

class Exchange;
struct Services;

/// Markup. Text becomes markup only by being escaped, so nothing that a user wrote can get into a page as it is.
class Html
{
public:
    using Values = std::initializer_list<std::pair<const char*, Html>>;

    Html() = default;
    Html(const QString& text)
        : m_markup(text.toHtmlEscaped())
    {}
    Html(int number)
        : m_markup(QString::number(number))
    {}

    /// The platform's own markup, with each {{name}} replaced.
    static Html fill(const QString& markup, Values values = {});

    Html& operator+=(const Html& more);
    bool isEmpty() const { return m_markup.isEmpty(); }
    const QString& markup() const { return m_markup; }

private:
    QString m_markup;
};

/// Answers with `content` in the frame that all pages share.
void replyPage(Exchange& exchange, const Services& services, const QString& title, const Html& content);

} // namespace platform
