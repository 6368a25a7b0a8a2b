#pragma once

#include <cstdint>

// What the session expects the next examined document to be. Stored as a
// signed 32-bit value; any value but the first three is handled as
// StateRestart.
using SessionState = std::int32_t;
inline constexpr SessionState StateEntry = 0;  // entry page, or a page of a session still open
inline constexpr SessionState StateLoginSent = 1;  // the answer to a login or password form
inline constexpr SessionState StateInbox = 2;  // the inbox, after the check-mail button
inline constexpr SessionState StateRestart = 3;  // a page reached on the first check; go back to the entry page

enum class PostLoginResult : std::uint16_t {
    WaitNextPage = 0,
    CheckMailClicked = 1,
    LoginRejected = 2,
};
