#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

#include "core/platform/identite_fichier.h"
#include "core/platform/parametres_serveur.h"

struct sqlite3;

namespace bolidor {

class Invites;

// The program's one connection to the database file. Every statement binds its values.
class BaseDeDonnees {
  public:
    // Name of the database file in its folder.
    static QString nomFichier() { return QStringLiteral("bdTournoiBolidor.db"); }

    explicit BaseDeDonnees(QString nomConnexion = QStringLiteral("bolidor"));
    ~BaseDeDonnees();
    BaseDeDonnees(const BaseDeDonnees&) = delete;
    BaseDeDonnees& operator=(const BaseDeDonnees&) = delete;

    // Fichier: the tournament file of one desk (SQLite). Serveur: a PostgreSQL base shared by desks.
    enum class Moteur { Fichier, Serveur };
    // MotDePasse: the server asks for a password that neither the password file nor the environment
    // gave; the caller asks the user and tries again with it.
    enum class Ouverture { Ok, Absent, PasUneBase, Verrouille, LectureSeule, Endommagee, Erreur, MotDePasse };
    // Opens an existing file (never creates one, never writes into an empty or foreign file): WAL
    // journal, busy timeout, French collation, then PRAGMA quick_check (Endommagee when it fails; the
    // file is then closed untouched). With creer true, a missing file is created (only for a new,
    // empty database).
    Ouverture ouvrir(const QString& fichier, QString* erreur = nullptr, bool creer = false);
    // Opens a file for reading only (a backup being listed): nothing is ever written into it.
    bool ouvrirLecture(const QString& fichier, QString* erreur = nullptr);
    // Connects to a tournament base on a PostgreSQL server. Absent: the server cannot be reached;
    // MotDePasse: a password is needed; PasUneBase: the base holds no tournament tables (empty, or
    // another program's); Erreur: anything else. erreur receives a French message naming the server.
    // With vide true an empty base is accepted (creating a base, copying a file to the server).
    Ouverture ouvrirServeur(const ParametresServeur& parametres, QString* erreur = nullptr,
                            bool vide = false);
    Moteur moteur() const { return moteur_; }
    bool estServeur() const { return moteur_ == Moteur::Serveur; }
    // The server's settings while connected to one (the password with them, in memory only).
    const ParametresServeur& serveur() const { return serveur_; }
    // This desk's name, recorded with what it saves ("Accueil"); the computer's name by default.
    QString poste() const;
    // On a server the name is also the one the other desks read in the server's session list (the
    // desk holding what they wait for), kept when the connection is opened again.
    void nommerPoste(const QString& poste);
    // Where the base lives, for messages: the file's path, or « user@host:port/base ».
    QString emplacement() const;
    // The tables present in the base (on the server, in the schema the connection works in), in the
    // engine's own spelling and in order. avecVues: views too, for telling whether a base is empty
    // (another program's base may hold only views).
    QStringList tables(bool avecVues = false) const;
    // Appended to a SELECT that reads rows an operation is about to change, so that two desks doing
    // the same step on them go one after the other (" FOR UPDATE" on the server; the file's own write
    // lock already does it, so "" there).
    QString pourMiseAJour() const;
    // Makes the operation under way wait for any other desk doing the same step on the same thing
    // (seating a race, numbering pilots), until its commit; nothing with the file, which one desk
    // writes. cle: a number naming the thing (a race, a tournament), genre: what is done to it.
    void verrouillerEtape(int genre, qint64 cle) const;
    // Tells the other desks at the commit of the operation under way that something changed (the
    // payload names this desk and the subject). Nothing with the file.
    void annoncer(const QString& sujet) const;
    void fermer();
    bool estOuverte() const;
    const QString& fichier() const { return fichier_; }
    QSqlDatabase connexion() const;

    // A prepared and executed statement; check isActive() or lastError().
    QSqlQuery executer(const QString& sql, const QVariantList& valeurs = {}) const;
    // Prepares a statement run for many rows with executerPreparee (on the server, under the same
    // savepoint rule as executer, and an INSERT gives back its new key: see cleInseree).
    bool preparer(QSqlQuery& requete, const QString& sql) const;
    // The key of the row an INSERT just made through requete (prepared by preparer), 0 when none.
    qint64 cleInseree(const QSqlQuery& requete) const;
    // Runs a statement prepared once on connexion() for many rows, binding the values and checking a
    // failure as every other statement does (empty texts as '', lost transaction, damaged file).
    bool executerPreparee(QSqlQuery& requete, const QVariantList& valeurs) const;
    // Executes and reports success; erreur receives the failure.
    bool essayer(const QString& sql, const QVariantList& valeurs = {}, QSqlError* erreur = nullptr) const;
    // An INSERT; returns the new row's key (the last inserted row id), or 0 when it failed.
    qint64 inserer(const QString& sql, const QVariantList& valeurs = {}, QSqlError* erreur = nullptr) const;
    // A read the tournament day repeats (every table save), through a statement this connection
    // prepares once and keeps: lire walks the rows, which are not kept afterwards. False, lire not
    // called, when the statement failed (judged as executer's are).
    bool lireGardee(const QString& sql, const QVariantList& valeurs,
                    const std::function<void(QSqlQuery&)>& lire) const;
    // First column of the first row; invalid QVariant when there is no row.
    QVariant valeur(const QString& sql, const QVariantList& valeurs = {}) const;
    bool existeLigne(const QString& sql, const QVariantList& valeurs = {}) const;
    bool tableExiste(const QString& table) const;
    bool colonneExiste(const QString& table, const QString& colonne) const;

