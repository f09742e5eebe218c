#include "support/grand_tournoi.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>
#include <random>
#include <stdexcept>
#include <vector>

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

}  // namespace

QString GrandTournoi::fichier() const {
    return QDir(dossier_.path()).filePath(BaseDeDonnees::nomFichier());
}

GrandTournoi::GrandTournoi(const TailleTournoi& taille, unsigned graine)
    : base_(std::make_unique<BaseDeDonnees>(QStringLiteral("grand_tournoi"))) {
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
            "DerniereModif) VALUES ('GRAND PRIX', '2026', 'O', '', ?, '10', ?, 'FJ', '', 'TPL', '1', '1', ?, "
            "?, '01/06/2026')"),
        {QString(QString::number(taille.tailleEcurie) + u'D'), QString::number(taille.circuits),
         QStringLiteral("C%1DBT").arg(taille.seances), taille.circuits * 22});

    auto joueur =
        preparer(*base_, QStringLiteral("INSERT INTO Joueur (Nom, Prenom, DateNaissance, Ville, Responsable) "
                                        "VALUES (?, ?, ?, ?, 'N')"));
    auto pilote =
        preparer(*base_, QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, Championnat) "
                                        "VALUES (?, ?, ?, 'Club')"));
    auto ecurie =
        preparer(*base_, QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points) VALUES (?, ?, 0)"));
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
            executer(ecurie, {nom, nom.toUpper()});
            idEcurie = ecurie.lastInsertId().toLongLong();
        }
        executer(joueur,
                 {noms[static_cast<int>(alea() % noms.size())], QStringLiteral("Prénom %1").arg(p),
                  QStringLiteral("01/0%1/19%2").arg(1 + p % 9).arg(60 + p % 40), QStringLiteral("Paris")});
        const long long idJoueur = joueur.lastInsertId().toLongLong();
        const QString pseudo = QStringLiteral("Pilote%1").arg(p);
        executer(pilote, {idJoueur, pseudo, pseudo.toUpper()});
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
