#include "core/registration/importation_excel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>
#include <vector>

#include "core/platform/base_de_donnees.h"
#include "core/platform/cle.h"
#include "core/platform/cp1252.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/registration/connaissances_importation.h"
#include "core/registration/ecritures_importation.h"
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

// The import of a group of lines: what the base knows of their names, and what they write.
struct Lot {
    Lot(const BaseDeDonnees& b, Invites& i, long long tournoi)
        : base(b),
          idTournoi(tournoi),
          poste(b.poste()),
          moment(QDateTime::currentDateTime().toString(Qt::ISODate)),
          ecrit(b, i) {}
    const BaseDeDonnees& base;
    long long idTournoi;
    // Who wrote the registrations, and when: a new version, so that a registration dialog open on
    // another desk will not write over the file's values.
    QString poste;
    QString moment;
    ConnaissancesImportation connu;
    EcrituresImportation ecrit;
};

// The person: the owner of the pseudonym when he bears the line's names (two people may share them),
// else the first one with those names; 0 for someone new.
qint64 TrouverPersonne(const Lot& lot, const LigneImport& l) {
    for (const PiloteConnu& p : lot.connu.pilotes(l.clePseudo)) {
        if (p.avecPersonne && p.cleNom == l.cleNom && p.clePrenom == l.clePrenom) {
            return p.idJoueur;
        }
    }
    return lot.connu.personne(l.cleNom, l.clePrenom);
}

// The oldest pilot under the key, this person's first; nullptr when there is none.
const PiloteConnu* PremierPilote(const Lot& lot, const QString& clePseudo, qint64 idJoueur) {
    const std::vector<PiloteConnu>& pilotes = lot.connu.pilotes(clePseudo);
    for (const PiloteConnu& p : pilotes) {
        if (p.idJoueur == idJoueur) {
            return &p;
        }
    }
    return pilotes.empty() ? nullptr : &pilotes.front();
}

// The pilot of the line's pseudonym for this person. When another person owns the pseudonym, the
// person races under his own name (pris is set and the pseudonym changed); 0 for a pilot to create.
qint64 TrouverPilote(const Lot& lot, LigneImport* l, qint64 idJoueur, bool* pris) {
    *pris = false;
    const PiloteConnu* p = PremierPilote(lot, l->clePseudo, idJoueur);
    if (p == nullptr) {
        return 0;
    }
    if (idJoueur != 0 && p->idJoueur == idJoueur) {
        return p->id;
    }
    *pris = true;
    l->pseudo = l->nomComplet;
    l->clePseudo = CleTexte(l->pseudo);
    if (idJoueur == 0) {
        return 0;
    }
    const PiloteConnu* sien = PremierPilote(lot, l->clePseudo, idJoueur);
    return sien != nullptr && sien->idJoueur == idJoueur ? sien->id : 0;
}

// Writes the person, new or known; optional fields only when the line has them.
qint64 EnregistrerPersonne(Lot& lot, int ligne, const LigneImport& l, qint64 idJoueur) {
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
        idJoueur = lot.ecrit.nouvelleCle(QStringLiteral("Joueur"));
        lot.connu.ajouterPersonne(l.cleNom, l.clePrenom, idJoueur);
        lot.ecrit.inserer(ligne, QStringLiteral("Joueur"), QStringList{QStringLiteral("ID")} + colonnes,
                          QVariantList{idJoueur} + valeurs);
        return idJoueur;
    }
    QStringList affectations;
    for (const QString& c : colonnes) {
        affectations.append(c + QStringLiteral(" = ?"));
    }
    valeurs.append(idJoueur);
    lot.ecrit.passer(ligne,
                     QStringLiteral("UPDATE Joueur SET ") + affectations.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE ID = ?"),
                     valeurs, false);
    return idJoueur;
}

