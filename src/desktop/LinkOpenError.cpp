/*
 * Maps the desktop opener's exit status to the link label's result codes, and each code to a
 * translated message under the "LinkOpenError" context. OpenErrorMessage puts the fixed heading
 * before that text.
 */
#include "LinkOpenError.h"

#include <QCoreApplication>

int OpenerExitCode(int exitStatus)
{
    // For example, exit status 4 falls to the default, which gives 27, shown as "The filename
    // association is incomplete or invalid." Status 1 or a killed opener goes the same way.
    switch (exitStatus) {
    case 0:
        return kOpenSucceeded;
    case 2:
        return kOpenFileNotFound;
    case 3:
        return kOpenNoAssociation;
    default:
        return kOpenAssociationIncomplete;
    }
}

QString OpenErrorText(int code)
{
    // The embedded "\n" breaks split the text over several lines in the message box.
    switch (code) {
    case 0:
        return QCoreApplication::translate("LinkOpenError", "The operating system is out\nof memory or resources.");
    case 2:
        return QCoreApplication::translate("LinkOpenError", "The specified file was not found.");
    case 3:
        return QCoreApplication::translate("LinkOpenError", "The specified path was not found.");
    case 5:
        return QCoreApplication::translate("LinkOpenError",
                                           "The operating system denied\naccess to the specified file.");
    case 8:
        return QCoreApplication::translate("LinkOpenError", "There was not enough memory to complete the operation.");
    case 11:
        return QCoreApplication::translate("LinkOpenError",
                                           "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26:
        return QCoreApplication::translate("LinkOpenError", "A sharing violation occurred. ");
    case 27:
        return QCoreApplication::translate("LinkOpenError", "The filename association is\nincomplete or invalid.");
    case 28:
        return QCoreApplication::translate(
            "LinkOpenError", "The DDE transaction could not\nbe completed because the request timed out.");
    case 29:
        return QCoreApplication::translate("LinkOpenError", "The DDE transaction failed.");
    case 30:
        return QCoreApplication::translate(
            "LinkOpenError",
            "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
    case 31:
        return QCoreApplication::translate("LinkOpenError",
                                           "There is no application associated\nwith the given filename extension.");
    case 32:
        return QCoreApplication::translate("LinkOpenError", "The specified dynamic-link library was not found.");
    default:
        // Codes with no case of their own, such as 7, get this text with the number filled in:
        // "Unknown Error (7) occurred."
        return QCoreApplication::translate("LinkOpenError", "Unknown Error (%1) occurred.").arg(code);
    }
}

QString OpenErrorMessage(int code)
{
    return QCoreApplication::translate("LinkOpenError", "Unable to open hyperlink:\n\n") + OpenErrorText(code);
}
