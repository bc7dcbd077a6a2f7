#pragma once

#include "player/core/service_environments.h"
#include "webapi/transport.h"

namespace ztcp {

/// The player's web client: the shared calls on the current service line, the dictionary and the vocabulary book.
class Transport : public ztcb::Transport
{
    Q_OBJECT

public:
    explicit Transport(QObject* parent = nullptr);

    /// Keeps the authentication.
    void setServiceUrls(const ServiceLine& line);

    /// The reply's data holds the "entries" of the word.
    int translate(const QString& fromLang, const QString& toLang, const QString& word,
                  const ztcb::ResponseHandler& handler);
    /// The "status" in the reply's data is 1 when the word is in the learner's book.
    int checkWord(int wordId, const QString& word, const QString& fromLang, const QString& toLang,
                  const ztcb::ResponseHandler& handler);
    /// The "status" in the reply's data is 1 when it was there already, and -1 when it was not added.
    int addNewWord(int wordId, const QString& word, const QString& fromLang, const QString& toLang,
                   const ztcb::ResponseHandler& handler);

private:
    int callNotebook(const char* path, int wordId, const QString& word, const QString& fromLang, const QString& toLang,
                     const ztcb::ResponseHandler& handler);

    ServiceLine m_line;
};

} // namespace ztcp
