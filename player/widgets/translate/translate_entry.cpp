/*
 * Turns the dictionary's JSON into an entry ready to show, dropping pronunciations without a
 * notation and sorting the rest.
 */
#include "player/widgets/translate/translate_entry.h"

#include <QJsonArray>

#include <algorithm>

namespace ztcp {

TranslatEntry TranslatEntry::fromJson(const QJsonObject& object)
{
    TranslatEntry entry;
    entry.queryWord = object.value(QStringLiteral("queryWord")).toString();
    // A missing id reads as 0, and so does a number given as a string.
    entry.wordId = object.value(QStringLiteral("wordLegacyId")).toInt();
    for (const QJsonValue& speechValue : object.value(QStringLiteral("partOfSpeeches")).toArray()) {
        const QJsonObject speech = speechValue.toObject();
        TranslatSpeech part{speech.value(QStringLiteral("typeString")).toString(), {}};
        for (const QJsonValue& definition : speech.value(QStringLiteral("definitions")).toArray())
            part.definitions.append(definition.toObject().value(QStringLiteral("value")).toString());
        entry.speeches.append(part);
    }
    for (const QJsonValue& pronounceValue : object.value(QStringLiteral("pronounces")).toArray()) {
        const QJsonObject pronounce = pronounceValue.toObject();
        TranslatPronounce item{pronounce.value(QStringLiteral("audioUrl")).toString(),
                               pronounce.value(QStringLiteral("type")).toInt(),
                               pronounce.value(QStringLiteral("value")).toString()};
        // Audio alone does not keep a pronunciation, while a notation without audio stays.
        if (!item.value.isEmpty())
            entry.pronounces.append(item);
    }
    // Stable, so pronunciations of the same type keep the answer's order: types 2, 1, 2 become 1
    // and then both 2s as they came.
    std::stable_sort(entry.pronounces.begin(), entry.pronounces.end(),
                     [](const TranslatPronounce& a, const TranslatPronounce& b) { return a.type < b.type; });
    return entry;
}

} // namespace ztcp
