/*
 * Applies the shared row-versioning helpers to one table of a race, that is, the Course rows with
 * a given TableCourse and IDCourse. ReserverTable takes the seating lock first and then checks for
 * a save made elsewhere. MarquerTable stamps the rows with the next version. The race id always
 * comes from the context's current circuit.
 */
#include "core/races/version_table.h"

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/races/feuille_course.h"
#include "core/races/placement_postes.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

// Read through IdxCourseTable.
const QString kTable = QStringLiteral("Course");
const QString kCondition = QStringLiteral("TableCourse = ? AND IDCourse = ?");

// The order must follow the placeholders of kCondition: the table first, then the race.
QVariantList valeurs(long long idCourse, int table) {
    return {table, idCourse};
}

}  // namespace

VersionLigne VersionTable(const BaseDeDonnees& base, long long idCourse, int table) {
    return LireVersionLignes(base, kTable, kCondition, valeurs(idCourse, table));
}

bool TableEnregistreeAilleurs(const Contexte& contexte, const SaisieTable& saisie) {
    // An entry that loaded no version is never treated as a conflict.
    if (!saisie.versionChargee) {
        return false;
    }
    const std::optional<VersionLigne> stockee =
        ConflitVersion(contexte.base, kTable, kCondition,
                       valeurs(contexte.IDCircuitCourant.toLongLong(), saisie.table), *saisie.versionChargee);
    // An empty result from ConflitVersion means no other save was found.
    if (!stockee) {
        return false;
    }
    contexte.invites->informer(
        QStringLiteral("Enregistrement"),
        TexteConflit(QStringLiteral("La table %1").arg(saisie.table), QStringLiteral("la"), *stockee),
        Icone::Exclamation);
    return true;
}

bool ReserverTable(const Contexte& contexte, const SaisieTable& saisie) {
    VerrouillerPlacement(contexte.base, contexte.IDCircuitCourant.toLongLong());
    return !TableEnregistreeAilleurs(contexte, saisie);
}

bool MarquerTable(const Contexte& contexte, const SaisieTable& saisie) {
    const long long idCourse = contexte.IDCircuitCourant.toLongLong();
    // The next version is the stored one plus 1, read inside the save's transaction after the lock
    // taken by ReserverTable.
    const long long nouvelle = VersionTable(contexte.base, idCourse, saisie.table).version + 1;
    return MarquerVersion(contexte.base, *contexte.invites, kTable, kCondition,
                          valeurs(idCourse, saisie.table), nouvelle);
}

}  // namespace bolidor
