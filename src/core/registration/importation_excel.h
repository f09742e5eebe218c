#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

namespace bolidor {

class BaseDeDonnees;
class Invites;
class Transaction;

enum class EtatLigneImport { Importee, Ignoree, Refusee };

// What became of one line of the file, and the text the import list shows for it.
struct ResultatLigneImport {
    EtatLigneImport etat = EtatLigneImport::Ignoree;
    QString affichage;
    QString raison;  // why a line was refused
    QString avis;    // a message for the user when the line comes (its pseudonym was taken)
    long long IDPseudo = 0;
};

// The lines of an import file: UTF-8 (with or without BOM), UTF-16 with its BOM, else Windows-1252.
// erreur receives a French message when the file cannot be read or is not text.
bool LireFichierImport(const QString& chemin, QStringList* lignes, QString* erreur);
bool DecouperFichierImport(const QByteArray& octets, QStringList* lignes, QString* erreur);

// Imports one tab-separated line into the tournament: the player (found by surname and first name),
// the pilot of the line's pseudonym, the team, and the registration with the number of the file. A
// pilot already registered in the tournament has his registration updated. A line whose number is
// not a whole number, or is another pilot's number here, is refused before anything is written.
ResultatLigneImport ImporterLigneExcel(const BaseDeDonnees& base, Invites& invites, long long idTournoi,
                                       const QString& ligne);

// The import of a whole file in one transaction, handed out one line at a time so that a window can
// show each line as it goes. The lines are imported by groups: a group's look-ups and writes are a
// few statements, whatever the number of its lines.
class ImportationExcel {
  public:
    ImportationExcel(const BaseDeDonnees& base, Invites& invites, long long idTournoi, QStringList lignes);
    ~ImportationExcel();
    ImportationExcel(const ImportationExcel&) = delete;
    ImportationExcel& operator=(const ImportationExcel&) = delete;

    int nombreLignes() const { return static_cast<int>(lignes_.size()); }
    int position() const { return position_; }
    bool fini() const { return position_ >= nombreLignes(); }
    // The next line's result, importing its group when it is the group's first; the first call opens
    // the transaction.
    ResultatLigneImport suivante();
    // Commits what was imported; true when it was written.
    bool terminer();
    // Everything at once, for callers without a window.
    void toutImporter();

    int importees() const { return importees_; }
    int ignorees() const { return ignorees_; }
    int refusees() const { return refusees_; }
    // The base lost the import's transaction, or refused its final commit (and said so): nothing was
    // saved.
    bool interrompue() const { return interrompue_; }
    QString bilan() const;

  private:
    const BaseDeDonnees& base_;
    Invites& invites_;
    long long idTournoi_;
    QStringList lignes_;
    int position_ = 0;
    int importees_ = 0;
    int ignorees_ = 0;
    int refusees_ = 0;
    bool interrompue_ = false;
    static constexpr int kLignesParLot = 1000;
    bool importerLot();

    std::unique_ptr<Transaction> transaction_;
    std::deque<ResultatLigneImport> enAttente_;  // the group's lines not handed out yet
};

}  // namespace bolidor
