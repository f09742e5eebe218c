/*
 * Checks the tournament configuration choices, reads the circuit catalogue for the dialog and
 * saves a new tournament. EnregistrerTournoi drives the path: VerifierChoix refuses bad input
 * first, EncoderTournoi turns the choices into a stored row, and then, inside one transaction, the
 * creation step is locked and a duplicate with the same name key, year and kind is refused. After
 * that the Tournoi, Circuit and Tarif rows are inserted. An early return leaves the transaction
 * unvalidated, and each refusal of the choices or of a duplicate names the ChampConfig the dialog
 * should show. LireCatalogueCircuits and RangeesCatalogue let the dialog list the catalogue in
 * four orders without reading the base again.
 */
#include "core/config/creation_tournoi.h"

#include <algorithm>
#include <numeric>

#include "core/platform/base_de_donnees.h"
#include "core/platform/cle.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/platform/version_ligne.h"

namespace bolidor {

namespace {

// The pot is a 16-bit number in the settings record.
constexpr qint64 kPactoleMax = 32767;

// What verrouillerEtape is told while a tournament is created (the key is 0: any tournament), so that
// two desks creating the same one at once do not both find it missing.
constexpr int kEtapeCreationTournoi = 3102;

// True only for exactly one character from '0' to '9': "7" passes, while "10", "" and "-1" do not.
// The caller trims first.
bool estUnChiffre(const QString& texte) {
    return texte.size() == 1 && texte.at(0) >= u'0' && texte.at(0) <= u'9';
}

}  // namespace

// Runs the checks in a fixed order and returns the first refusal found. A choice with both an
// empty name and no kind therefore reports only the name.
Refus VerifierChoix(const ChoixTournoi& choix) {
    if (choix.Nom.trimmed().isEmpty()) {
        return {QStringLiteral("Veillez choisir un nom pour votre tournoi !"), ChampConfig::Nom};
    }
    if (choix.Genre == GenreTournoi::Aucun) {
        return {QStringLiteral("Veuillez choisir le type du tournoi : Open, Championnat ou Autre."),
                ChampConfig::Genre};
    }
    if (choix.Genre == GenreTournoi::Autre && choix.TypeAutre.trimmed().isEmpty()) {
        return {QStringLiteral("Veuillez saisir le nom du type de tournoi après « Autre : »."),
                ChampConfig::Genre};
    }
    // With the Autre option the trimmed text must be one digit, so " 3 " is accepted and "12" is
    // refused.
    if (choix.Seances == SeancesChoix::Autre && !estUnChiffre(choix.SeancesAutre.trimmed())) {
        return {QStringLiteral("Le nombre de séances d'essais doit être un chiffre de 0 à 9."),
                ChampConfig::Seances};
    }
    // Zero sessions come either from the Zero option or from Autre with the text "0". The
    // single-digit check above has already run at this point.
    const bool zeroSeance = choix.Seances == SeancesChoix::Zero ||
                            (choix.Seances == SeancesChoix::Autre && choix.SeancesAutre.trimmed() == u"0");
    if (choix.EssaisChronometres && zeroSeance) {
        return {QStringLiteral("Des essais chronométrés demandent au moins une séance d'essais."),
                ChampConfig::Seances};
    }
    // The untimed order is required only when trials are untimed. With timed trials OrdreNonChrono
    // is not checked.
    if (!choix.EssaisChronometres && choix.OrdreNonChrono == OrdreNonChronoChoix::Aucun) {
        return {QStringLiteral("Veuillez choisir l'ordre des essais non chronométrés."),
                ChampConfig::OrdreEssais};
    }
    if (choix.Pactole) {
        const QString pactole = choix.PactoleTexte.trimmed();
        // An empty pot text is accepted and is encoded as 0 later. Otherwise it must pass
        // EstEntierPositif and be at most kPactoleMax, so "32767" passes and "32768" is refused.
        if (!pactole.isEmpty() && (!EstEntierPositif(pactole) || pactole.toLongLong() > kPactoleMax)) {
            return {QStringLiteral("Le pactole doit être un nombre entier de 0 à 32767."),
                    ChampConfig::Pactole};
        }
    }
    return {};
}

// Reads the CIRCUIT settings rows whose number is not 0 twice. The first pass, by number, builds
// the list; the second pass, by name, gives each entry its rank in name order.
std::vector<CircuitCatalogue> LireCatalogueCircuits(const BaseDeDonnees& base) {
    std::vector<CircuitCatalogue> catalogue;
    const QString select =
        QStringLiteral("SELECT ParInfoT, ParNum FROM Parametre WHERE ParCode = 'CIRCUIT' AND ParNum <> 0 ");
    QSqlQuery q = base.executer(select + QStringLiteral("ORDER BY ParNum"));
    while (q.next()) {
        catalogue.push_back({LireTexte(q, QStringLiteral("ParInfoT")),
                             static_cast<int>(LireEntier(q, QStringLiteral("ParNum"))), 0});
    }
    // classe marks entries already ranked. When two rows share a number, each entry gets its own
    // rank instead of the first entry being ranked twice.
    std::vector<bool> classe(catalogue.size(), false);
    q = base.executer(select + QStringLiteral("ORDER BY ParInfoT"));
    int rang = 0;
    while (q.next()) {
        const int num = static_cast<int>(LireEntier(q, QStringLiteral("ParNum")));
        for (size_t i = 0; i < catalogue.size(); ++i) {
            if (!classe[i] && catalogue[i].Num == num) {
                catalogue[i].RangAlpha = rang;
                classe[i] = true;
                break;
            }
        }
        // rang counts every row of the name-ordered query, so a rank is the position in name
        // order. Example: by number the list is (Monza,1),(Imola,2); by name Imola gets rank 0 and
        // Monza rank 1.
        ++rang;
    }
    return catalogue;
}

// Starts from the positions 0..n-1, which are in number order because the catalogue is read that
// way. The alphabetical orders sort by RangAlpha and the inverse orders reverse the result.
// Example: ranks {1,0,2} give alphabetical [1,0,2] and inverse alphabetical [2,0,1].
std::vector<int> RangeesCatalogue(const std::vector<CircuitCatalogue>& catalogue, OrdreCatalogue ordre) {
    std::vector<int> rangees(catalogue.size());
    std::iota(rangees.begin(), rangees.end(), 0);
    if (ordre == OrdreCatalogue::Alphabetique || ordre == OrdreCatalogue::AlphabetiqueInverse) {
        std::stable_sort(rangees.begin(), rangees.end(), [&catalogue](int a, int b) {
            return catalogue[static_cast<size_t>(a)].RangAlpha < catalogue[static_cast<size_t>(b)].RangAlpha;
        });
    }
    if (ordre == OrdreCatalogue::NumeriqueInverse || ordre == OrdreCatalogue::AlphabetiqueInverse) {
        std::reverse(rangees.begin(), rangees.end());
    }
    return rangees;
}

// The prefix comes from the kind, followed by the trimmed name and the trimmed year. With no kind
// chosen the prefix is empty.
QString MessageDoublon(const ChoixTournoi& choix) {
    QString prefixe;
    switch (choix.Genre) {
        case GenreTournoi::Open:
            prefixe = QStringLiteral("L'Open de ");
            break;
        case GenreTournoi::Championnat:
            prefixe = QStringLiteral("Le championnat de ");
            break;
        case GenreTournoi::Autre:
            prefixe = choix.TypeAutre.trimmed() + u' ';
            break;
        case GenreTournoi::Aucun:
            break;
    }
    return prefixe + choix.Nom.trimmed() + QStringLiteral(" de ") + choix.Annee.trimmed() +
           QStringLiteral(" existe déjà !");
}

namespace {

// Names are compared through their CleTexte key rather than as typed, and the year as stored. Open
// and Championnat match on the kind letter alone.
bool existeDeja(const BaseDeDonnees& base, const LigneTournoi& ligne) {
    QString sql = QStringLiteral("SELECT IDTournoi FROM Tournoi WHERE NomCle = ? AND Annee = ? ");
    QVariantList valeurs{CleTexte(ligne.Nom), ligne.Annee};
    if (ligne.Type == QLatin1String("O")) {
        sql += QStringLiteral("AND Type = 'O'");
    } else if (ligne.Type == QLatin1String("C")) {
        sql += QStringLiteral("AND Type = 'C'");
    } else {
        // A championship keeps its letter in TypeAutre too: only other kinds compare their names.
        sql += QStringLiteral("AND Type = 'A' AND TypeAutreCle = ?");
        valeurs.append(CleTexte(ligne.TypeAutre));
    }
    return base.existeLigne(sql, valeurs);
}

}  // namespace

// enregistre stays false on every refusal or failure. champ is set only when the choices are
// refused or a duplicate is found, so the dialog can focus that choice.
ResultatCreation EnregistrerTournoi(const BaseDeDonnees& base, Invites& invites, const ChoixTournoi& choix,
                                    const QDate& jour) {
    ResultatCreation resultat;
    const Refus refus = VerifierChoix(choix);
    if (!refus.message.isEmpty()) {
        // A missing name is told with an information icon; every other refusal is told with an
        // exclamation icon.
        const Icone icone = refus.champ == ChampConfig::Nom ? Icone::Information : Icone::Exclamation;
        invites.informer(QString(), refus.message, icone);
        resultat.champ = refus.champ;
        return resultat;
    }

    const LigneTournoi ligne = EncoderTournoi(choix, jour);
    // All or nothing: a tournament without its circuits would give wrong menus.
    Transaction transaction(base, &invites);
    // The lock is taken before the duplicate check, so the check and the inserts run under it
    // within the same transaction.
    base.verrouillerEtape(kEtapeCreationTournoi, 0);
    if (existeDeja(base, ligne)) {
        invites.informer(QString(), MessageDoublon(choix), Icone::Aucune);
        resultat.champ = ChampConfig::Nom;
        return resultat;
    }
    // The values are the row's fifteen columns in valeurs() order followed by the name key and the
    // type key, which gives the seventeen placeholders. An id of 0 is treated as a failed insert.
    const qint64 id = PasserInsertion(
        base, invites,
        QStringLiteral(
            "INSERT INTO Tournoi (Nom, Annee, Type, TypeAutre, Coequipier, Tables, NbCircuits, "
            "ClassementAnnexe, ClassementAutre, Notation, PointPilote, PointEcurie, Essais, Pactole, "
            "DerniereModif, NomCle, TypeAutreCle) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"),
        ligne.valeurs() + QVariantList{CleTexte(ligne.Nom), CleTexte(ligne.TypeAutre)});
    // The settings carry the desk that wrote them and when, as every row desks save.
    if (id == 0 ||
        !MarquerVersion(base, invites, QStringLiteral("Tournoi"), QStringLiteral("IDTournoi = ?"), {id}, 1)) {
        return resultat;
    }
    // ordre numbers the circuits from 1 in list order, so the first chosen circuit gets
    // OrdreCircuit 1.
    int ordre = 0;
    for (const CircuitChoisi& circuit : choix.Circuits) {
        ++ordre;
        if (!PasserRequete(base, invites,
                           QStringLiteral("INSERT INTO Circuit (Nom, IDTournoi, OrdreCircuit, NumCircuit) "
                                          "VALUES (?, ?, ?, ?)"),
                           {RemplacerApostrophes(circuit.Nom), id, ordre, circuit.NumCircuit})) {
            return resultat;
        }
    }
    for (const QString& prix : choix.Tarifs) {
        const QString p = prix.trimmed();
        // A fee that passes EstEntierPositif is stored as a number; any other fee is stored as its
        // trimmed text.
        const QVariant valeur = EstEntierPositif(p) ? QVariant(p.toLongLong()) : QVariant(p);
        if (!PasserRequete(base, invites, QStringLiteral("INSERT INTO Tarif (IDTournoi, Prix) VALUES (?, ?)"),
                           {id, valeur})) {
            return resultat;
        }
    }
    // When nothing could be saved the base has said so already.
    if (!transaction.valider()) {
        return resultat;
    }
    // Reached only after the transaction has been validated.
    resultat.enregistre = true;
    resultat.IDTournoi = id;
    return resultat;
}

}  // namespace bolidor
