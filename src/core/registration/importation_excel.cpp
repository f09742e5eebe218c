#include "core/registration/importation_excel.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/platform/base_de_donnees.h"
#include "core/platform/cp1252.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"

namespace bolidor {

namespace {

// Field positions of a line.
enum Champ {
    kNumero = 2,
    kSomme = 3,
    kEcurie = 6,
    kPseudo = 7,
    kNaissance = 8,
    kAge = 9,
    kFeminin = 10,
    kNom = 11,
    kPrenom = 12,
    kAdresse = 13,
    kVille = 14,
    kCP = 15,
    kPays = 16,
    kChampionnat = 17,
    kEMail = 18,
    kTel = 19,
};
constexpr int kChampsMinimum = 11;
// Longest number kept: more digits would not fit the number column.
constexpr int kChiffresMaximum = 9;

// Why a line stops when a row it needs could not be written (the failed statement was reported).
const QString kNonEcrite = QStringLiteral("la ligne n'a pas pu être enregistrée dans la base");

// A spreadsheet saved on a French system writes "12,5" for 12.5.
double Montant(const QString& texte) {
    return ValeurNumerique(QString(texte).replace(u',', u'.'));
}

QString Affichage(const QString& numero, const QString& pseudo, const QString& suite) {
    return numero.leftJustified(5, u' ') + pseudo.leftJustified(25, u' ') + suite;
}

// An empty date of the spreadsheet's input mask is no date.
bool EstDateVide(const QString& date) {
    QString compacte = date;
    compacte.remove(u' ');
    return compacte.isEmpty() || compacte == QStringLiteral("__/__/____");
}

}  // namespace

bool DecouperFichierImport(const QByteArray& octets, QStringList* lignes, QString* erreur) {
    lignes->clear();
    QString texte;
    if (octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF")) {
        // The spreadsheet's "Unicode text" export.
        auto decodeur =
            QStringDecoder(octets.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
        texte = decodeur.decode(octets.mid(2));
        if (decodeur.hasError()) {
            *erreur = QStringLiteral("Le fichier n'est pas un fichier texte lisible.");
            return false;
        }
        // A NUL is no more text in UTF-16 than in 8 bits.
        if (texte.contains(QChar(u'\0'))) {
            *erreur =
                QStringLiteral("Le fichier n'est pas un fichier texte : aucune ligne n'a été importée.");
            return false;
        }
    } else {
        if (octets.contains('\0')) {
            *erreur =
                QStringLiteral("Le fichier n'est pas un fichier texte : aucune ligne n'a été importée.");
            return false;
        }
        texte = decoderTexte(octets);
    }
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    *lignes = texte.split(u'\n');
    if (!lignes->isEmpty() && lignes->last().isEmpty()) {
        lignes->removeLast();
    }
    return true;
}

bool LireFichierImport(const QString& chemin, QStringList* lignes, QString* erreur) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        *erreur = QStringLiteral("Le fichier « ") + QFileInfo(chemin).fileName() +
                  QStringLiteral(" » ne peut pas être lu : ") + fichier.errorString();
        return false;
    }
    return DecouperFichierImport(fichier.readAll(), lignes, erreur);
}

