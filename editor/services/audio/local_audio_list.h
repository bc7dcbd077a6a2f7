#pragma once

#include <QList>
#include <QString>

/// The sound effects that come with the editor. GUI thread.
class LocalAudioList
{
public:
    struct Audio
    {
        QString name;
        QString file; ///< An absolute path.
        QString md5;  ///< How a courseware refers to the sound.
    };

    static LocalAudioList* instance();

    /// Replaces the list by that of a configuration file. A missing or damaged file leaves it empty.
    void load(const QString& path);

    /// In the order in which they are offered.
    const QList<Audio>& audios() const { return m_audios; }
    bool contains(const QString& md5) const;

private:
    QList<Audio> m_audios;
};
