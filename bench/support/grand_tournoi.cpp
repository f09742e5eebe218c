#include "support/grand_tournoi.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/platform/cle.h"
#include "core/shell/cles_recherche.h"
#include "core/shell/schema.h"

namespace bolidor::bench {

namespace {

QSqlQuery preparer(const BaseDeDonnees& base, const QString& sql) {
    QSqlQuery q(base.connexion());
    if (!q.prepare(sql)) {
        throw std::runtime_error(sql.toStdString());
    }
    return q;
}

void executer(QSqlQuery& q, const QVariantList& valeurs) {
    for (int i = 0; i < valeurs.size(); ++i) {
        q.bindValue(i, valeurs[i]);
    }
    if (!q.exec()) {
        throw std::runtime_error(q.lastError().text().toStdString());
    }
}

// Where the tournament of this size and seed is kept between runs; a change of the schema or of the
// generator makes a new one.
QString fichierEnCache(const TailleTournoi& t, unsigned graine) {
    constexpr int kVersionGenerateur = 2;
    QFile schema(QStringLiteral(":/schema.sql"));
    QCryptographicHash empreinte(QCryptographicHash::Sha1);
    if (schema.open(QIODevice::ReadOnly)) {
        empreinte.addData(schema.readAll());
    }
    // The indexes a new base gets beside its schema.
    for (const QString& index : InstructionsIndex()) {
        empreinte.addData(index.toUtf8());
    }
    empreinte.addData(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                          .arg(kVersionGenerateur)
                          .arg(t.pilotes)
                          .arg(t.tailleEcurie)
                          .arg(t.circuits)
                          .arg(t.seances)
                          .arg(t.resultatsEssais)
                          .arg(t.lignesCourse)
                          .arg(graine)
                          .toUtf8());
    const QDir dossier(QDir::temp().filePath(QStringLiteral("bolidor-bench")));
    dossier.mkpath(QStringLiteral("."));
    return dossier.filePath(QString::fromLatin1(empreinte.result().toHex().left(16)) + QStringLiteral(".db"));
}

}  // namespace

QString GrandTournoi::fichier() const {
    return QDir(dossier_.path()).filePath(BaseDeDonnees::nomFichier());
}

GrandTournoi::GrandTournoi(const TailleTournoi& taille, unsigned graine, bool depuisLeCache)
    : base_(std::make_unique<BaseDeDonnees>(QStringLiteral("grand_tournoi"))) {
    const QString cache = fichierEnCache(taille, graine);
    // No connection is open on either file while it is copied.
    if (depuisLeCache && QFile::copy(cache, fichier())) {
        ouvrir();
        return;
    }
    generer(taille, graine);
    if (depuisLeCache) {
        base_->fermer();
        const QString provisoire = cache + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QFile::remove(provisoire);
        if (QFile::copy(fichier(), provisoire) && !QFile::rename(provisoire, cache)) {
            QFile::remove(provisoire);
        }
        ouvrir();
    }
}

void GrandTournoi::ouvrir() {
    QString erreur;
    if (base_->ouvrir(fichier(), &erreur) != BaseDeDonnees::Ouverture::Ok) {
        throw std::runtime_error(erreur.toStdString());
    }
    idTournoi_ = base_->valeur(QStringLiteral("SELECT max(IDTournoi) FROM Tournoi")).toLongLong();
}

void GrandTournoi::generer(const TailleTournoi& taille, unsigned graine) {
    QString erreur;
    if (base_->ouvrir(fichier(), &erreur, true) != BaseDeDonnees::Ouverture::Ok ||
        !AppliquerSchema(*base_, true, &erreur)) {
        throw std::runtime_error(erreur.toStdString());
    }
    std::mt19937 alea(graine);
    Transaction transaction(*base_);
    idTournoi_ = base_->inserer(
        QStringLiteral(
            "INSERT INTO Tournoi (Nom, Annee, Type, TypeAutre, Coequipier, Tables, NbCircuits, "
            "ClassementAnnexe, ClassementAutre, Notation, PointPilote, PointEcurie, Essais, Pactole, "
            "DerniereModif, NomCle) VALUES ('GRAND PRIX', '2026', 'O', '', ?, '10', ?, 'FJ', '', 'TPL', '1', "
            "'1', ?, ?, '01/06/2026', 'grand prix')"),
        {QString(QString::number(taille.tailleEcurie) + u'D'), QString::number(taille.circuits),
         QStringLiteral("C%1DBT").arg(taille.seances), taille.circuits * 22});

    auto joueur =
        preparer(*base_, QStringLiteral("INSERT INTO Joueur (Nom, Prenom, DateNaissance, Ville, Responsable, "
                                        "NomCle, PrenomCle) VALUES (?, ?, ?, ?, 'N', ?, ?)"));
    auto pilote =
        preparer(*base_, QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, Championnat, "
                                        "PseudoCle) VALUES (?, ?, ?, 'Club', ?)"));
    auto ecurie = preparer(
        *base_, QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) VALUES (?, ?, 0, ?)"));
    auto inscription = preparer(
        *base_,
        QStringLiteral(
            "INSERT INTO Inscription (IDInscription, IDPseudo, IDTournoi, IDEcurie, Confirmation, "
            "Paiment, Somme, PP, PE, Pactole, ClassementS) VALUES (?, ?, ?, ?, 'O', ?, 15, 1, 1, ?, '')"));
    const QStringList noms = {QStringLiteral("Martin"),  QStringLiteral("Bernard"), QStringLiteral("Dubois"),
                              QStringLiteral("Thomas"),  QStringLiteral("Robert"),  QStringLiteral("Éric"),
                              QStringLiteral("Lefèvre"), QStringLiteral("Müller")};
    long long idEcurie = 0;
    for (int p = 1; p <= taille.pilotes; ++p) {
        if (taille.tailleEcurie > 0 && (p - 1) % taille.tailleEcurie == 0) {
            const QString nom = QStringLiteral("Écurie %1").arg((p - 1) / taille.tailleEcurie + 1);
            executer(ecurie, {nom, nom.toUpper(), CleTexte(nom)});
            idEcurie = ecurie.lastInsertId().toLongLong();
        }
        const QString nom = noms[static_cast<int>(alea() % noms.size())];
        const QString prenom = QStringLiteral("Prénom %1").arg(p);
        executer(joueur, {nom, prenom, QStringLiteral("01/0%1/19%2").arg(1 + p % 9).arg(60 + p % 40),
                          QStringLiteral("Paris"), CleTexte(nom), CleTexte(prenom)});
        const long long idJoueur = joueur.lastInsertId().toLongLong();
        const QString pseudo = QStringLiteral("Pilote%1").arg(p);
        executer(pilote, {idJoueur, pseudo, pseudo.toUpper(), CleTexte(pseudo)});
        const long long idPseudo = pilote.lastInsertId().toLongLong();
        executer(inscription,
                 {p, idPseudo, idTournoi_, idEcurie, p % 3 == 0 ? QStringLiteral("OL") : QStringLiteral("OC"),
                  taille.circuits * 22});
    }

