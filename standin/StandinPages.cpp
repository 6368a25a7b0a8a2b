/*
 * Builds the HTML pages of a small mail service as strings: a shared document frame, the two
 * sign-in forms and the signed-in page with its navigation. It also provides an escaper for text
 * placed into them.
 */
#include "StandinPages.h"

namespace standin {

namespace {

// Title and body go in unescaped, so callers must escape any mail text before passing it.
std::string Document(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title
        + " - Larkspur Mail</title></head>\n<body>\n" + body + "</body></html>\n";
}

} // namespace

// Replaces each of the five HTML-special characters by its entity; for example, a<b & "c" becomes
// a&lt;b &amp; &quot;c&quot;.
std::string EscapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The form posts the fields login and passwd to /login.
std::string LoginPage()
{
    return Document("Sign in",
                    "<h1>Larkspur Mail</h1>\n"
                    "<form id=\"login_form\" method=\"post\" action=\"/login\">\n"
                    "<label>Larkspur ID <input id=\"login\" name=\"login\" type=\"text\"></label>\n"
                    "<label>Password <input id=\"passwd\" name=\"passwd\" type=\"password\"></label>\n"
                    "<input type=\"submit\" value=\"Sign in\">\n"
                    "</form>\n");
}

// Posts only passwd, to /login2, which finishes a sign-in whose session /login already opened.
std::string PasswordOnlyPage()
{
    return Document("Confirm password",
                    "<p>Please give your password once more.</p>\n"
                    "<form id=\"login_form\" method=\"post\" action=\"/login2\">\n"
                    "<label>Password <input id=\"passwd\" name=\"passwd\" type=\"password\"></label>\n"
                    "<input type=\"submit\" value=\"Continue\">\n"
                    "</form>\n");
}

// The check-mail button is a GET form to /inbox, so pressing it loads the inbox again.
std::string ServicePage(const std::string& title, const std::string& body)
{
    return Document(title,
                    "<nav><a href=\"/home\">Home</a> | <a href=\"/inbox\">Inbox</a> | "
                    "<a href=\"/compose\">Compose</a> | <a href=\"/contacts\">Contacts</a> | "
                    "<a href=\"/settings\">Settings</a> | <a href=\"/logout\">Sign out</a> | "
                    "<a href=\"/help\">Help</a></nav>\n"
                    "<form action=\"/inbox\" method=\"get\">"
                    "<button id=\"checkmailbutton\" type=\"submit\">Check mail</button></form>\n"
                        + body);
}

} // namespace standin
