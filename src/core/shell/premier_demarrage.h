#pragma once

#include <QString>

namespace bolidor {

// Where a first start puts the new user's tournament base, his own copy of the templates and the
// documents the program writes.
struct LieuxPremierDemarrage {
    QString dossierBase;
    QString dossierMaquettes;
    QString dossierDocuments;
};

// True when nothing is set up yet: no settings file, and no database in the folder the start-up
// searches when the settings name none. Anything already there is opened as it always was.
bool RienAuDemarrage(const QString& cheminIni, const QString& dossierCourant);

// The platform's places: the base and the user's templates in the application data folder, the
// documents under the user's documents, in "Tournoi de Bolidor".
LieuxPremierDemarrage LieuxParDefaut();

// The templates shipped with the program: share/tournoi-bolidor/maquettes under the installation
// prefix of the program's folder, or "maquettes" beside the program in a build tree. "" when none.
QString DossierMaquettesLivrees(const QString& dossierProgramme);

// Makes the three folders, an empty base (a base already in that folder is kept as it is), copies
// the shipped templates the user's folder lacks (writable, so that a club can edit its own) and, last,
// writes the three folders into the settings file: a failure half-way leaves no settings, and the
// next start offers the same again. False with a French message in erreur.
bool PreparerPremierDemarrage(const QString& cheminIni, const LieuxPremierDemarrage& lieux,
                              const QString& maquettesLivrees, QString* erreur);

}  // namespace bolidor