    auto circuit = preparer(
        *base_, QStringLiteral("INSERT INTO Circuit (Nom, IDTournoi, OrdreCircuit, NumCircuit, NbTables) "
                               "VALUES (?, ?, ?, ?, ?)"));
    auto essais =
        preparer(*base_, QStringLiteral("INSERT INTO Essais (IDCircuit, Seance, Meteo) VALUES (?, ?, 'S')"));
    auto resultat = preparer(
        *base_, QStringLiteral(
                    "INSERT INTO EssaisPilote (IDPilote, IDEssais, IDCourse, IDTournoi, Minutes, Secondes, "
                    "Dixiemes, Temps, Coups, Pneus, Penalites, Erreurs, Total, Classement, Points) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, ?, ?, 0, 0)"));
    auto course = preparer(
        *base_, QStringLiteral(
                    "INSERT INTO Course (IDCourse, IDPilote, IDEcurie, TableCourse, OrdreTable, Classement, "
                    "TypePneu, Pneu, Frein, Total, Points) VALUES (?, ?, ?, ?, ?, ?, 'D', ?, ?, ?, ?)"));
    const int nbTables = (taille.pilotes + 9) / 10;
    for (int c = 1; c <= taille.circuits; ++c) {
        executer(circuit, {QStringLiteral("Circuit %1").arg(c), idTournoi_, c, c, nbTables});
        const long long idCircuit = circuit.lastInsertId().toLongLong();
        for (int s = 1; s <= taille.seances && taille.resultatsEssais; ++s) {
            executer(essais, {idCircuit, s});
            const long long idEssais = essais.lastInsertId().toLongLong();
            for (int p = 1; p <= taille.pilotes; ++p) {
                const int minutes = static_cast<int>(alea() % 5);
                const int secondes = static_cast<int>(alea() % 60);
                const int dixiemes = static_cast<int>(alea() % 10);
                const int coups = 20 + static_cast<int>(alea() % 15);
                const int penalites = static_cast<int>(alea() % 3);
                executer(resultat, {p, idEssais, idCircuit, idTournoi_, minutes, secondes, dixiemes,
                                    minutes * 6000 + secondes * 100 + dixiemes, coups, penalites, 0,
                                    static_cast<double>(minutes + coups + penalites)});
            }
        }
        for (int p = 1; p <= taille.pilotes && taille.lignesCourse; ++p) {
            const int table = (p - 1) % nbTables + 1;
            const int ordre = (p - 1) / nbTables + 1;
            const int pneu = 1 + static_cast<int>(alea() % 6);
            const int frein = static_cast<int>(alea() % 4);
            executer(course, {idCircuit, p, (p - 1) / std::max(1, taille.tailleEcurie) + 1, table, ordre,
                              ordre, pneu, frein, pneu + frein, ordre <= 6 ? 10.0 - ordre : 0.0});
        }
    }
    if (!transaction.valider()) {
        throw std::runtime_error("validation du grand tournoi");
    }
}

}  // namespace bolidor::bench
