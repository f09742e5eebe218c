#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace bolidor {

class BaseDeDonnees;

// Rows copied so far and rows to copy in all, counted before the first one is written.
using ProgressionCopie = std::function<void(qint64 fait, qint64 total)>;

// What the target may hold before a copy. Vide: the schema's own rows only (the 'BASE', 'CHRONO' and
// catalogue rows of Parametre, replaced by the source's); any other row refuses the copy. Remplacee:
// whatever it holds is replaced (a backup put back).
enum class CibleCopie { Vide, Remplacee };

// Copies every table of the source (its own list, so that tables added since are copied too) and
// every row with its keys into the target, whichever engine each one is on. The target must hold
// the schema already. The source is read in one snapshot; the target is written in one transaction
// (joined to the caller's when one is open): all or nothing. Columns are matched by name without
// regard to case; a table or column of the source that the target lacks refuses the copy, since its
// content would be lost. After the copy, the keys the target gives to new rows continue after the
// copied ones. erreur receives a French message naming the bases.
bool CopierContenuBase(const BaseDeDonnees& source, const BaseDeDonnees& cible,
                       const ProgressionCopie& progression, QString* erreur,
                       CibleCopie genre = CibleCopie::Vide);

// A new file made as a copy is closed as one file on its own, without a write-ahead log beside it, so
// that it can be read where it lies, even read-only. Nothing for a server.
bool FinirCopieFichier(const BaseDeDonnees& fichier);

}  // namespace bolidor