// Creates the pilot when needed and notes the line's championship.
qint64 EnregistrerPilote(Lot& lot, int ligne, const LigneImport& l, qint64 idJoueur, qint64 idPseudo) {
    const QString championnat = l.champ(kChampionnat);
    if (idPseudo == 0) {
        idPseudo = lot.ecrit.nouvelleCle(QStringLiteral("Pilote"));
        lot.connu.ajouterPilote(l.clePseudo, {idPseudo, idJoueur, true, l.cleNom, l.clePrenom});
        QStringList colonnes{QStringLiteral("IDPseudo"), QStringLiteral("IDJoueur"), QStringLiteral("Pseudo"),
                             QStringLiteral("PseudoMajuscule"), QStringLiteral("PseudoCle")};
        QVariantList v{idPseudo, idJoueur, l.pseudo, Majuscules(l.pseudo), l.clePseudo};
        if (!championnat.isEmpty()) {
            colonnes.append(QStringLiteral("Championnat"));
            v.append(championnat);
        }
        lot.ecrit.inserer(ligne, QStringLiteral("Pilote"), colonnes, v);
        return idPseudo;
    }
    if (!championnat.isEmpty()) {
        lot.ecrit.passer(ligne, QStringLiteral("UPDATE Pilote SET Championnat = ? WHERE IDPseudo = ?"),
                         {championnat, idPseudo}, false);
    }
    return idPseudo;
}

// The line's team, found by its name's key or created; 0 without a team.
qint64 TrouverEcurie(Lot& lot, int ligne, const QString& nomEcurie) {
    if (nomEcurie.isEmpty()) {
        return 0;
    }
    const QString cle = CleTexte(nomEcurie);
    qint64 idEcurie = lot.connu.ecurie(cle);
    if (idEcurie != 0) {
        return idEcurie;
    }
    idEcurie = lot.ecrit.nouvelleCle(QStringLiteral("Ecurie"));
    lot.connu.ajouterEcurie(cle, idEcurie);
    lot.ecrit.inserer(ligne, QStringLiteral("Ecurie"),
                      {QStringLiteral("IDEcurie"), QStringLiteral("Nom"), QStringLiteral("NomMajuscule"),
                       QStringLiteral("NomCle")},
                      {idEcurie, nomEcurie, Majuscules(nomEcurie), cle});
    return idEcurie;
}

// Registers the pilot with the line's number, fee and annex rankings; a pilot already registered in
// the tournament has the file's values written over his registration, what the line leaves empty and
// the presence noted at the desk being kept.
void Inscrire(Lot& lot, int ligne, const LigneImport& l, qint64 idPseudo, qint64 idEcurie) {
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
    const bool inscrit = lot.connu.estInscrit(idPseudo);
    lot.connu.inscrire(idPseudo, l.numero, l.pseudo);
    if (!inscrit) {
        lot.ecrit.inserer(
            ligne, QStringLiteral("Inscription"),
            {QStringLiteral("IDPseudo"), QStringLiteral("IDTournoi"), QStringLiteral("IDEcurie"),
             QStringLiteral("IDInscription"), QStringLiteral("Paiment"), QStringLiteral("Somme"),
             QStringLiteral("ClassementS"), QStringLiteral("Confirmation"), QStringLiteral("Version"),
             QStringLiteral("Poste"), QStringLiteral("Moment")},
            {idPseudo, lot.idTournoi, idEcurie, l.numero, paiment, Montant(somme), annexes,
             QStringLiteral("N"), 1, lot.poste, lot.moment});
        return;
    }
    QStringList parties{QStringLiteral("IDInscription = ?"), QStringLiteral("Version = Version + 1"),
                        QStringLiteral("Poste = ?"), QStringLiteral("Moment = ?")};
    QVariantList v{l.numero, lot.poste, lot.moment};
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
    v.append(lot.idTournoi);
    lot.ecrit.passer(ligne,
                     QStringLiteral("UPDATE Inscription SET ") + parties.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE IDPseudo = ? AND IDTournoi = ?"),
                     v, true);
}

// One line of the group, decided on what the base and the lines before it hold; its rows are
// queued. A refused line writes nothing; numeroLu and pseudo name it if its rows cannot be written.
struct Decision {
    ResultatLigneImport resultat;
    QString numeroLu;
    QString pseudo;
};

