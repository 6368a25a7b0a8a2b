#pragma once

#include <string>

// The pages of the stand-in service. Every text from a mail is escaped.
namespace standin {

std::string EscapeHtml(const std::string& text);
std::string LoginPage();
std::string PasswordOnlyPage();
// A page of the logged-in service: the seven links (the sixth signs out),
// the check-mail button, then body.
std::string ServicePage(const std::string& title, const std::string& body);

} // namespace standin
