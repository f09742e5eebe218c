#pragma once

#include <QDateTime>
#include <QString>

#include "core/platform/copie_base.h"
#include "core/platform/parametres_serveur.h"

namespace bolidor {

class BaseDeDonnees;
struct Contexte;

// Moving a tournament base between the file of one desk and a PostgreSQL server, both ways, and
// creating a new base on a server.

inline const QString kTitreCopieVersServeur = QStringLiteral("Copier la base vers un serveur");
inline const QString kTitreCopieVersFichier = QStringLiteral("Copier la base du serveur dans un fichier");

enum class ResultatCopie {
    Faite,
    Refusee,     // told to the user; nothing was written
    MotDePasse,  // the server wants a password: ask it and try again (nothing was told)
};

// "Copier la base vers un serveur…": the open file into an empty base of the server (the schema made
// there and every row copied, in one transaction). A base that holds tables already is refused,
// named. Messages through the context's prompts.
ResultatCopie CopierVersServeur(Contexte& contexte, const ParametresServeur& serveur,
                                const ProgressionCopie& progression = {});

// "Copier la base du serveur dans un fichier…": the server base into a new file at chemin; an
// existing file is never replaced. Messages through the context's prompts.
bool CopierServeurDansFichier(Contexte& contexte, const QString& chemin,
                              const ProgressionCopie& progression = {});

// A copy of an open base into a new SQLite file (schema, then every row, in one transaction); the
// file must not exist yet. On failure nothing is left at chemin. erreur gets a French message.
bool EcrireCopieFichier(const BaseDeDonnees& source, const QString& chemin,
                        const ProgressionCopie& progression, QString* erreur);

// A backup of the server base into the backup folder named after fichierReference (the file the
// base would be): read through a connection of its own, so that it holds what every desk saved
// and nothing of an operation under way here; checked (quick_check) before it is named. Returns the
// copy's path, or "" with a French message.
QString EcrireSauvegardeServeur(const BaseDeDonnees& base, const QString& fichierReference,
                                long long idTournoi, QString* erreur,
                                const QDateTime& moment = QDateTime::currentDateTime());

// Puts a backup file back into the server base: every table emptied and filled from the copy, keys
// recalibrated, in one transaction, and the other desks told at its commit. erreur gets a French
// message; the base is then unchanged.
bool RestaurerDansServeur(const BaseDeDonnees& base, const QString& copie,
                          const ProgressionCopie& progression, QString* erreur);

// --create-database postgresql://…: the schema at the current version, with the circuit catalogue,
// on a base that holds no table yet. message gets what was created, or why nothing was.
bool CreerBaseServeur(const ParametresServeur& serveur, QString* message);

}  // namespace bolidor
