#pragma once

#include "base/deployment.h"

#include <QString>

/// The addresses of the web services in one environment. Those with "%1" are patterns that a call fills in.
struct EditorServiceUrls
{
    static EditorServiceUrls of(const ztcb::Deployment& deployment, ztcb::Environment environment);

    QString resourceUrl;
    QString editorUrl;
    QString playerUrl;
    QString packageUrl;
    QString widgetUrl;
    QString widgetAuthUrl;
    QString mergeUrl;
    QString convertUrl; ///< %1: the file's name
    QString convertUploadUrl;
    QString convertStatusUrl; ///< %1: the conversion's id
    QString whiteUserSignUrl;
    QString restoreMediaUrl;
    QString coursewareLibraryPageUrl;
    QString loginPageUrl; ///< A local file, relative to the application's folder.
    QString accessTokenUrl;
    QString apiSld; ///< The scheme and the first host label of the account service.
    QString courseCategoryUrl;
    QString coursewareLibraryListUrl;
    QString coursewareLibraryAddUrl;
    QString coursewareAddUrl;
    QString coursewarePublishUrl; ///< %1: the school's courseware id
    QString coursewareQueryUrl;
    QString internAuthUrl; ///< %1 to %4: user, organisation, courseware and scope
};
