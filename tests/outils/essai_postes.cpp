// Desks saving race tables on a PostgreSQL server while the script that starts them restarts the
// server and freezes one of them (SIGSTOP). Every line a desk prints starts with what happened and
// the time in milliseconds since the epoch, so that the script can compare the desks' lines.
//
//   bolidor_essai_postes preparer URL SCHEMA           tables, a tournament and a race of two tables
//   bolidor_essai_postes poste URL SCHEMA NOM TABLE ARRET [tenir]
//       the desk NOM saves TABLE again and again until the file ARRET exists, then prints its count of
//       saves ("bilan N"); with tenir, each save's transaction stays open 400 ms after its statements
//       ("tient"), as a desk that stops in the middle of a save would leave it
//   bolidor_essai_postes etat URL SCHEMA               the version of each table ("table T V")

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <optional>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/parametres_serveur.h"
#include "core/races/feuille_course.h"
#include "core/races/version_table.h"
#include "core/shell/contexte.h"
#include "core/shell/schema.h"

using namespace bolidor;

namespace {

void dire(const char* quoi, const QString& suite = QString()) {
    std::printf("%s %lld %s\n", quoi, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                qPrintable(suite));
    std::fflush(stdout);
}

// Every message on one line of the output, questions answered No.
class InvitesLignes : public Invites {
  public:
    void informer(const QString& titre, const QString& texte, Icone) override {
        dire("message", titre + QStringLiteral(" : ") + QString(texte).replace(u'\n', u' '));
    }
    bool demanderOuiNon(const QString&, const QString&, Icone, bool) override { return false; }
    QString choisirFichier(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString demanderTexte(const QString&, const QString&, const QString&, bool* ok) override {
        *ok = false;
        return {};
    }
    void ouvrirDocument(const QString&) override {}
};

bool ouvrir(BaseDeDonnees& base, const QString& url, const QString& schema, const QString& poste, bool vide) {
    QString erreur;
    std::optional<ParametresServeur> parametres = ParametresServeur::depuisUrl(url, &erreur);
    if (parametres) {
        parametres->schema = schema;
        parametres->poste = poste;
        if (base.ouvrirServeur(*parametres, &erreur, vide) == BaseDeDonnees::Ouverture::Ok) {
            return true;
        }
    }
    std::fprintf(stderr, "%s\n", qPrintable(erreur));
    return false;
}

long long premier(const BaseDeDonnees& base, const QString& sql) {
    return base.valeur(sql).toLongLong();
}

int preparer(const QString& url, const QString& schema) {
    BaseDeDonnees base;
    QString erreur;
    if (!ouvrir(base, url, schema, QStringLiteral("preparation"), true) ||
        !AppliquerSchema(base, false, &erreur)) {
        std::fprintf(stderr, "base non préparée %s\n", qPrintable(erreur));
        return 1;
    }
    bool ok = base.essayer(QStringLiteral(
        "INSERT INTO Tournoi (Nom, Annee, Type, TypeAutre, Coequipier, Tables, NbCircuits, ClassementAnnexe, "
        "ClassementAutre, Notation, PointPilote, PointEcurie, Essais, Pactole, DerniereModif, NomCle) VALUES "
        "('PARIS', '2003', 'O', '', '2D', '10', '1', '', '', 'TPL', '0', '0', 'C2ABT', 0, '01/01/2003', "
        "'paris')"));
    const long long tournoi = premier(base, QStringLiteral("SELECT min(IDTournoi) FROM Tournoi"));
    const long long circuit = base.inserer(
        QStringLiteral(
            "INSERT INTO Circuit (Nom, IDTournoi, OrdreCircuit, NumCircuit) VALUES ('Monaco', ?, 1, 0)"),
        {tournoi});
    for (int n = 1; ok && n <= 8; ++n) {
        const QString pseudo = QStringLiteral("Pilote %1").arg(n);
        const long long joueur =
            base.inserer(QStringLiteral("INSERT INTO Joueur (Nom, Prenom, Responsable, NomCle, PrenomCle) "
                                        "VALUES (?, 'P', 'N', ?, 'p')"),
                         {pseudo, pseudo.toLower()});
        const long long pilote = base.inserer(
            QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, Championnat, PseudoCle) "
                           "VALUES (?, ?, ?, '', ?)"),
            {joueur, pseudo, pseudo.toUpper(), pseudo.toLower()});
        ok = pilote > 0 &&
             base.essayer(
                 QStringLiteral("INSERT INTO Inscription (IDInscription, IDPseudo, IDTournoi, IDEcurie, "
                                "Confirmation, Paiment, Somme, PP, PE) VALUES (?, ?, ?, 0, 'O', 'N', 0, "
                                "1000000, 1000000)"),
                 {n, pilote, tournoi}) &&
             base.essayer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, IDEcurie, TableCourse, "
                                         "OrdreTable, TypePneu, Version) VALUES (?, ?, 0, ?, ?, '', 1)"),
                          {circuit, n, (n - 1) / 4 + 1, (n - 1) % 4 + 1});
    }
    if (!ok || circuit <= 0) {
        std::fprintf(stderr, "tournoi non préparé\n");
        return 1;
    }
    return 0;
}