Decision Refus(const LigneImport& l, const QString& raison) {
    Decision d;
    d.resultat.etat = EtatLigneImport::Refusee;
    d.resultat.raison = raison;
    d.resultat.affichage = Affichage(l.numeroLu, l.pseudo, QStringLiteral("refusée : ") + raison);
    return d;
}

Decision DeciderLigne(Lot& lot, int ligne, LigneImport l) {
    // The number was checked before anything is written: a refused line leaves no trace.
    qint64 idJoueur = TrouverPersonne(lot, l);
    const QString pseudoPris = l.pseudo;
    bool pris = false;
    qint64 idPseudo = TrouverPilote(lot, &l, idJoueur, &pris);
    const QString autre = lot.connu.pseudoDuNumero(l.numero, idPseudo);
    if (l.numero != 0 && !autre.isEmpty()) {
        return Refus(
            l, QStringLiteral("le numéro ") + l.numeroLu + QStringLiteral(" est déjà celui de ") + autre);
    }
    idJoueur = EnregistrerPersonne(lot, ligne, l, idJoueur);
    idPseudo = EnregistrerPilote(lot, ligne, l, idJoueur, idPseudo);
    Inscrire(lot, ligne, l, idPseudo, TrouverEcurie(lot, ligne, l.nomEcurie));
    Decision d;
    // Shown when the line comes, under its own progress, not while its group is decided.
    if (pris) {
        d.resultat.avis = QStringLiteral("Le Pseudo : '") + pseudoPris + QStringLiteral("' de ") + l.prenom +
                          u' ' + l.nom + QStringLiteral(" est déjà pris !  ");
    }
    d.resultat.etat = EtatLigneImport::Importee;
    d.resultat.IDPseudo = idPseudo;
    d.resultat.affichage = Affichage(l.texteNumero, l.pseudo, l.nomEcurie);
    d.numeroLu = l.numeroLu;
    d.pseudo = l.pseudo;
    return d;
}

// The lines read, their numbers checked, and the keys of their names gathered for the look-ups.
struct LignesLues {
    std::vector<std::optional<LigneImport>> lignes;  // none for a skipped line
    std::vector<QString> refus;                      // why a line's number is refused
    ConnaissancesImportation::Cles cles;
};

LignesLues LireLignes(const QStringList& textes) {
    LignesLues lues;
    for (const QString& texte : textes) {
        LigneImport l;
        if (!LireLigne(texte, &l)) {
            lues.lignes.emplace_back();
            lues.refus.emplace_back();
            continue;
        }
        lues.refus.push_back(VerifierNumero(&l));
        lues.cles.noms.insert(l.cleNom);
        lues.cles.pseudos.insert(l.clePseudo);
        lues.cles.pseudos.insert(CleTexte(l.nomComplet));
        if (!l.nomEcurie.isEmpty()) {
            lues.cles.ecuries.insert(CleTexte(l.nomEcurie));
        }
        if (l.numero != 0) {
            lues.cles.numeros.insert(l.numero);
        }
        lues.lignes.push_back(std::move(l));
    }
    return lues;
}

// The lines after their rows were written: a line whose rows failed is refused.
std::vector<ResultatLigneImport> Conclure(const Lot& lot, std::vector<Decision>& decisions) {
    std::vector<ResultatLigneImport> resultats;
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        ResultatLigneImport r = std::move(decisions[i].resultat);
        if (r.etat == EtatLigneImport::Importee && lot.ecrit.ligneEchouee(static_cast<int>(i))) {
            r.etat = EtatLigneImport::Refusee;
            const QString refus = lot.ecrit.raisonRefus(static_cast<int>(i));
            r.raison = refus.isEmpty() ? kNonEcrite : refus;
            r.affichage = Affichage(decisions[i].numeroLu, decisions[i].pseudo,
                                    QStringLiteral("refusée : ") + r.raison);
            r.IDPseudo = 0;
        }
        r.IDPseudo = lot.ecrit.cleReelle(r.IDPseudo);
        resultats.push_back(std::move(r));
    }
    return resultats;
}

