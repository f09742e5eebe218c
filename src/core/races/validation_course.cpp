/*
 * Reads and changes a race's validated mark in the Circuit table, and records each change in the
 * race's history. LireMarque is the single reader. The free functions use it to refuse changes to
 * a validated race. ValidationCourse::valider and deverrouiller open a transaction and take the
 * seating lock. They then read the mark again under that lock, and write the mark and its history
 * event together. The commit happens only at transaction.valider(), once both writes succeed;
 * every early return leaves before that call.
 */
#include "core/races/validation_course.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/races/feuilles_enregistrees.h"
#include "core/races/historique.h"
#include "core/races/nombre_tables.h"
#include "core/races/placement_postes.h"

namespace bolidor {

namespace {

const QString kTitre = QStringLiteral("Validation de la course");

// When no Circuit row matches, the defaults stay, so an unknown circuit reads as not validated and
// has an empty name.
struct Marque {
    bool validee = false;
    QString nom;
};

// The race's mark and name; pour = pourMiseAJour() inside an operation that may change the race.
Marque LireMarque(const BaseDeDonnees& base, long long idCircuit, const QString& pour = QString()) {
    // pour is appended to the SQL text as is, so it must be a clause that can follow the WHERE.
    QSqlQuery q = base.executer(QStringLiteral("SELECT Validee, Nom FROM Circuit WHERE IDCircuit = ?") + pour,
                                {idCircuit});
    Marque m;
    if (q.next()) {
        // Any non-zero Validee counts as validated.
        m.validee = q.value(0).toLongLong() != 0;
        m.nom = q.value(1).toString().trimmed();
    }
    return m;
}

}  // namespace

bool CourseValidee(const BaseDeDonnees& base, long long idCircuit) {
    return LireMarque(base, idCircuit).validee;
}

// Plain read without the update clause: it is used for display, outside any change.
QString RaisonRetablissementRefuse(const BaseDeDonnees& base, long long idCircuit) {
    const Marque m = LireMarque(base, idCircuit);
    if (!m.validee) {
        return {};
    }
    return QStringLiteral(
               "La course « %1 » est validée : déverrouillez-la pour rétablir une version de ses "
               "feuilles.")
        .arg(m.nom);
}

bool RefuserCourseValidee(const BaseDeDonnees& base, Invites& invites, long long idCircuit) {
    // Read with base.pourMiseAJour() inside the caller's transaction, so the answer holds for the
    // change the caller is about to write.
    const Marque m = LireMarque(base, idCircuit, base.pourMiseAJour());
    if (!m.validee) {
        return false;
    }
    invites.informer(
        kTitre,
        QStringLiteral("La course « %1 » est validée : déverrouillez-la avant de la modifier.").arg(m.nom),
        Icone::Exclamation);
    return true;
}

// Same check as RefuserCourseValidee; only the title and the message differ.
bool RefuserEssaisCourseValidee(const BaseDeDonnees& base, Invites& invites, long long idCircuit) {
    const Marque m = LireMarque(base, idCircuit, base.pourMiseAJour());
    if (!m.validee) {
        return false;
    }
    invites.informer(
        QStringLiteral("Correction des essais"),
        QStringLiteral("La course de %1 est validée : déverrouillez-la pour corriger ses essais").arg(m.nom),
        Icone::Exclamation);
    return true;
}

bool ValidationCourse::estValidee() const {
    return CourseValidee(base_, idCircuit_);
}

bool ValidationCourse::lireSousVerrou() const {
    // The same lock as the seating and the sheets' saves: none of them is half-way through the race.
    VerrouillerPlacement(base_, idCircuit_);
    return LireMarque(base_, idCircuit_, base_.pourMiseAJour()).validee;
}

// The && stops at the first failure, so no history event is written when the UPDATE failed. The
// summary of an unlocking carries its reason.
bool ValidationCourse::marquer(bool validee, const QString& genre, const QString& motif) {
    EvenementHistorique e;
    e.genre = genre;
    e.idTournoi = idTournoi_;
    e.idCourse = idCircuit_;
    e.motif = motif;
    e.resume = validee ? QStringLiteral("Course validée") : QStringLiteral("Course déverrouillée : ") + motif;
    return PasserRequete(base_, invites_,
                         QStringLiteral("UPDATE Circuit SET Validee = ? WHERE IDCircuit = ?"),
                         {validee ? 1 : 0, idCircuit_}) &&
           EnregistrerHistorique(base_, invites_, e);
}

bool ValidationCourse::accepterTablesSansFeuille() const {
    // Tables are numbered from 1 to nbTables. Example: 3 tables with sheets saved for 1 and 3
    // gives sansFeuille {2}, and the user is asked. With 0 tables the loop does not run and
    // nothing is asked; valider then refuses the unseated race.
    const int nbTables = NbTablesCircuit(base_, idCircuit_);
    const std::vector<int> avecFeuille =
        TablesDesFeuilles(FeuillesEnregistrees(base_, idCircuit_, idTournoi_));
    std::vector<int> sansFeuille;
    for (int t = 1; t <= nbTables; ++t) {
        if (std::find(avecFeuille.begin(), avecFeuille.end(), t) == avecFeuille.end()) {
            sansFeuille.push_back(t);
        }
    }
    // A race checked before all its sheets were typed is most likely a slip.
    return sansFeuille.empty() ||
           invites_.demanderOuiNon(
               kTitre,
               QStringLiteral("Dans la course « %1 », aucune feuille n'est encore enregistrée : "
                              "%2.\n\nValider quand même la course ?")
                   .arg(LireMarque(base_, idCircuit_).nom, TexteTables(sansFeuille)),
               Icone::Question, true);
}

bool ValidationCourse::valider() {
    // Asked before the operation, which holds the race while it runs.
    if (!accepterTablesSansFeuille()) {
        return false;
    }
    Transaction transaction(base_, &invites_);
    // The mark is checked again under the lock, because another desk may have validated the race
    // while the question was open.
    const bool deja = lireSousVerrou();
    const QString nom = LireMarque(base_, idCircuit_).nom;
    if (deja) {
        invites_.informer(kTitre, QStringLiteral("La course « %1 » est déjà validée.").arg(nom),
                          Icone::Information);
        return false;
    }
    // A race with no table has never been seated.
    if (NbTablesCircuit(base_, idCircuit_) <= 0) {
        invites_.informer(
            kTitre,
            QStringLiteral("La course « %1 » n'est pas encore placée : il n'y a rien à valider.").arg(nom),
            Icone::Exclamation);
        return false;
    }
    return marquer(true, kGenreValidation, QString()) && transaction.valider();
}

bool ValidationCourse::deverrouiller(const QString& motif) {
    // The trimmed text is both the one checked and the one stored, so a reason made only of spaces
    // is refused.
    const QString raison = motif.trimmed();
    if (raison.isEmpty()) {
        invites_.informer(QStringLiteral("Déverrouiller"),
                          kRaisonDeverrouillageManquante + QStringLiteral(" La course reste validée."),
                          Icone::Exclamation);
        return false;
    }
    Transaction transaction(base_, &invites_);
    // Read again under the lock: another desk may have unlocked the race since the dialog was
    // opened.
    if (!lireSousVerrou()) {
        invites_.informer(QStringLiteral("Déverrouiller"),
                          QStringLiteral("La course « %1 » n'est plus validée : un autre poste l'a "
                                         "déverrouillée.")
                              .arg(LireMarque(base_, idCircuit_).nom),
                          Icone::Information);
        return false;
    }
    return marquer(false, kGenreDeverrouillage, raison) && transaction.valider();
}

}  // namespace bolidor