// The table's places turned by one at each save, so that each save changes the rows.
SaisieTable saisie(const Contexte& c, int table, int tour) {
    SaisieTable s;
    s.table = table;
    const std::vector<LigneTable> lignes = ChargerTable(c, table);
    const int n = static_cast<int>(lignes.size());
    for (int i = 0; i < n; ++i) {
        SaisieSiege siege;
        siege.idPilote = lignes[static_cast<size_t>(i)].idPilote;
        siege.ordre = lignes[static_cast<size_t>(i)].ordre;
        siege.classement = QString::number((i + tour) % n + 1);
        s.sieges.push_back(siege);
    }
    s.versionChargee = VersionTable(c.base, c.IDCircuitCourant.toLongLong(), table).version;
    return s;
}

bool enregistrer(Contexte& c, const SaisieTable& s, bool tenir) {
    if (!tenir) {
        return EnregistrerTable(c, s);
    }
    Transaction transaction(c.base);
    if (!EnregistrerTable(c, s)) {
        return false;
    }
    dire("tient");
    QThread::msleep(400);
    return transaction.valider();
}

// Runs the event loop a little: the heartbeat and the other desks' notices.
void vivre(int millisecondes) {
    QElapsedTimer montre;
    montre.start();
    while (montre.elapsed() < millisecondes) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

int poste(const QStringList& a) {
    const QString nom = a[4];
    const int table = a[5].toInt();
    const QString arret = a[6];
    const bool tenir = a.size() > 7 && a[7] == QLatin1String("tenir");
    InvitesLignes invites;
    Contexte c(invites);
    if (!ouvrir(c.base, a[2], a[3], nom, false)) {
        return 1;
    }
    c.IDTournoiCourant = premier(c.base, QStringLiteral("SELECT min(IDTournoi) FROM Tournoi"));
    const long long circuit = premier(c.base, QStringLiteral("SELECT min(IDCircuit) FROM Circuit"));
    c.IDCircuitCourant = QString::number(circuit);
    c.TabCircuits = {{QStringLiteral("Monaco"), c.IDCircuitCourant}};
    if (!ChargerConfigTournoi(c.base, c.IDTournoiCourant, &c.TournoiCourant)) {
        return 1;
    }
    c.TournoiCourant.NbTables = 2;
    // No backup after the saves: this is about the server, not this computer's disk.
    c.derniereSauvegarde = QDateTime::currentDateTime().addYears(1);
    QObject::connect(&c.avis, &AvisServeur::avisRecu,
                     [](const QString& poste, const QString&) { dire("avis", poste); });
    QObject::connect(&c.lien, &LienServeur::etatChange, [](const QString& texte) { dire("lien", texte); });
    c.avis.ecouter();
    c.lien.demarrer();
    int enregistres = 0;
    for (int tour = 0; !QFileInfo::exists(arret); ++tour) {
        if (c.lien.etat() == LienServeur::Etat::Perdu) {
            vivre(200);
            continue;
        }
        if (enregistrer(c, saisie(c, table, tour), tenir)) {
            ++enregistres;
            dire("enregistre", QString::number(VersionTable(c.base, circuit, table).version));
        } else {
            dire("echec");
        }
        vivre(100);
    }
    dire("bilan", QString::number(enregistres));
    return 0;
}

int etat(const QString& url, const QString& schema) {
    BaseDeDonnees base;
    if (!ouvrir(base, url, schema, QStringLiteral("etat"), false)) {
        return 1;
    }
    const long long circuit = premier(base, QStringLiteral("SELECT min(IDCircuit) FROM Circuit"));
    for (int table = 1; table <= 2; ++table) {
        std::printf("table %d %lld\n", table, VersionTable(base, circuit, table).version);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() == 4 && a[1] == QLatin1String("preparer")) {
        return preparer(a[2], a[3]);
    }
    if ((a.size() == 7 || a.size() == 8) && a[1] == QLatin1String("poste")) {
        return poste(a);
    }
    if (a.size() == 4 && a[1] == QLatin1String("etat")) {
        return etat(a[2], a[3]);
    }
    std::fprintf(stderr,
                 "usage: preparer URL SCHEMA | poste URL SCHEMA NOM TABLE ARRET [tenir] | etat URL SCHEMA\n");
    return 2;
}