// A group of lines: read, looked up in a few statements, decided in memory, written together.
// perdue is set when the base lost the operation.
std::vector<ResultatLigneImport> ImporterLot(const BaseDeDonnees& base, Invites& invites, long long idTournoi,
                                             const QStringList& textes, bool* perdue) {
    LignesLues lues = LireLignes(textes);
    Lot lot(base, invites, idTournoi);
    // Lines decided without knowing what the base holds would create their people again.
    const bool connus = lot.connu.lire(base, idTournoi, lues.cles);
    *perdue = !connus && base.transactionRompue();
    std::vector<Decision> decisions;
    for (std::size_t i = 0; i < lues.lignes.size() && !*perdue; ++i) {
        if (!lues.lignes[i]) {
            decisions.emplace_back();
        } else if (!connus) {
            decisions.push_back(Refus(*lues.lignes[i], kNonEcrite));
        } else if (!lues.refus[i].isEmpty()) {
            decisions.push_back(Refus(*lues.lignes[i], lues.refus[i]));
        } else {
            decisions.push_back(DeciderLigne(lot, static_cast<int>(i), *lues.lignes[i]));
        }
    }
    // In the order a line needs them: nothing of a line is written after one of its rows failed.
    if (*perdue || !lot.ecrit.ecrire({QStringLiteral("Joueur"), QStringLiteral("Pilote"),
                                      QStringLiteral("Ecurie"), QStringLiteral("Inscription")})) {
        *perdue = true;
        return {};
    }
    return Conclure(lot, decisions);
}

}  // namespace

ResultatLigneImport ImporterLigneExcel(const BaseDeDonnees& base, Invites& invites, long long idTournoi,
                                       const QString& ligne) {
    bool perdue = false;
    std::vector<ResultatLigneImport> r = ImporterLot(base, invites, idTournoi, {ligne}, &perdue);
    if (r.empty()) {
        return {};
    }
    if (!r.front().avis.isEmpty()) {
        invites.informer(QString(), r.front().avis, Icone::Aucune);
    }
    return r.front();
}

ImportationExcel::ImportationExcel(const BaseDeDonnees& base, Invites& invites, long long idTournoi,
                                   QStringList lignes)
    : base_(base), invites_(invites), idTournoi_(idTournoi), lignes_(std::move(lignes)) {}

ImportationExcel::~ImportationExcel() = default;

// The next group of lines, imported at once; false when the base lost the operation.
bool ImportationExcel::importerLot() {
    if (!transaction_) {
        transaction_ = std::make_unique<Transaction>(base_);
        // The file's numbers are checked, then written: no desk validates a pilot meanwhile.
        VerrouillerInscriptions(base_, idTournoi_);
    }
    if (!transaction_->estVivante()) {
        return false;
    }
    bool perdue = false;
    std::vector<ResultatLigneImport> lot =
        ImporterLot(base_, invites_, idTournoi_, lignes_.mid(position_, kLignesParLot), &perdue);
    if (perdue || !transaction_->estVivante()) {
        return false;
    }
    for (ResultatLigneImport& r : lot) {
        enAttente_.push_back(std::move(r));
    }
    return true;
}

ResultatLigneImport ImportationExcel::suivante() {
    if (fini()) {
        return {};
    }
    // The base lost the whole import (full disk…) and told the user: nothing more is read.
    if (enAttente_.empty() && !importerLot()) {
        interrompue_ = true;
        position_ = nombreLignes();
        enAttente_.clear();
        return {};
    }
    ResultatLigneImport r = std::move(enAttente_.front());
    enAttente_.pop_front();
    if (!r.avis.isEmpty()) {
        invites_.informer(QString(), r.avis, Icone::Aucune);
    }
    ++position_;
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
    // A commit refused at the end (full disk…) keeps nothing of the lines listed as imported.
    if (!ok) {
        interrompue_ = true;
    }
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
