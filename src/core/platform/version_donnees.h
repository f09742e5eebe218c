#pragma once

namespace bolidor {

class BaseDeDonnees;

// A number that changes whenever another connection has committed a change to the base since this
// connection last looked (SQLite's data_version): what was read from it before may be kept while the
// number stays the same. -1 when the engine cannot tell: then nothing read may be kept.
long long VersionDonnees(const BaseDeDonnees& base);

}  // namespace bolidor
