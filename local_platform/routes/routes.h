#pragma once

#include "local_platform/http/server.h"
#include "local_platform/services.h"

namespace platform {

using Method = Server::Method;

void addAllRoutes(Server& server, Services& services);

void addAccountRoutes(Server& server, Services& services);
void addConversionRoutes(Server& server, Services& services);
void addDictionaryRoutes(Server& server, Services& services);
void addEditingRoutes(Server& server, Services& services);
void addFileRoutes(Server& server, Services& services);
void addPageRoutes(Server& server, Services& services);
void addPublishingRoutes(Server& server, Services& services);
void addSchoolRoutes(Server& server, Services& services);
void addSpeechRoutes(Server& server, Services& services);
void addWidgetRoutes(Server& server, Services& services);

// Each of these refuses a request that does not carry what it names.
Grant requireAnySign(const Exchange& exchange, const Services& services);
Grant requireSign(const Exchange& exchange, const Services& services, const QString& coursewareId, Scope scope);
void requireAppKey(const Exchange& exchange);

/// Who has signed in on the pages in this browser; the default user until somebody does.
User visitor(const Exchange& exchange, const Services& services);

} // namespace platform
