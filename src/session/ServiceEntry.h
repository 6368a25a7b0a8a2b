#pragma once

// The webmail service's entry page, exactly as the browser reports it once
// loaded (final "/" included); set at build time by LARKSPUR_ENTRY_URL.
inline constexpr char kServiceEntryUrl[] = LARKSPUR_ENTRY_URL;
