#pragma once

#include "player/export.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ztcp {

/// What the player knows about the learner and their playback preferences. The setters check nothing.
class RAVINTA_EXPORT PlayerSettings
{
public:
    static constexpr int kServiceLineCount = 3;
    /// Stands for `serviceLineIndex()` where a line is asked for.
    static constexpr int kCurrentLine = -1;

    explicit PlayerSettings(const QString& json = {});
    ~PlayerSettings();

    /// Only the speed, the knowledge guide and the service line travel as JSON. A text that is no JSON object changes
    /// nothing, and values out of range are ignored.
    void deserialize(const QString& json);
    QString serialize() const;

    const QString& userId() const;
    void setUserId(const QString& userId);
    const QString& userName() const;
    void setUserName(const QString& userName);
    const QString& classId() const;
    void setClassId(const QString& classId);
    const QString& lessonId() const;
    void setLessonId(const QString& lessonId);
    const QString& accessToken() const;
    void setAccessToken(const QString& accessToken);
    const QString& tenantId() const;
    void setTenantId(const QString& tenantId);
    const QString& userSign() const;
    void setUserSign(const QString& userSign);

    /// The language code for translation look-ups.
    const QString& coursewareLang() const;
    void setCoursewareLang(const QString& language);
    bool isCoursewareLangValid() const;
    bool isTranslationOpened() const;
    void setTranslationOpened(bool opened);
    bool isKnowledgeGuideVisible() const;
    void setKnowledgeGuideVisible(bool visible);
    double speed() const;
    void setSpeed(double speed);

    /// As the content service returned them.
    qint64 offlineExpired() const;
    void setOfflineExpired(qint64 expiry);
    const QString& bizData() const;
    void setBizData(const QString& data);

    int serviceLineIndex() const;
    void setServiceLineIndex(int index);
    /// The base address of the resource files on a line; empty when there is no such line.
    QString resourceServiceURL(int line = kCurrentLine) const;
    /// Lines that the list lacks get the address of the first line.
    void setResourceServiceURLs(const QStringList& urls);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ztcp
