#pragma once

#include "local_platform/store/accounts.h"

#include <map>
#include <vector>

namespace platform {

struct Word
{
    int id = 0;
    QString text;
    QString phonetic;
    QString partOfSpeech;
    QString definition;
};

/// A short list of English words, and each learner's vocabulary book. Any thread.
class Dictionary
{
public:
    /// A line of `wordList` holds a word's text, phonetic notation, part of speech and definition, between tabs.
    Dictionary(Database& database, const QString& wordList);

    /// Ignores case and a plural "s". Null for a word that the list lacks.
    const Word* find(const QString& language, const QString& text) const;

    std::vector<const Word*> book(const User& user) const;
    /// False when the book had it already.
    bool addToBook(const User& user, const Word& word);

private:
    Database& m_database;
    std::map<QString, Word> m_words;
};

} // namespace platform
