/*
 * Judges a finished or failed web-engine load: whether it brought a page of the service and, when
 * it did not, which cause to report, looked up first by the error domain and then by the network
 * stack's error number.
 */
#include "LoadOutcome.h"

namespace {

// The network stack's error numbers that name a cause the user can act on.
constexpr int kTimedOut = -7;
constexpr int kConnectionClosed = -100;
constexpr int kConnectionReset = -101;
constexpr int kConnectionRefused = -102;
constexpr int kNameNotResolved = -105;
constexpr int kConnectionTimedOut = -118;
constexpr int kNameResolutionFailed = -137;
constexpr int kContentLengthMismatch = -354;
constexpr int kIncompleteChunkedEncoding = -355;

}  // namespace

// A failed load still counts as arrived when its error is an HTTP status below 500: a 404 arrives,
// a 503 does not, and a failure in any other domain never does.
bool PageArrived(QWebEngineLoadingInfo::LoadStatus status, QWebEngineLoadingInfo::ErrorDomain domain, int code)
{
    if (status == QWebEngineLoadingInfo::LoadSucceededStatus)
        return true;
    return domain == QWebEngineLoadingInfo::HttpStatusCodeDomain && code < 500;
}

OutageCause OutageCauseOf(QWebEngineLoadingInfo::ErrorDomain domain, int code)
{
    switch (domain) {
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return {OutageCause::CertificateNotTrusted};
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return {OutageCause::NameNotFound};
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return {OutageCause::ServerError, code};
    default:
        break;
    }
    // Domains not matched above fall through to the code; a code listed under none of the causes
    // becomes NoAnswer.
    switch (code) {
    case kConnectionRefused:
        return {OutageCause::ConnectionRefused};
    case kNameNotResolved:
    case kNameResolutionFailed:
        return {OutageCause::NameNotFound};
    case kTimedOut:
    case kConnectionTimedOut:
        return {OutageCause::TimedOut};
    case kConnectionClosed:
    case kConnectionReset:
    case kContentLengthMismatch:
    case kIncompleteChunkedEncoding:
        return {OutageCause::CutShort};
    default:
        return {OutageCause::NoAnswer};
    }
}
