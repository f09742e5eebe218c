/*
 * Grants the rights of the desks' and read-only roles on a server base, and tells whether the
 * connected user owns its tables. DonnerDroitsAuxRoles first passes each role through
 * preparerRole, which looks it up in pg_roles and creates it when the current user has CREATEROLE
 * or superuser rights. It then gathers GRANT and ALTER DEFAULT PRIVILEGES statements only for the
 * roles that are there and runs them all in one transaction. EstProprietaire and
 * TexteProprietaireRequis both go by the owner of the 'parametre' table in the current schema: the
 * first to decide, the second to name that owner in a French message.
 */
#include "core/shell/roles_serveur.h"

#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/platform/recalage_cles.h"

namespace bolidor {

namespace {

// True when a role of that name exists on the server; the name is a bound value, not part of the
// SQL text.
bool roleExiste(const BaseDeDonnees& base, const QString& role) {
    return base.existeLigne(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role});
}

// True when the connected user may create roles, either through the CREATEROLE attribute or as a
// superuser.
bool peutCreerDesRoles(const BaseDeDonnees& base) {
    return base.existeLigne(QStringLiteral(
        "SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolcreaterole OR rolsuper)"));
}

// Makes the role when it is missing; false (with the line that says how to make it) when it cannot.
bool preparerRole(const BaseDeDonnees& base, const QString& role, const QString& usage,
                  QStringList* compteRendu) {
    // An existing role is only reported here; its line is appended before any GRANT has run.
    if (roleExiste(base, role)) {
        compteRendu->append(QStringLiteral("Rôle « %1 » (%2) : droits donnés.").arg(role, usage));
        return true;
    }
    // Creation is tried only when the user may create roles. The name goes through IdentifiantSql
    // because a role name cannot be a bound value. A failed CREATE ROLE falls through to the
    // "cannot create" line.
    if (peutCreerDesRoles(base) &&
        base.essayer(QStringLiteral("CREATE ROLE %1 LOGIN").arg(IdentifiantSql(role)))) {
        compteRendu->append(QStringLiteral("Rôle « %1 » (%2) : créé, sans mot de passe ; donnez-lui en un "
                                           "(sudo -u postgres psql -c '\\password %1').")
                                .arg(role, usage));
        return true;
    }
    compteRendu->append(
        QStringLiteral("Rôle « %1 » (%2) : absent, et cet utilisateur ne peut pas le créer. "
                       "Faites-le créer par l'administrateur du serveur (sudo -u postgres createuser "
                       "--pwprompt %1) ; ses droits sur une base déjà créée se donnent comme "
                       "le dit le README (« Rôles »).")
            .arg(role, usage));
    return false;
}

}  // namespace

// Example: owner "club" gives {"club_poste", "club_lecture"}; the name's length and characters are
// not checked here.
RolesServeur RolesDuProprietaire(const QString& proprietaire) {
    return {proprietaire + QStringLiteral("_poste"), proprietaire + QStringLiteral("_lecture")};
}

bool DonnerDroitsAuxRoles(const BaseDeDonnees& base, const RolesServeur& roles, QStringList* compteRendu,
                          QString* erreur) {
    // The rights go to the connection's current schema, whatever the search path selects; its name
    // goes through IdentifiantSql before it is put into the statements.
    const QString schema = IdentifiantSql(base.valeur(QStringLiteral("SELECT current_schema()")).toString());
    QStringList instructions;
    // The templates hold %1 for the schema and %2 for the role; the loop below fills them in
    // place. A role that could not be prepared gets no statement, and the other role is still
    // handled.
    if (preparerRole(base, roles.poste, QStringLiteral("les postes : lire et écrire les lignes"),
                     compteRendu)) {
        const QString poste = IdentifiantSql(roles.poste);
        instructions
            << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2")
            << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2")
            << QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO %2")
            << QStringLiteral(
                   "ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES "
                   "TO %2")
            << QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT USAGE, SELECT ON SEQUENCES TO %2");
        for (QString& sql : instructions) {
            sql = sql.arg(schema, poste);
        }
    }
    // The read-only role gets SELECT on tables, now and by default for later ones, and no sequence
    // rights.
    if (preparerRole(base, roles.lecture, QStringLiteral("écran et résultats : lire seulement"),
                     compteRendu)) {
        const QString lecture = IdentifiantSql(roles.lecture);
        for (const QString& sql :
             {QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2"),
              QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2"),
              QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT ON TABLES TO %2")}) {
            instructions << sql.arg(schema, lecture);
        }
    }
    // The first statement that fails ends the loop and returns false with the server's text.
    // Otherwise the result of valider is returned. When neither role could be prepared the list is
    // empty, and only the commit counts.
    Transaction transaction(base);
    for (const QString& sql : instructions) {
        QSqlError e;
        if (!base.essayer(sql, {}, &e)) {
            *erreur =
                QStringLiteral("Les droits des rôles n'ont pas pu être donnés : %1").arg(e.databaseText());
            return false;
        }
    }
    return transaction.valider();
}

// A file base always counts as owned. On a server the result is true when the current user is, or
// has USAGE through, the role that owns 'parametre' in the current schema. It is false when that
// table is missing.
bool EstProprietaire(const BaseDeDonnees& base) {
    if (!base.estServeur()) {
        return true;
    }
    return base.existeLigne(QStringLiteral(
        "SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = 'parametre' "
        "AND pg_has_role(current_user, tableowner, 'USAGE')"));
}

QString TexteProprietaireRequis(const BaseDeDonnees& base, const QString& action) {
    // With no 'parametre' table in the current schema the owner is empty, and the message says
    // "propriétaire" instead of a name. %3 is the user from the server settings.
    const QString proprietaire =
        base.valeur(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = current_schema() "
                                   "AND tablename = 'parametre'"))
            .toString();
    return QStringLiteral(
               "%1 ne peut être faite que par le propriétaire de la base, l'utilisateur « %2 » ; ce poste "
               "est connecté en tant que « %3 », qui lit et écrit les résultats mais ne change pas les "
               "tables.\n\nDans « Options › Chemins », indiquez l'utilisateur « %2 » le temps de cette "
               "opération, puis revenez à « %3 ».")
        .arg(action, proprietaire.isEmpty() ? QStringLiteral("propriétaire") : proprietaire,
             base.serveur().utilisateur);
}

}  // namespace bolidor
