/*
 * Restores a recorded version of a race table, or of a pilot's trial result, by saving it again
 * through the normal saves, EnregistrerTable and EnregistrerSaisieEssai. The version's rows are
 * read from its JSON "after" state. A refusal check runs first and shows the user why nothing is
 * restored. For a table, each pilot seated now gives one seat, taken from the version when it
 * holds that pilot and from the current table otherwise. The optional confirmer sees the entries
 * before anything is written. The trial restore also records the restore's reason on the events
 * its save produced, in the same transaction.
 */
#include "core/races/retablissement.h"

#include <algorithm>
#include <map>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/races/feuille_course.h"
#include "core/races/tableau_historique.h"
#include "core/shell/contexte.h"
#include "core/trials/resultat_essai.h"
#include "core/trials/saisie_essai.h"

namespace bolidor {

namespace {

const QString kTitre = QStringLiteral("Historique");

// A column that is missing or not a number gives "0", since QVariant::toLongLong falls back to 0.
QString Nombre(const LigneHistorique& ligne, const char* colonne) {
    return QString::number(ligne.value(QLatin1String(colonne)).toLongLong());
}

// A pilot without a pseudo is named by number, e.g. "Le pilote n° 42".
QString Pseudo(const LigneHistorique& ligne) {
    const QString pseudo = ligne.value(QStringLiteral("Pseudo")).toString();
    return pseudo.isEmpty() ? QStringLiteral("Le pilote n° %1").arg(Nombre(ligne, "IDPilote")) : pseudo;
}

// The seat as the version holds it: every box typed, so that the save writes each of them.
void RemplirSiege(const LigneHistorique& l, SaisieSiege* s) {
    // Codes are turned into their index in the code lists, which is what the entry form holds.
    s->abandon = static_cast<int>(kCodesAbandon.indexOf(l.value(QStringLiteral("Abandon")).toString()));
    s->typePneu = static_cast<int>(kCodesPneu.indexOf(l.value(QStringLiteral("TypePneu")).toString()));
    s->classement = Nombre(l, "Classement");
    s->pneu = Nombre(l, "Pneu");
    s->frein = Nombre(l, "Frein");
    s->conso = Nombre(l, "Conso");
    s->carro = Nombre(l, "Carro");
    s->moteur = Nombre(l, "Moteur");
    s->tdr = Nombre(l, "TdR");
    s->stand = Nombre(l, "Stand");
    s->total = Nombre(l, "Total");
    s->toursEnTete = Nombre(l, "NbTourEnTete");
    s->ppUtilise = Nombre(l, "PPUtilise");
    s->peUtilise = Nombre(l, "PEUtilise");
}

// A seat as the table holds it now, for a pilot the version does not know (seated since).
SaisieSiege SiegeActuel(const LigneTable& l) {
    // idPilote and ordre are set only here; RemplirSiege leaves them alone, so a restored sheet
    // always keeps the current seat order.
    SaisieSiege s;
    s.idPilote = l.idPilote;
    s.ordre = l.ordre;
    s.abandon = static_cast<int>(kCodesAbandon.indexOf(l.abandon));
    s.typePneu = static_cast<int>(kCodesPneu.indexOf(l.typePneu));
    s.classement = QString::number(l.classement);
    s.pneu = l.pneu;
    s.frein = l.frein;
    s.conso = l.conso;
    s.carro = l.carro;
    s.moteur = l.moteur;
    s.tdr = l.tdr;
    s.stand = l.stand;
    s.total = l.total;
    s.toursEnTete = l.toursEnTete;
    s.ppUtilise = l.ppUtilise;
    s.peUtilise = l.peUtilise;
    return s;
}

// Why the version cannot be saved again; "" when it can.
QString RefusTable(const Contexte& c, const VersionHistorique& version,
                   const std::vector<LigneHistorique>& lignes, const std::vector<LigneTable>& actuelles) {
    // Checks run in this order and the first one that fails is the answer: another race or no
    // table (table <= 0), then a version that holds no rows, then a pilot who has left the table.
    if (version.evenement.idCourse != c.IDCircuitCourant.toLongLong() || version.evenement.table <= 0) {
        return QStringLiteral(
            "Cette version n'est pas une feuille de la table choisie : rien n'a été rétabli.");
    }
    if (lignes.empty()) {
        return QStringLiteral(
            "Cette version ne contient aucune feuille (elle a été effacée) : rien n'a été "
            "rétabli.");
    }
    // Only the version's pilots are checked. Pilots seated since the version are not a reason to
    // refuse: they keep their current seats.
    for (const LigneHistorique& l : lignes) {
        const long long id = l.value(QStringLiteral("IDPilote")).toLongLong();
        const bool present = std::any_of(actuelles.begin(), actuelles.end(),
                                         [id](const LigneTable& a) { return a.idPilote == id; });
        if (!present) {
            return QStringLiteral(
                       "%1 n'est plus à la table %2 de cette course depuis cette version (retiré ou "
                       "placé ailleurs) : rien n'a été rétabli.")
                .arg(Pseudo(l))
                .arg(version.evenement.table);
        }
    }
    return {};
}

}  // namespace

QString MotifRetablissement(const VersionHistorique& version) {
    // E.g. a version saved at desk "Accueil" gives "Rétablissement de la version du <moment>
    // (Accueil)"; the parentheses are left out when the desk is unknown.
    QString texte = QStringLiteral("Rétablissement de la version du ") + TexteMoment(version.moment);
    if (!version.poste.isEmpty()) {
        texte += QStringLiteral(" (") + version.poste + u')';
    }
    return texte;
}

bool RetablirVersionTable(Contexte& contexte, const VersionHistorique& version,
                          const std::function<bool(const SaisieTable&)>& confirmer) {
    // parPilote holds pointers into lignes, so lignes has to live until the seats are filled.
    const std::vector<LigneHistorique> lignes = LignesDeJson(version.evenement.apres);
    const std::vector<LigneTable> actuelles = ChargerTable(contexte, version.evenement.table);
    const QString refus = RefusTable(contexte, version, lignes, actuelles);
    if (!refus.isEmpty()) {
        contexte.invites->informer(kTitre, refus, Icone::Exclamation);
        return false;
    }
    std::map<long long, const LigneHistorique*> parPilote;
    for (const LigneHistorique& l : lignes) {
        parPilote.emplace(l.value(QStringLiteral("IDPilote")).toLongLong(), &l);
    }
    SaisieTable saisie;
    saisie.table = version.evenement.table;
    saisie.motif = MotifRetablissement(version);
    // The sheet follows the current table, row by row, so it holds exactly the pilots seated now,
    // with the version's values laid over those it knows.
    for (const LigneTable& a : actuelles) {
        SaisieSiege s = SiegeActuel(a);
        const auto l = parPilote.find(a.idPilote);
        if (l != parPilote.end()) {
            RemplirSiege(*l->second, &s);
        }
        saisie.sieges.push_back(s);
    }
    // An empty confirmer skips the question; a refusal returns false with nothing written.
    if (confirmer && !confirmer(saisie)) {
        return false;
    }
    return EnregistrerTable(contexte, saisie);
}

bool RetablirVersionEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                          const VersionHistorique& version,
                          const std::function<bool(long long, const SaisieEssai&)>& confirmer) {
    const std::vector<LigneHistorique> lignes = LignesDeJson(version.evenement.apres);
    const long long numero = version.evenement.idPilote;
    QString refus;
    // A version of another session is refused with the same message as a deletion.
    if (version.evenement.idEssais != cle.IDEssais || lignes.empty()) {
        refus = QStringLiteral(
            "Cette version ne contient aucun résultat de la séance (il a été supprimé) : rien "
            "n'a été rétabli.");
    } else if (!base.existeLigne(
                   QStringLiteral("SELECT 1 FROM Inscription WHERE IDTournoi = ? AND IDInscription = ?"),
                   {cle.IDTournoi, numero})) {
        // The pilot is named from the first row of the version.
        refus =
            QStringLiteral("%1 n'est plus inscrit au tournoi depuis cette version : rien n'a été rétabli.")
                .arg(Pseudo(lignes.front()));
    }
    if (!refus.isEmpty()) {
        invites.informer(kTitre, refus, Icone::Exclamation);
        return false;
    }
    // Only the first row is used: a trial version holds one pilot's result.
    const LigneHistorique& l = lignes.front();
    SaisieEssai s;
    s.Minutes = Nombre(l, "Minutes");
    s.Secondes = Nombre(l, "Secondes");
    s.Dixiemes = Nombre(l, "Dixiemes");
    s.Coups = Nombre(l, "Coups");
    s.Pneu = IndexPneu(l.value(QStringLiteral("Pneus")).toString());
    s.Sorties = Nombre(l, "Penalites");
    s.Erreurs = Nombre(l, "Erreurs");
    s.Total = TexteTotalEssai(l.value(QStringLiteral("Total")).toDouble());
    // Table and order are filled only when the version had a trial table (not 0); otherwise they
    // keep SaisieEssai's defaults.
    if (l.value(QStringLiteral("TableEssais")).toLongLong() != 0) {
        s.Table = Nombre(l, "TableEssais");
        s.Ordre = Nombre(l, "OrdreTable");
    }
    if (confirmer && !confirmer(numero, s)) {
        return false;
    }
    // The save and the reason it records are one operation.
    Transaction transaction(base, &invites);
    // The last event is read before the save, so that MotiverEvenements reasons only the events
    // the save adds after it. The && chain stops at the first failure, and then valider is never
    // reached.
    const long long dernier = DernierEvenement(base);
    return EnregistrerSaisieEssai(base, invites, cle, numero, s, true) == EnregistrementEssai::Enregistre &&
           MotiverEvenements(base, invites, dernier, MotifRetablissement(version)) && transaction.valider();
}

}  // namespace bolidor
