// The stand-in webmail service, on 127.0.0.1 only.
//
//   larkspur-standin [--port N] [--user ID] [--password PW]
//                    [--ask-password-twice] [--deliver-every SECONDS] [--demo-mail]
//                    [--mails N] [--fail-path PREFIX]
//
// --mails delivers N mails at the start; --fail-path answers 500 to every
// page whose path starts with PREFIX (a mail's page that fails, say).

#include "StandinServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Written only by OnSignal and read only by main's wait loop; a volatile sig_atomic_t is the one
// kind of object a signal handler may set and have the rest of the program see.
volatile std::sig_atomic_t g_stop = 0;

// Installed for both SIGINT and SIGTERM; it only raises g_stop and leaves the shutdown itself to
// main, after pause() returns.
void OnSignal(int)
{
    g_stop = 1;
}

// Lists the options on standard error; its result, 2, becomes the exit status for any argument
// main cannot accept.
int Usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--port N] [--user ID] [--password PW] [--ask-password-twice]\n"
                 "          [--deliver-every SECONDS] [--demo-mail] [--log-requests]\n"
                 "          [--mails N] [--fail-path PREFIX]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    StandinServer::Options options;
    int port = 8025;
    bool demoMail = false;
    int mails = 0;
    std::string failPath;
    // An option that takes a value takes the next argument only when there is one, so an option
    // given last without its value falls to Usage like an unknown one. atoi answers 0 for text
    // that is no number: "--port soon" becomes port 0, which start treats as a free port.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue)
            port = std::atoi(argv[++i]);
        else if (arg == "--user" && hasValue)
            options.user = argv[++i];
        else if (arg == "--password" && hasValue)
            options.password = argv[++i];
        else if (arg == "--ask-password-twice")
            options.askPasswordTwice = true;
        else if (arg == "--deliver-every" && hasValue)
            options.deliverEverySeconds = std::atoi(argv[++i]);
        else if (arg == "--demo-mail")
            demoMail = true;
        else if (arg == "--mails" && hasValue)
            mails = std::atoi(argv[++i]);
        else if (arg == "--fail-path" && hasValue)
            failPath = argv[++i];
        else if (arg == "--log-requests")
            options.logRequests = true;
        else
            return Usage(argv[0]);
    }
    // Only these ranges are checked; a negative --mails count just delivers nothing, because the
    // loop below never runs.
    if (port < 0 || port > 65535 || options.deliverEverySeconds < 0)
        return Usage(argv[0]);

    StandinServer server(options);
    if (demoMail) {
        server.deliver("Ada Example <ada@larkspur.example>", "Welcome to Larkspur Mail");
        server.deliver("Garden Club <club@flowers.example>", "Seeds & bulbs: the spring list");
    }
    // Delivered before start, so the very first inbox served already lists them; with --mails 3
    // the mails are "Sender 1"/"Mail 1" through "Sender 3"/"Mail 3".
    for (int i = 1; i <= mails; ++i)
        server.deliver("Sender " + std::to_string(i), "Mail " + std::to_string(i));
    // Set before start as well, so no request under the prefix ever succeeds, not even the first.
    if (!failPath.empty())
        server.setFault(StandinServer::Fault::ServerError, failPath);
    if (server.start(port) < 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("stand-in webmail service on %s (user \"%s\")\n", server.baseUrl().c_str(), options.user.c_str());
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // pause() sleeps until any signal is handled; the loop tests g_stop again because a signal
    // that is not one of the two wakes it too.
    while (!g_stop)
        pause();
    // Stops the server before main returns and the server object is destroyed.
    server.stop();
    return 0;
}
