/*
 * Looks words up in a list that the constructor parses once into memory, and keeps each user's
 * chosen words as texts in the database. The map does not change after construction, so the
 * pointers handed out stay valid as long as the object does, and lookups need no lock.
 */
#include "local_platform/store/dictionary.h"

#include "local_platform/store/database.h"

namespace platform {

Dictionary::Dictionary(Database& database, const QString& wordList)
    : m_database(database)
{
    m_database.executeScript("CREATE TABLE IF NOT EXISTS vocabulary (user INTEGER REFERENCES users, word TEXT, "
                             "PRIMARY KEY (user, word))");
    for (const QString& line : wordList.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        const int id = static_cast<int>(m_words.size()) + 1;
        m_words[fields[0]] = {id, fields[0], fields.value(1), fields.value(2), fields.value(3)};
    }
}

const Word* Dictionary::find(const QString& language, const QString& text) const
{
    const QString key = text.trimmed().toLower();
    auto word = m_words.find(key);
    // The text as given goes first, so "bus" is found whole if the list has it. "Cats " becomes
    // "cats" and, where only the singular is listed, is found as "cat".
    if (word == m_words.end() && key.endsWith('s'))
        word = m_words.find(key.chopped(1));
    return language == "en" && word != m_words.end() ? &word->second : nullptr;
}

std::vector<const Word*> Dictionary::book(const User& user) const
{
    std::vector<const Word*> words;
    for (const Database::Row& row :
         m_database.query("SELECT word FROM vocabulary WHERE user = ? ORDER BY word", {user.id})) {
        // A stored word that the list does not hold is left out of the answer, but keeps its row.
        if (const Word* word = find("en", row["word"].toString()))
            words.push_back(word);
    }
    return words;
}

bool Dictionary::addToBook(const User& user, const Word& word)
{
    // For a pair that is there already the INSERT is ignored and RETURNING yields no row, so one
    // statement both adds and tells whether it did.
    return m_database.queryOne("INSERT OR IGNORE INTO vocabulary VALUES (?, ?) RETURNING 1", {user.id, word.text})
        .has_value();
}

} // namespace platform