ResultatLigneImport ImporterLigneExcel(const BaseDeDonnees& base, Invites& invites, long long idTournoi,
                                       const QString& ligne) {
    ResultatLigneImport r;
    if (ligne.trimmed().isEmpty()) {
        return r;
    }
    QStringList champs = ligne.split(u'\t');
    if (champs.size() < kChampsMinimum) {
        return r;
    }
    for (QString& c : champs) {
        c = RemplacerApostrophes(c);
    }
    const auto champ = [&champs](int i) { return i < champs.size() ? champs.at(i).trimmed() : QString(); };
    const QString nom = champ(kNom);
    QString prenom = champ(kPrenom);
    QString pseudo = champ(kPseudo);
    if (nom.isEmpty() && prenom.isEmpty() && pseudo.isEmpty()) {
        return r;
    }
    prenom.replace(u'-', u' ');
    prenom = prenom.trimmed();
    if (prenom.isEmpty()) {
        prenom = QStringLiteral("-");
    }
    const QString nomComplet = QString(prenom + u' ' + nom).trimmed();
    // A line without a pseudonym races under the person's name rather than under a blank one.
    if (pseudo.isEmpty()) {
        pseudo = nomComplet;
    }
    const QString nomEcurie = champ(kEcurie);

    // The number is checked before anything is written: a refused line leaves no trace.
    const QString texteNumero = champs.at(kNumero);
    const QString numeroLu = texteNumero.trimmed();
    const auto refuser = [&](const QString& raison) {
        r.etat = EtatLigneImport::Refusee;
        r.raison = raison;
        r.affichage = Affichage(numeroLu, pseudo, QStringLiteral("refusée : ") + raison);
        return r;
    };
    if (numeroLu.isEmpty()) {
        return refuser(QStringLiteral("le numéro d'inscription est vide"));
    }
    if (!EstEntierPositif(numeroLu) || numeroLu.size() > kChiffresMaximum) {
        return refuser(QStringLiteral("le numéro d'inscription « ") + numeroLu +
                       QStringLiteral(" » n'est pas un nombre entier"));
    }
    const long long numero = numeroLu.toLongLong();

    // The player: the owner of the pseudonym when he bears the line's names (two people may share
    // them), else the first one with those names.
    long long idJoueur =
        base.valeur(QStringLiteral("SELECT Pilote.IDJoueur FROM Pilote, Joueur "
                                   "WHERE Pilote.IDJoueur = Joueur.ID AND Pilote.PseudoMajuscule = ? "
                                   "AND Joueur.Nom = ? AND Joueur.Prenom = ?"),
                    {Majuscules(pseudo), nom, prenom})
            .toLongLong();
    if (idJoueur == 0) {
        idJoueur =
            base.valeur(QStringLiteral("SELECT ID FROM Joueur WHERE Nom = ? AND Prenom = ? ORDER BY ID"),
                        {nom, prenom})
                .toLongLong();
    }

    // The pilot of the pseudonym; when another person owns it, the one named after the person.
    long long idPseudo = 0;
    bool pris = false;
    QSqlQuery p =
        base.executer(QStringLiteral("SELECT IDPseudo, IDJoueur FROM Pilote WHERE PseudoMajuscule = ? "
                                     "ORDER BY CASE WHEN IDJoueur = ? THEN 0 ELSE 1 END, IDPseudo"),
                      {Majuscules(pseudo), idJoueur});
    if (p.next()) {
        if (idJoueur != 0 && p.value(1).toLongLong() == idJoueur) {
            idPseudo = p.value(0).toLongLong();
        } else {
            pris = true;
        }
    }
    const QString pseudoPris = pseudo;
    if (pris) {
        pseudo = nomComplet;
        if (idJoueur != 0) {
            idPseudo =
                base.valeur(QStringLiteral(
                                "SELECT IDPseudo FROM Pilote WHERE PseudoMajuscule = ? AND IDJoueur = ? "
                                "ORDER BY IDPseudo"),
                            {Majuscules(pseudo), idJoueur})
                    .toLongLong();
        }
    }

    if (numero != 0) {
        QSqlQuery autre = base.executer(
            QStringLiteral(
                "SELECT Pilote.Pseudo FROM Inscription, Pilote WHERE Inscription.IDPseudo = Pilote.IDPseudo "
                "AND Inscription.IDTournoi = ? AND Inscription.IDInscription = ? AND Inscription.IDPseudo <> "
                "?"),
            {idTournoi, numero, idPseudo});
        if (autre.next()) {
            return refuser(QStringLiteral("le numéro ") + numeroLu + QStringLiteral(" est déjà celui de ") +
                           TexteValeur(autre.value(0)));
        }
    }

    // Player: optional fields are written only when the line has them.
    const std::pair<QString, QString> optionnels[] = {
        {QStringLiteral("Adresse1"), champ(kAdresse)},
        {QStringLiteral("Ville"), champ(kVille)},
        {QStringLiteral("CP"), champ(kCP)},
        {QStringLiteral("Pays"), champ(kPays)},
        {QStringLiteral("EMail"), champ(kEMail)},
        {QStringLiteral("Tel"), champ(kTel)},
        {QStringLiteral("DateNaissance"), EstDateVide(champ(kNaissance)) ? QString() : champ(kNaissance)}};
    QStringList colonnes{QStringLiteral("Nom"), QStringLiteral("Prenom")};
    QVariantList valeurs{nom, prenom};
    for (const auto& [colonne, valeur] : optionnels) {
        if (!valeur.isEmpty()) {
            colonnes.append(colonne);
            valeurs.append(valeur);
        }
    }
    if (idJoueur == 0) {
        QStringList marques;
        for (qsizetype i = 0; i < colonnes.size(); ++i) {
            marques.append(QStringLiteral("?"));
        }
        idJoueur =
            PasserInsertion(base, invites,
                            QStringLiteral("INSERT INTO Joueur (") + colonnes.join(QStringLiteral(", ")) +
                                QStringLiteral(") VALUES (") + marques.join(QStringLiteral(", ")) + u')',
                            valeurs);
        if (idJoueur == 0) {
            return refuser(kNonEcrite);
        }
    } else {
        QStringList affectations;
        for (const QString& c : colonnes) {
            affectations.append(c + QStringLiteral(" = ?"));
        }
        valeurs.append(idJoueur);
        PasserRequete(base, invites,
                      QStringLiteral("UPDATE Joueur SET ") + affectations.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE ID = ?"),
                      valeurs);
    }

    if (pris) {
        invites.informer(QString(),
                         QStringLiteral("Le Pseudo : '") + pseudoPris + QStringLiteral("' de ") + prenom +
                             u' ' + nom + QStringLiteral(" est déjà pris !  "),
                         Icone::Aucune);
    }
    const QString championnat = champ(kChampionnat);
    if (idPseudo == 0) {
        QString sql =
            QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule) VALUES (?, ?, ?)");
        QVariantList v{idJoueur, pseudo, Majuscules(pseudo)};
        if (!championnat.isEmpty()) {
            sql = QStringLiteral(
                "INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, Championnat) VALUES (?, ?, ?, ?)");
            v.append(championnat);
        }
        idPseudo = PasserInsertion(base, invites, sql, v);
        if (idPseudo == 0) {
            return refuser(kNonEcrite);
        }
    } else if (!championnat.isEmpty()) {
        PasserRequete(base, invites, QStringLiteral("UPDATE Pilote SET Championnat = ? WHERE IDPseudo = ?"),
                      {championnat, idPseudo});
    }
    r.IDPseudo = idPseudo;

    long long idEcurie = 0;
    if (!nomEcurie.isEmpty()) {
        idEcurie =
            base.valeur(
                    QStringLiteral("SELECT IDEcurie FROM Ecurie WHERE NomMajuscule = ? ORDER BY IDEcurie"),
                    {Majuscules(nomEcurie)})
                .toLongLong();
        if (idEcurie == 0) {
            idEcurie = PasserInsertion(base, invites,
                                       QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule) VALUES (?, ?)"),
                                       {nomEcurie, Majuscules(nomEcurie)});
            if (idEcurie == 0) {
                return refuser(kNonEcrite);
            }
        }
    }

    QString annexes;
    const double age = ValeurNumerique(champ(kAge));
    if (age > 0 && age < 16) {
        annexes += u'J';
    }
    if (champ(kFeminin).toUpper() == QStringLiteral("OUI")) {
        annexes += u'F';
    }
    const QString somme = champ(kSomme);
    const QString paiment = somme.isEmpty() ? QStringLiteral("N") : QStringLiteral("OC");

    bool inscrit = false;
    if (base.existeLigne(QStringLiteral("SELECT 1 FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ?"),
                         {idPseudo, idTournoi})) {
        // Already registered: the file's values are written over it, what the line leaves empty and the
        // presence noted at the desk are kept.
        QStringList parties{QStringLiteral("IDInscription = ?")};
        QVariantList v{numero};
        if (idEcurie != 0) {
            parties.append(QStringLiteral("IDEcurie = ?"));
            v.append(idEcurie);
        }
        if (!somme.isEmpty()) {
            parties.append(QStringLiteral("Paiment = ?"));
            parties.append(QStringLiteral("Somme = ?"));
            v.append(paiment);
            v.append(Montant(somme));
        }
        if (!annexes.isEmpty()) {
            parties.append(QStringLiteral("ClassementS = ?"));
            v.append(annexes);
        }
        v.append(idPseudo);
        v.append(idTournoi);
        inscrit =
            PasserRequete(base, invites,
                          QStringLiteral("UPDATE Inscription SET ") + parties.join(QStringLiteral(", ")) +
                              QStringLiteral(" WHERE IDPseudo = ? AND IDTournoi = ?"),
                          v);
    } else {
        inscrit = PasserRequete(
            base, invites,
            QStringLiteral("INSERT INTO Inscription (IDPseudo, IDTournoi, IDEcurie, IDInscription, Paiment, "
                           "Somme, ClassementS, Confirmation) VALUES (?, ?, ?, ?, ?, ?, ?, 'N')"),
            {idPseudo, idTournoi, idEcurie, numero, paiment, Montant(somme),
             annexes.isEmpty() ? QVariant() : QVariant(annexes)});
    }
    if (!inscrit) {
        return refuser(kNonEcrite);
    }

    r.etat = EtatLigneImport::Importee;
    r.affichage = Affichage(texteNumero, pseudo, nomEcurie);
    return r;
}

