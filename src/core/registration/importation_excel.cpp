#include "core/registration/importation_excel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/platform/base_de_donnees.h"
#include "core/platform/cle.h"
#include "core/platform/cp1252.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/registration/requetes_importation.h"
#include "core/registration/version_inscription.h"
#include "core/shell/cles_recherche.h"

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

namespace {

// The fields of one line, read and cleaned as they are written.
struct LigneImport {
    QStringList champs;
    QString nom;
    QString prenom;
    QString pseudo;
    QString nomComplet;  // first name and surname, the pseudonym of a line without one
    QString nomEcurie;
    // The look-up keys of the names, made once for the line.
    QString cleNom;
    QString clePrenom;
    QString clePseudo;
    QString texteNumero;  // as read, shown in the list
    QString numeroLu;     // trimmed
    long long numero = 0;

    QString champ(int i) const { return i < champs.size() ? champs.at(i).trimmed() : QString(); }
};

// Reads a line's fields; false for a line that is skipped (empty, too short, nobody named).
bool LireLigne(const QString& ligne, LigneImport* l) {
    if (ligne.trimmed().isEmpty()) {
        return false;
    }
    l->champs = ligne.split(u'\t');
    if (l->champs.size() < kChampsMinimum) {
        return false;
    }
    for (QString& c : l->champs) {
        c = RemplacerApostrophes(c);
    }
    l->nom = l->champ(kNom);
    l->prenom = l->champ(kPrenom);
    l->pseudo = l->champ(kPseudo);
    if (l->nom.isEmpty() && l->prenom.isEmpty() && l->pseudo.isEmpty()) {
        return false;
    }
    l->prenom.replace(u'-', u' ');
    l->prenom = l->prenom.trimmed();
    if (l->prenom.isEmpty()) {
        l->prenom = QStringLiteral("-");
    }
    l->nomComplet = QString(l->prenom + u' ' + l->nom).trimmed();
    // A line without a pseudonym races under the person's name rather than under a blank one.
    if (l->pseudo.isEmpty()) {
        l->pseudo = l->nomComplet;
    }
    l->nomEcurie = l->champ(kEcurie);
    l->cleNom = CleTexte(l->nom);
    l->clePrenom = CleTexte(l->prenom);
    l->clePseudo = CleTexte(l->pseudo);
    l->texteNumero = l->champs.at(kNumero);
    l->numeroLu = l->texteNumero.trimmed();
    return true;
}

// Why the line's number cannot be written, or "" when it can (then numero holds it).
QString VerifierNumero(LigneImport* l) {
    if (l->numeroLu.isEmpty()) {
        return QStringLiteral("le numéro d'inscription est vide");
    }
    if (!EstEntierPositif(l->numeroLu) || l->numeroLu.size() > kChiffresMaximum) {
        return QStringLiteral("le numéro d'inscription « ") + l->numeroLu +
               QStringLiteral(" » n'est pas un nombre entier");
    }
    l->numero = l->numeroLu.toLongLong();
    return {};
}

// The person: the owner of the pseudonym when he bears the line's names (two people may share them),
// else the first one with those names; 0 for someone new.
long long TrouverPersonne(RequetesImportation& requetes, const LigneImport& l) {
    const long long idJoueur =
        requetes
            .valeur(QStringLiteral("SELECT Pilote.IDJoueur FROM Pilote, Joueur "
                                   "WHERE Pilote.IDJoueur = Joueur.ID AND Pilote.PseudoCle = ? "
                                   "AND Joueur.NomCle = ? AND Joueur.PrenomCle = ?"),
                    {l.clePseudo, l.cleNom, l.clePrenom})
            .toLongLong();
    if (idJoueur != 0) {
        return idJoueur;
    }
    return requetes
        .valeur(QStringLiteral("SELECT ID FROM Joueur WHERE NomCle = ? AND PrenomCle = ? ORDER BY ID"),
                {l.cleNom, l.clePrenom})
        .toLongLong();
}

// The pilot of the line's pseudonym for this person. When another person owns the pseudonym, the
// person races under his own name (pris is set and the pseudonym changed); 0 for a pilot to create.
long long TrouverPilote(RequetesImportation& requetes, LigneImport* l, long long idJoueur, bool* pris) {
    *pris = false;
    const QVariantList p =
        requetes.premiereLigne(QStringLiteral("SELECT IDPseudo, IDJoueur FROM Pilote WHERE PseudoCle = ? "
                                              "ORDER BY CASE WHEN IDJoueur = ? THEN 0 ELSE 1 END, IDPseudo"),
                               {l->clePseudo, idJoueur}, 2);
    if (p.isEmpty()) {
        return 0;
    }
    if (idJoueur != 0 && p.at(1).toLongLong() == idJoueur) {
        return p.at(0).toLongLong();
    }
    *pris = true;
    l->pseudo = l->nomComplet;
    l->clePseudo = CleTexte(l->pseudo);
    if (idJoueur == 0) {
        return 0;
    }
    return requetes
        .valeur(QStringLiteral("SELECT IDPseudo FROM Pilote WHERE PseudoCle = ? AND IDJoueur = ? "
                               "ORDER BY IDPseudo"),
                {l->clePseudo, idJoueur})
        .toLongLong();
}

// The pseudonym of another pilot of the tournament who already has the line's number, or "".
QString NumeroDejaPris(RequetesImportation& requetes, long long idTournoi, const LigneImport& l,
                       long long idPseudo) {
    if (l.numero == 0) {
        return {};
    }
    const QVariantList autre = requetes.premiereLigne(
        QStringLiteral(
            "SELECT Pilote.Pseudo FROM Inscription, Pilote WHERE Inscription.IDPseudo = Pilote.IDPseudo "
            "AND Inscription.IDTournoi = ? AND Inscription.IDInscription = ? AND Inscription.IDPseudo <> "
            "?"),
        {idTournoi, l.numero, idPseudo});
    return autre.isEmpty() ? QString() : TexteValeur(autre.at(0));
}

// Writes the person, new or known; optional fields only when the line has them. 0 when it failed.
long long EnregistrerPersonne(RequetesImportation& requetes, const LigneImport& l, long long idJoueur) {
    const std::pair<QString, QString> optionnels[] = {
        {QStringLiteral("Adresse1"), l.champ(kAdresse)},
        {QStringLiteral("Ville"), l.champ(kVille)},
        {QStringLiteral("CP"), l.champ(kCP)},
        {QStringLiteral("Pays"), l.champ(kPays)},
        {QStringLiteral("EMail"), l.champ(kEMail)},
        {QStringLiteral("Tel"), l.champ(kTel)},
        {QStringLiteral("DateNaissance"),
         EstDateVide(l.champ(kNaissance)) ? QString() : l.champ(kNaissance)}};
    QStringList colonnes{QStringLiteral("Nom"), QStringLiteral("Prenom")};
    QVariantList valeurs{l.nom, l.prenom};
    for (const auto& [colonne, valeur] : optionnels) {
        if (!valeur.isEmpty()) {
            colonnes.append(colonne);
            valeurs.append(valeur);
        }
    }
    AjouterCles(QStringLiteral("Joueur"), &colonnes, &valeurs);
    if (idJoueur == 0) {
        QStringList marques;
        for (qsizetype i = 0; i < colonnes.size(); ++i) {
            marques.append(QStringLiteral("?"));
        }
        return requetes.inserer(QStringLiteral("INSERT INTO Joueur (") + colonnes.join(QStringLiteral(", ")) +
                                    QStringLiteral(") VALUES (") + marques.join(QStringLiteral(", ")) + u')',
                                valeurs);
    }
    QStringList affectations;
    for (const QString& c : colonnes) {
        affectations.append(c + QStringLiteral(" = ?"));
    }
    valeurs.append(idJoueur);
    requetes.passer(QStringLiteral("UPDATE Joueur SET ") + affectations.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ID = ?"),
                    valeurs);
    return idJoueur;
}

// Creates the pilot when needed and notes the line's championship. 0 when it failed.
long long EnregistrerPilote(RequetesImportation& requetes, const LigneImport& l, long long idJoueur,
                            long long idPseudo) {
    const QString championnat = l.champ(kChampionnat);
    if (idPseudo == 0) {
        QString sql = QStringLiteral(
            "INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, PseudoCle) VALUES (?, ?, ?, ?)");
        QVariantList v{idJoueur, l.pseudo, Majuscules(l.pseudo), l.clePseudo};
        if (!championnat.isEmpty()) {
            sql = QStringLiteral(
                "INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, PseudoCle, Championnat) "
                "VALUES (?, ?, ?, ?, ?)");
            v.append(championnat);
        }
        return requetes.inserer(sql, v);
    }
    if (!championnat.isEmpty()) {
        requetes.passer(QStringLiteral("UPDATE Pilote SET Championnat = ? WHERE IDPseudo = ?"),
                        {championnat, idPseudo});
    }
    return idPseudo;
}

// The line's team, found by its name's key or created; 0 without a team; -1 when it failed.
long long TrouverEcurie(RequetesImportation& requetes, const QString& nomEcurie) {
    if (nomEcurie.isEmpty()) {
        return 0;
    }
    const QString cle = CleTexte(nomEcurie);
    const long long idEcurie =
        requetes
            .valeur(QStringLiteral("SELECT IDEcurie FROM Ecurie WHERE NomCle = ? ORDER BY IDEcurie"), {cle})
            .toLongLong();
    if (idEcurie != 0) {
        return idEcurie;
    }
    const long long cree =
        requetes.inserer(QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, NomCle) VALUES (?, ?, ?)"),
                         {nomEcurie, Majuscules(nomEcurie), cle});
    return cree != 0 ? cree : -1;
}

