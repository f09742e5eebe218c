#include "core/trials/correction_essais.h"

#include <QSqlQuery>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"
#include "core/races/nombre_tables.h"
#include "core/races/placement_postes.h"
#include "core/races/report_essais.h"
#include "core/races/validation_course.h"
#include "core/trials/seance_essais.h"

namespace bolidor {

namespace {

// The trial points setting as the tournament's row holds it: every desk carries by the same rule.
QString ReglageEssais(const BaseDeDonnees& base, long long idTournoi) {
    return TexteValeur(
        base.valeur(QStringLiteral("SELECT Essais FROM Tournoi WHERE IDTournoi = ?"), {idTournoi}));
}

bool CoursePlacee(const BaseDeDonnees& base, long long idCircuit) {
    return NbTablesCircuit(base, idCircuit) > 0;
}

// True when the session's ranking was stored (printed): the race may carry its points.
bool SeanceClassee(const BaseDeDonnees& base, const CleSeance& cle) {
    return base.existeLigne(
        QStringLiteral("SELECT 1 FROM EssaisPilote WHERE IDEssais = ? AND Classement > 0"), {cle.IDEssais});
}

// A session already ranked is ranked again from its results, then the circuit's trial points carried
// into the race. A session never printed has no points in the race yet: its printing stores them.
bool ReporterSeance(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle) {
    return (!SeanceClassee(base, cle) || ActualiserClassementSeance(base, invites, cle)) &&
           ReporterPointsEssaisSansTransaction(base, invites, cle.IDCircuit,
                                               ReglageEssais(base, cle.IDTournoi));
}

}  // namespace

bool ActualiserClassementSeance(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle) {
    const std::vector<LigneClassementEssai> lignes = ClasserSeance(LireResultatsSeance(base, cle));
    std::unordered_map<long long, std::pair<double, double>> stockes;
    {
        QSqlQuery q = base.executer(QStringLiteral("SELECT IDPilote, Classement, Points FROM EssaisPilote "
                                                   "WHERE IDEssais = ? AND +IDCourse = ? AND +IDTournoi = ?"),
                                    {cle.IDEssais, cle.IDCircuit, cle.IDTournoi});
        while (q.next()) {
            stockes.emplace(q.value(0).toLongLong(),
                            std::pair{NombreValeur(q.value(1)), NombreValeur(q.value(2))});
        }
    }
    // Found by the index of the session and pilot (the unary + keep the circuit's index out).
    RequetePreparee maj(
        base, invites,
        QStringLiteral("UPDATE EssaisPilote SET Points = ?, Classement = ? WHERE IDPilote = ? "
                       "AND IDEssais = ? AND +IDCourse = ? AND +IDTournoi = ?"));
    for (const LigneClassementEssai& l : lignes) {
        const auto stocke = stockes.find(l.resultat.IDPilote);
        const std::pair<double, double> voulu{static_cast<double>(l.Classement),
                                              static_cast<double>(l.Points)};
        if (stocke != stockes.end() && stocke->second == voulu) {
            continue;
        }
        if (!maj.passer({static_cast<double>(l.Points), l.Classement, l.resultat.IDPilote, cle.IDEssais,
                         cle.IDCircuit, cle.IDTournoi})) {
            return false;
        }
    }
    return true;
}

CorrectionEssais::CorrectionEssais(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle)
    : base_(base), invites_(invites), cle_(cle) {
    placee_ = CoursePlacee(base, cle.IDCircuit);
    if (!placee_) {
        return;
    }
    // The same lock as the seating and the sheets' saves, then the mark under it.
    VerrouillerPlacement(base, cle.IDCircuit);
    refusee_ = RefuserEssaisCourseValidee(base, invites, cle.IDCircuit);
    if (refusee_) {
        return;
    }
    report_.emplace(base, cle.IDTournoi, cle.IDCircuit);
    correction_.emplace(base, cle.IDTournoi, cle.IDCircuit, 0,
                        RaisonDeCorrectionEssais(base, cle.IDTournoi, cle.IDCircuit).aDemander());
}

bool CorrectionEssais::reporter(const QString& origine) const {
    if (!placee_ || refusee_) {
        return !refusee_;
    }
    return ReporterSeance(base_, invites_, cle_) && report_->enregistrer(invites_, origine) &&
           correction_->enregistrer(invites_, origine);
}

EffetCorrection ApercuCorrectionEssais(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                       const std::function<bool()>& ecrire) {
    EffetCorrection effet;
    // A validated race refuses the change itself: nothing to ask.
    if (!CoursePlacee(base, cle.IDCircuit) || CourseValidee(base, cle.IDCircuit)) {
        return effet;
    }
    effet.raison = RaisonDeCorrectionEssais(base, cle.IDTournoi, cle.IDCircuit);
    if (!effet.raison.aDemander()) {
        return effet;
    }
    // Never committed: the change is made, the rankings read after it, and the whole is rolled back
    // when the transaction ends here.
    const Transaction essai(base, &invites);
    const ClassementsFinals avant = LireClassementsFinals(base, cle.IDTournoi);
    const bool ecrit = ecrire() && ReporterSeance(base, invites, cle);
    const ClassementsFinals apres = LireClassementsFinals(base, cle.IDTournoi);
    effet.calcule = ecrit && essai.estVivante();
    if (effet.calcule) {
        effet.changements = ChangementsClassements(avant, apres);
    }
    return effet;
}

}  // namespace bolidor
