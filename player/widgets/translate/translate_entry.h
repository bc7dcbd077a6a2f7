#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace ztcp {

/// A part of speech with its definitions.
struct TranslatSpeech
{
    QString type;
    QList<QString> definitions;
};

/// How the word is said in one of the kinds of pronunciation 1 to 12.
struct TranslatPronounce
{
    QString audioUrl;
    int type = 0;
    QString value;
};

/// One entry of the dictionary's answer.
struct TranslatEntry
{
    /// Reads an entry object of the dictionary's answer; missing keys read as empty.
    static TranslatEntry fromJson(const QJsonObject& object);

    QList<TranslatSpeech> speeches;
    /// Sorted by kind; none without a notation.
    QList<TranslatPronounce> pronounces;
    QString queryWord;
    int wordId = 0;
    /// The vocabulary book has said whether the word is in it.
    bool bookStateKnown = false;
    bool inVocabularyBook = false;
};

} // namespace ztcp
