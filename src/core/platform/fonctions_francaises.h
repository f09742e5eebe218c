#pragma once

struct sqlite3;

namespace bolidor {

// Replaces SQLite's NOCASE (ASCII only) by the French comparison without regard to case, and like()
// by one that ignores case beyond ASCII, on one native connection.
void InstallerFonctionsFrancaises(sqlite3* h);

}  // namespace bolidor
