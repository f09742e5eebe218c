#pragma once

#include <QString>
#include <QStringList>

namespace bolidor {

class BaseDeDonnees;

// Who may do what on a base on a server. Three roles:
//  - the owner, who made the tables: creates the base, upgrades it, restores a backup into it and
//    copies a tournament into it;
//  - the desks' role ("bolidor_poste" beside an owner "bolidor"), which reads and writes rows and
//    nothing else: a desk, or anyone reading its password file, cannot drop or change a table;
//  - a read-only role ("bolidor_lecture") for a big screen or a results desk.
struct RolesServeur {
    QString poste;
    QString lecture;
};

// The desks' and read-only roles named after the owner: "bolidor" gives "bolidor_poste" and
// "bolidor_lecture".
RolesServeur RolesDuProprietaire(const QString& proprietaire);

// Gives the desks' role the rows of every table of the base's schema (read and write) and the
// read-only role their reading, now and for the tables later upgrades add. A role that does not exist
// is created (able to log in, without a password yet) when the owner may create roles; otherwise it is
// named in compteRendu with the command that creates it. Run by the owner. compteRendu receives one
// French line per role; false with erreur when the rights could not be given.
bool DonnerDroitsAuxRoles(const BaseDeDonnees& base, const RolesServeur& roles, QStringList* compteRendu,
                          QString* erreur);

// True when the connected user owns the base's tables (always with a file): only he may upgrade,
// restore or copy into it.
bool EstProprietaire(const BaseDeDonnees& base);

// "… ne peut être fait que par le propriétaire de la base « bolidor » …": what to do when an action
// needs the owner and the desk is connected with another role. action: "La mise à niveau de la base".
QString TexteProprietaireRequis(const BaseDeDonnees& base, const QString& action);

}  // namespace bolidor