// Registers the pilot with the line's number, fee and annex rankings; a pilot already registered in
// the tournament has the file's values written over his registration, what the line leaves empty and
// the presence noted at the desk being kept. False when it failed.
bool Inscrire(RequetesImportation& requetes, long long idTournoi, const LigneImport& l, long long idPseudo,
              long long idEcurie) {
    QString annexes;
    const double age = ValeurNumerique(l.champ(kAge));
    if (age > 0 && age < 16) {
        annexes += u'J';
    }
    if (l.champ(kFeminin).toUpper() == QStringLiteral("OUI")) {
        annexes += u'F';
    }
    const QString somme = l.champ(kSomme);
    const QString paiment = somme.isEmpty() ? QStringLiteral("N") : QStringLiteral("OC");
    // A new version: a registration dialog open on another desk will not write over the file's values.
    const QString poste = requetes.base().poste();
    const QString moment = QDateTime::currentDateTime().toString(Qt::ISODate);

    if (!requetes.existe(QStringLiteral("SELECT 1 FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ?"),
                         {idPseudo, idTournoi})) {
        return requetes.passer(
            QStringLiteral("INSERT INTO Inscription (IDPseudo, IDTournoi, IDEcurie, IDInscription, Paiment, "
                           "Somme, ClassementS, Confirmation, Version, Poste, Moment) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 1, ?, ?)"),
            {idPseudo, idTournoi, idEcurie, l.numero, paiment, Montant(somme), annexes, poste, moment});
    }
    QStringList parties{QStringLiteral("IDInscription = ?"), QStringLiteral("Version = Version + 1"),
                        QStringLiteral("Poste = ?"), QStringLiteral("Moment = ?")};
    QVariantList v{l.numero, poste, moment};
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
    return requetes.passer(QStringLiteral("UPDATE Inscription SET ") + parties.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE IDPseudo = ? AND IDTournoi = ?"),
                           v);
}

