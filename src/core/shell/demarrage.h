#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace bolidor {

struct Contexte;

// Settings file used when the command line names none: TournoiBolidor.ini beside the program when
// that file exists (a portable install), otherwise in the user's configuration folder.
QString CheminIniParDefaut(const QString& dossierProgramme);

// The settings file named on the command line, or "" when it names none. "/ini = path" (the switch
// as a piece of its own in exact case, the path two blank-separated pieces after it) as the program
// always took it, or "--ini path" which also allows blanks in the path.
QString CheminIniDeLaLigneDeCommande(const QStringList& arguments);

// Word version code from the settings file, "w9.0" when missing.
QString LireVersionWord(const QString& cheminIni);

enum class ResultatDemarrage { Ok, Fin };

// Opens the database of the folder named in the settings file (or the current folder), asks where it
// is while it cannot be found, checks its version and upgrades an older file. Fin when the program
// must end (the user gave up, or a fatal error was shown). sablier(true/false) frames the upgrade.
// When the settings name a server, connects to it instead (the password asked if needed); when it
// cannot serve, says why and calls regler (the paths dialog): true to try again with the settings as
// they then stand, false (or no regler) to end.
ResultatDemarrage Demarrage(Contexte& contexte, const std::function<void(bool)>& sablier = {},
                            const std::function<bool()>& regler = {});

}  // namespace bolidor