    bool commencer() const;
    bool valider() const;
    bool annuler() const;

    // Where the base tells the user, once, that an operation was lost or that the file is damaged.
    // Without it (command line, benchmarks) the same rules hold, silently.
    void signalerPar(Invites* invites) { invites_ = invites; }

    // True once a statement answered that the file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB): the
    // user was told once, naming the file and its last backup, and nothing is written into it any more.
    bool estEndommagee() const { return endommagee_; }
    // True while the operation under way lost its transaction (see Transaction).
    bool transactionRompue() const { return rompue_; }
    // PRAGMA quick_check; false with what it found (or the error) when the file is damaged.
    bool verifierIntegrite(QString* detail = nullptr) const;
    // Tells the user once that the file is damaged (a backup of it failed its check) and stops writing.
    void constaterEndommagee(const QString& detail) const { declarerEndommagee(detail); }

    // True while the path the base was opened from still names the open file. A folder deleted or
    // moved during the day leaves the connection writing into a file that no longer has a name, lost
    // at exit. Reads the directory entry only: a few microseconds.
    bool fichierEnPlace() const;
    // Checked before each commit and each backup. When the file has gone from its folder: a rescue
    // copy is written from the open connection, the user is told where (each time it is called, the
    // copy being written once), nothing is written any more, and false is returned.
    bool verifierEmplacement() const;
    // True once the file was found gone from its folder.
    bool estDisparue() const { return disparue_; }
    // Folders for the rescue copy, in order of preference (the documents folder, the settings
    // folder); the user's documents, home and temporary folders follow them.
    void secoursDans(QStringList dossiers) { dossiersSecours_ = std::move(dossiers); }
    // Where the rescue copy was written, "" when none was.
    const QString& copieDeSecours() const { return secours_; }
    // Called once when the file is first found gone, after its rescue copy was written and before
    // the user is told: a window may then offer to go on in the copy, once the operation has ended.
    void quandDisparue(std::function<void()> rappel) { quandDisparue_ = std::move(rappel); }
    // True while an operation (a Transaction) is under way.
    bool operationEnCours() const { return profondeur_ > 0; }

    // The extended result code of the connection's last failure (SQLITE_FULL...), or the code the
    // error carries; 0 when neither tells one. Qt drops the code of a failed COMMIT.
    int codeErreur(const QSqlError& erreur) const;
    // The native SQLite connection (backups); nullptr when closed or on a server.
    sqlite3* poignee() const;
    // True while the server connection is up (always true for an open file).
    bool connexionVivante() const;
    // The heartbeat of a server connection between operations: Vivante when the server answered a
    // trivial statement, Perdue when the connection is gone, Occupee while an operation or a read is
    // under way (nothing is sent then).
    enum class Sondage { Vivante, Occupee, Perdue };
    Sondage sonder() const;
    // Opens the server connection again after it was lost; false while the server is still away.
    bool retablir() const { return reconnecter(); }
    // What the operation under way saves, for the message that names another desk holding it
    // ("La table 3 de Monaco"); cleared at the end of the operation.
    void decrireOperation(const QString& objet) const { objetOperation_ = objet; }
    // When a statement gave up waiting for another desk: « ... est en cours d'enregistrement au
    // poste « Saisie 2 » depuis 14:31 ; réessayez dans un instant. », read from the server's lock and
    // session views; "" for any other failure.
    QString texteOccupation(const QSqlError& erreur) const;

  private:
    friend class Transaction;
    static Ouverture examinerFichier(const QString& fichier, QString* texte);
    // The header read through SQLite's own descriptor, once the connection is open.
    Ouverture examinerEnTete(const QString& fichier, QString* texte) const;
    bool connecter(const QString& fichier, const QString& options, QString* erreur);
    bool estEtrangere() const;
    Ouverture passerEnWal(QString* texte) const;
    void installerCollations();
    // After a failed statement: a damaged file, or a transaction that SQLite ended by itself.
    void constaterEchec(const QSqlError& erreur) const;
    void declarerEndommagee(const QString& detail) const;
    // Tells the prompts of the operation that it was lost ("Enregistrement interrompu"), and why.
    void signalerInterruption(const QString& phrase, const QSqlError& erreur, int code) const;
    void ecrireCopieDeSecours() const;
    // The failure with this code came from a full disk (see ErreurDeDisquePlein).
    bool disquePlein(int code) const;
    // A refused operation on a base already known to be damaged says so again.
    void redireEndommagee() const;
    // Rolls back the transaction SQLite still has open, if any.
    void annulerTransactionOuverte() const;
    Invites* invitesCourantes() const { return invitesOperation_ != nullptr ? invitesOperation_ : invites_; }