// One line through the import's statements.
ResultatLigneImport ImporterLigne(RequetesImportation& requetes, long long idTournoi, const QString& ligne) {
    ResultatLigneImport r;
    LigneImport l;
    if (!LireLigne(ligne, &l)) {
        return r;
    }
    const auto refuser = [&](const QString& raison) {
        r.etat = EtatLigneImport::Refusee;
        r.raison = raison;
        r.affichage = Affichage(l.numeroLu, l.pseudo, QStringLiteral("refusée : ") + raison);
        return r;
    };
    // The number is checked before anything is written: a refused line leaves no trace.
    const QString numeroRefuse = VerifierNumero(&l);
    if (!numeroRefuse.isEmpty()) {
        return refuser(numeroRefuse);
    }
    long long idJoueur = TrouverPersonne(requetes, l);
    const QString pseudoPris = l.pseudo;
    bool pris = false;
    long long idPseudo = TrouverPilote(requetes, &l, idJoueur, &pris);
    const QString autre = NumeroDejaPris(requetes, idTournoi, l, idPseudo);
    if (!autre.isEmpty()) {
        return refuser(QStringLiteral("le numéro ") + l.numeroLu + QStringLiteral(" est déjà celui de ") +
                       autre);
    }

    idJoueur = EnregistrerPersonne(requetes, l, idJoueur);
    if (idJoueur == 0) {
        return refuser(kNonEcrite);
    }
    if (pris) {
        requetes.invites().informer(QString(),
                                    QStringLiteral("Le Pseudo : '") + pseudoPris + QStringLiteral("' de ") +
                                        l.prenom + u' ' + l.nom + QStringLiteral(" est déjà pris !  "),
                                    Icone::Aucune);
    }
    idPseudo = EnregistrerPilote(requetes, l, idJoueur, idPseudo);
    if (idPseudo == 0) {
        return refuser(kNonEcrite);
    }
    r.IDPseudo = idPseudo;
    const long long idEcurie = TrouverEcurie(requetes, l.nomEcurie);
    if (idEcurie < 0 || !Inscrire(requetes, idTournoi, l, idPseudo, idEcurie)) {
        return refuser(kNonEcrite);
    }
    r.etat = EtatLigneImport::Importee;
    r.affichage = Affichage(l.texteNumero, l.pseudo, l.nomEcurie);
    return r;
}

}  // namespace

ResultatLigneImport ImporterLigneExcel(const BaseDeDonnees& base, Invites& invites, long long idTournoi,
                                       const QString& ligne) {
    RequetesImportation requetes(base, invites);
    return ImporterLigne(requetes, idTournoi, ligne);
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
        // The file's numbers are checked, then written: no desk validates a pilot meanwhile.
        VerrouillerInscriptions(base_, idTournoi_);
        requetes_ = std::make_unique<RequetesImportation>(base_, invites_);
    }
    ResultatLigneImport r;
    if (transaction_->estVivante()) {
        r = ImporterLigne(*requetes_, idTournoi_, lignes_.at(position_));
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
    requetes_.reset();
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
