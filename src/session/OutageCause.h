#pragma once

// Why a check could not reach the service. Every cause counts as an outage
// alike; the cause is only told to the user.
struct OutageCause {
    enum Kind {
        NoAnswer,  // no page, for a reason the browser did not say
        CertificateNotTrusted,
        NameNotFound,  // the service's host name did not resolve
        ConnectionRefused,
        ServerError,  // answered with `httpStatus` 500 or above
        TimedOut,  // no answer within the check's time bound
        CutShort,  // the connection ended in the middle of a page
        RendererHung,  // the page stopped answering and was left behind
        LeftTheService,  // the service sent the page to another site, which was not followed
    };
    Kind kind = NoAnswer;
    int httpStatus = 0;

    bool operator==(const OutageCause&) const = default;
};
