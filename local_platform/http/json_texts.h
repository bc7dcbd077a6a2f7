#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QMap>

namespace platform {

/// Reads the texts of a JSON object as it streams from a device, each decoded to UTF-8 once: a document of many
/// megabytes costs its own size, where a parsed JSON document holds it two or three times over. Members that are not
/// texts are passed over without a close reading. Refuses, with a Refusal, what is not one JSON object.
class JsonTexts
{
public:
    /// `sizeHint` bounds the longest text, so that it is allocated once.
    static QMap<QString, QByteArray> read(QIODevice& source, qint64 sizeHint);

private:
    JsonTexts(QIODevice& source, qint64 sizeHint);

    QMap<QString, QByteArray> readObject();
    /// The next character that is not white space, which stays unread; 0 at the end.
    char peek();
    char take();
    void expect(char wanted);
    QByteArray readText(qint64 reserve);
    void appendEscape(QByteArray& text);
    char16_t readHexQuad();
    void skipValue();
    void skipWord();
    bool refill();

    QIODevice& m_source;
    const qint64 m_sizeHint;
    QByteArray m_block;
    int m_next = 0;
};

} // namespace platform
