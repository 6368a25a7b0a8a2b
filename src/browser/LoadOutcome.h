#pragma once

#include "session/OutageCause.h"

#include <QWebEngineLoadingInfo>

// Whether a finished or failed load brought a page of the service. An HTTP
// error below 500 is the service's own answer; a server error, a refused
// or lost connection, a failed name lookup or a body cut short is not.
bool PageArrived(QWebEngineLoadingInfo::LoadStatus status, QWebEngineLoadingInfo::ErrorDomain domain, int code);

// Why a load brought no page, from the engine's error domain and code (the
// network stack's negative error numbers, or the HTTP status).
OutageCause OutageCauseOf(QWebEngineLoadingInfo::ErrorDomain domain, int code);
