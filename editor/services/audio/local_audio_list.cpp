/*
 * Reads the list of sound effects from a JSON file and looks sounds up by md5; until load() has
 * run, the list is empty.
 */
#include "editor/services/audio/local_audio_list.h"

#include "base/json.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

LocalAudioList* LocalAudioList::instance()
{
    static LocalAudioList list;
    return &list;
}

void LocalAudioList::load(const QString& path)
{
    m_audios.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Can't open the effect config file!";
        return;
    }

    const QDir folder = QFileInfo(path).absoluteDir();
    const QJsonArray effects = ztcb::readJson(file.readAll())["effects"].toArray();
    for (const QJsonValue& effect : effects) {
        // Relative names are resolved against the configuration file's folder: "a/b.mp3" listed in
        // "/x/list.json" becomes "/x/a/b.mp3".
        m_audios.append(
            {effect["name"].toString(), folder.absoluteFilePath(effect["file"].toString()), effect["md5"].toString()});
    }
}

bool LocalAudioList::contains(const QString& md5) const
{
    return std::any_of(m_audios.begin(), m_audios.end(), [&](const Audio& audio) { return audio.md5 == md5; });
}