ImportationExcel::ImportationExcel(const BaseDeDonnees& base, Invites& invites, long long idTournoi,
                                   QStringList lignes)
    : base_(base), invites_(invites), idTournoi_(idTournoi), lignes_(std::move(lignes)) {}

ImportationExcel::~ImportationExcel() = default;

ResultatLigneImport ImportationExcel::suivante() {
    if (fini()) {
        return {};
    }
    if (!transaction_) {
        transaction_ = std::make_unique<Transaction>(base_);
    }
    ResultatLigneImport r;
    if (transaction_->estVivante()) {
        r = ImporterLigneExcel(base_, invites_, idTournoi_, lignes_.at(position_));
    }
    ++position_;
    // The base lost the whole import (full disk…) and told the user: nothing more is read.
    if (!transaction_->estVivante()) {
        interrompue_ = true;
        position_ = nombreLignes();
        return {};
    }
    switch (r.etat) {
        case EtatLigneImport::Importee:
            ++importees_;
            break;
        case EtatLigneImport::Refusee:
            ++refusees_;
            break;
        case EtatLigneImport::Ignoree:
            if (!lignes_.at(position_ - 1).trimmed().isEmpty()) {
                ++ignorees_;
            }
            break;
    }
    return r;
}

bool ImportationExcel::terminer() {
    if (!transaction_) {
        return true;
    }
    const bool ok = transaction_->valider();
    transaction_.reset();
    return ok;
}

void ImportationExcel::toutImporter() {
    while (!fini()) {
        suivante();
    }
    terminer();
}

QString ImportationExcel::bilan() const {
    if (interrompue_) {
        return QStringLiteral("Importation interrompue : aucune ligne n'a été enregistrée.");
    }
    return QStringLiteral("Lignes importées : %1    ignorées : %2    refusées : %3")
        .arg(importees_)
        .arg(ignorees_)
        .arg(refusees_);
}

}  // namespace bolidor