    Ouverture connecterServeur(const ParametresServeur& parametres, QString* erreur);
    // Server: each statement inside an operation runs under a savepoint, so that a failed one is
    // reported and the operation goes on, as with the file.
    bool avantInstruction() const;
    // Closes and opens the server connection again (after the network or the server came back).
    bool reconnecter() const;
    // Kept statements: prepared once on this connection, run again with new values. A row written
    // per pilot then costs one exchange with a server, not three (prepare, run, let go), and the file
    // skips SQLite's compiling of the statement. Let go before the connection closes or reopens,
    // whose statements die with it.
    struct Gardee {
        std::unique_ptr<QSqlQuery> requete;
        bool enLecture = false;  // its rows are being read: it cannot run again meanwhile
    };
    void oublierGardees() const;
    bool parGardees(const QVariantList& valeurs) const;
    // Runs the statement through the kept ones (prepared by preparer, run by executerPreparee); nullptr
    // when it failed (*erreur receives why).
    Gardee* passerGardee(const QString& sql, const QVariantList& valeurs, QSqlError* erreur) const;
    void apresInstruction(bool reussie) const;
    // Server: the connection or the transaction was lost; the operation stops as a lost one.
    void constaterEchecServeur(const QSqlError& erreur) const;

    // What the server connection keeps between statements (savepoints, the native handle).
    struct Serveur;
    std::unique_ptr<Serveur> etatServeur_;

    QString nom_;
    QString fichier_;
    Moteur moteur_ = Moteur::Fichier;
    ParametresServeur serveur_;
    QString poste_;
    Invites* invites_ = nullptr;
    // The prompts of the operation under way, when its window has its own.
    mutable Invites* invitesOperation_ = nullptr;
    // State of the operation under way, changed by statements that run through const methods.
    mutable int profondeur_ = 0;
    mutable bool rompue_ = false;
    mutable bool endommagee_ = false;
    mutable bool disparue_ = false;
    mutable QString objetOperation_;
    std::function<void()> quandDisparue_;
    mutable std::map<QString, Gardee> gardees_;
    mutable int lecturesEnCours_ = 0;
    IdentiteFichier identite_;
    QStringList dossiersSecours_;
    mutable QString secours_;
};

// One user operation, all or nothing: rolled back unless valider() was called.
//
// A statement that fails inside it is reported by its caller and the operation may go on, as long as
// the transaction is still open. But after a full disk, an I/O error, a busy or interrupted statement
// or a lack of memory, SQLite may end the transaction by itself; the statements that follow would
// then each be saved on their own. After every failed statement the base checks whether SQLite did
// so. If it did:
//  - the user is told once, in French, that the operation stopped and that nothing of it was saved
//    (through the Invites given to signalerPar); the failed statement is not reported again, nor
//    any later one of the same operation;
//  - the remaining statements of the operation run in a new transaction that is always rolled back,
//    so that none of them is saved by itself;
//  - estVivante() turns false: a caller that loops stops there; valider() saves nothing and
//    returns false, and the caller adds no message of its own.
// A damaged file (estEndommagee) ends the operation the same way, and so does a file gone from its
// folder (checked just before the commit, see verifierEmplacement).
//
// A Transaction made while another one is open on the same base joins it: only the outermost one
// commits.
class Transaction {
  public:
    // invites: where a window with prompts of its own wants the loss told; by default the base's.
    explicit Transaction(const BaseDeDonnees& base, Invites* invites = nullptr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False once the operation was lost (or the file damaged or gone): nothing of it will be saved.
    bool estVivante() const;
    // Saves the operation. False when nothing was saved: the transaction had been lost, or the
    // commit failed. In both cases the user has already been told, once.
    bool valider();
    // For an operation that is saved whole or not at all whatever fails in it: on a server, its
    // statements run without a savepoint each, and a failed one ends the operation as a lost one
    // would (told once, nothing saved). Half the exchanges with the server. Nothing changes on a
    // file, nor in a transaction that joined another.
    void toutOuRien();

  private:
    const BaseDeDonnees& base_;
    bool proprietaire_ = false;  // the outermost transaction, the one that commits
    bool terminee_ = false;
    bool endommageeAvant_ = false;  // the damage was told before this operation began
};

// The value a statement binds: an empty text is '' rather than NULL, whatever QString holds it.
QVariant ValeurLiee(const QVariant& valeur);

// Readers by column name (without regard to case): Null gives "" or 0; text is trimmed.
QString LireTexte(const QSqlQuery& q, const QString& colonne);
double LireNombre(const QSqlQuery& q, const QString& colonne);
long long LireEntier(const QSqlQuery& q, const QString& colonne);
QString TexteValeur(const QVariant& v);
double NombreValeur(const QVariant& v);

// The statement with its bound values written in, for messages.
QString SqlAvecValeurs(const QString& sql, const QVariantList& valeurs);

}  // namespace bolidor
