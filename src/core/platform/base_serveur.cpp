// The part of BaseDeDonnees that speaks to a PostgreSQL server: connecting, savepoints around the
// statements of an operation, keys of inserted rows, locks between desks, notifications.

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>

#include "core/platform/base_serveur_p.h"
#include "core/platform/dialecte.h"
#include "core/platform/invites.h"

namespace bolidor {

namespace {

// SQLSTATE of a statement that gave up waiting for a lock (lock_timeout).
constexpr const char* kCodeAttenteVerrou = "55P03";
// Title of the prompt shown when an operation stopped because another desk held what it needed
// (see constaterEchecServeur).
const QString kTitreOccupation = QStringLiteral("Enregistrement en attente");

// Puts the server's description between French quotes; every message naming the server goes
// through it, and so does emplacement().
QString texteServeur(const ParametresServeur& p) {
    return QStringLiteral("« %1 »").arg(p.description());
}

// Sorts the failure of a connection into what the user can do about it.
BaseDeDonnees::Ouverture genreEchec(const QString& detail) {
    // The detail is lowercased and searched by substring, so the order of the tests matters. A
    // detail that mentions a password gives MotDePasse even if it also mentions a timeout;
    // "connection refused" gives Absent; anything unmatched gives Erreur.
    const QString d = detail.toLower();
    if (d.contains(QLatin1String("password")) || d.contains(QLatin1String("mot de passe"))) {
        return BaseDeDonnees::Ouverture::MotDePasse;
    }
    // Network-level failures are Absent, the case where the user checks the address, the server
    // and the room's network rather than the credentials.
    if (d.contains(QLatin1String("connection refused")) || d.contains(QLatin1String("could not translate")) ||
        d.contains(QLatin1String("timeout")) || d.contains(QLatin1String("no route")) ||
        d.contains(QLatin1String("could not connect")) ||
        d.contains(QLatin1String("network is unreachable"))) {
        return BaseDeDonnees::Ouverture::Absent;
    }
    return BaseDeDonnees::Ouverture::Erreur;
}

// Builds the French message for a failed connection from its genre. The server's raw detail is
// always appended after a blank line, so its own words stay visible whichever sentence was chosen.
QString texteEchec(BaseDeDonnees::Ouverture genre, const ParametresServeur& p, const QString& detail) {
    const QString serveur = texteServeur(p);
    QString texte;
    switch (genre) {
        case BaseDeDonnees::Ouverture::MotDePasse:
            // With no password in the settings, the server asking for one is a request to the
            // user. With one set, the same failure means it or the user name was refused.
            texte =
                p.motDePasse.isEmpty()
                    ? QStringLiteral("Le serveur %1 demande un mot de passe pour l'utilisateur « %2 ».")
                          .arg(serveur, p.utilisateur)
                    : QStringLiteral(
                          "Le serveur %1 a refusé l'utilisateur « %2 » ou son mot de passe : vérifiez-les.")
                          .arg(serveur, p.utilisateur);
            break;
        case BaseDeDonnees::Ouverture::Absent:
            texte = QStringLiteral(
                        "Le serveur %1 ne répond pas : vérifiez l'adresse et le port, que le serveur est "
                        "démarré et que le réseau de la salle est branché.")
                        .arg(serveur);
            break;
        default:
            // Any genre other than MotDePasse and Absent inspects the detail again: a missing base
            // first, then a TLS refusal, then a generic sentence.
            if (detail.contains(QLatin1String("does not exist"))) {
                texte = QStringLiteral(
                            "La base « %1 » n'existe pas sur le serveur %2 : vérifiez son nom, ou créez-la "
                            "(tournoi-bolidor --create-database postgresql://…).")
                            .arg(p.base, serveur);
            } else if (detail.contains(QLatin1String("SSL"), Qt::CaseInsensitive)) {
                texte = QStringLiteral(
                            "Le serveur %1 n'accepte pas la connexion chiffrée (TLS) demandée : activez TLS "
                            "sur le serveur, ou décochez « TLS obligatoire ».")
                            .arg(serveur);
            } else {
                texte = QStringLiteral("La connexion au serveur %1 a échoué.").arg(serveur);
            }
            break;
    }
    return texte + QStringLiteral("\n\nErreur du serveur : ") + detail.trimmed();
}

// One statement of its own, outside the prepared ones (savepoints, locks); true when it passed.
bool executerDirect(PGconn* c, const char* sql) {
    // A null connection (closed, or not a PostgreSQL driver) counts as a failure, and nothing is
    // sent.
    if (c == nullptr) {
        return false;
    }
    // The savepoint pair sent by avantInstruction is two commands in one string. PQexec returns
    // the result of the last one, and only that result's status is judged.
    PGresult* r = PQexec(c, sql);
    const ExecStatusType etat = PQresultStatus(r);
    // Only the status is needed, so the result is freed at once.
    PQclear(r);
    return etat == PGRES_COMMAND_OK || etat == PGRES_TUPLES_OK;
}

}  // namespace

// Extracts libpq's PGconn from a Qt connection. It returns nullptr when the connection is invalid,
// has no driver, or carries a handle of another type (an SQLite connection). Callers test for
// nullptr rather than for the engine.
PGconn* ConnexionNative(const QSqlDatabase& db) {
    if (!db.isValid() || db.driver() == nullptr) {
        return nullptr;
    }
    const QVariant handle = db.driver()->handle();
    // PGconn is libpq's name for struct pg_conn, which Qt registers.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)) {
        return nullptr;
    }
    // The QVariant holds the pointer itself, so data() points at a PGconn*, which is read once.
    return *static_cast<PGconn* const*>(handle.data());
}

// Kept statements are forgotten before the close, since their prepared statements die with the
// connection. The reopen uses the settings already stored on the named connection, including the
// connect options.
bool BaseDeDonnees::reconnecter() const {
    QSqlDatabase d = connexion();
    oublierGardees();
    d.close();
    return d.open();
}

BaseDeDonnees::Ouverture BaseDeDonnees::ouvrirServeur(const ParametresServeur& parametres, QString* erreur,
                                                      bool vide) {
    // Any previous connection, file or server, is closed first, so that nom_ can be registered
    // again by addDatabase.
    fermer();
    QString texte;
    Ouverture resultat = connecterServeur(parametres, &texte);
    // Only the presence of the Parametre table is checked; its absence marks a base without a
    // tournament unless vide accepts an empty one. Nothing is written either way.
    if (resultat == Ouverture::Ok && !vide && !tableExiste(QStringLiteral("Parametre"))) {
        texte = QStringLiteral(
                    "La base « %1 » du serveur %2 ne contient pas de tournoi : elle est vide ou appartient à "
                    "un autre programme. Elle n'a pas été modifiée. Choisissez une autre base, ou copiez-y "
                    "un tournoi (Fichier, « Copier la base vers un serveur… »).")
                    .arg(parametres.base, texteServeur(parametres));
        resultat = Ouverture::PasUneBase;
    }
    // On every failure the connection is closed again, so the object never stays half-open. erreur
    // is optional here; the local text is always filled.
    if (resultat != Ouverture::Ok) {
        fermer();
        if (erreur != nullptr) {
            *erreur = texte;
        }
    }
    return resultat;
}

BaseDeDonnees::Ouverture BaseDeDonnees::connecterServeur(const ParametresServeur& p, QString* erreur) {
    // *erreur is written without a null check; its one caller shown, ouvrirServeur, always passes
    // its local text.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *erreur = QStringLiteral(
            "Le pilote PostgreSQL de Qt est absent : installez le paquet libqt6sql6-psql pour travailler sur "
            "un serveur.");
        return Ouverture::Erreur;
    }
    {
        // Registers the Qt connection under this object's connection name, nom_.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nom_);
        db.setHostName(p.hote);
        db.setPort(p.port);
        db.setDatabaseName(p.base);
        db.setUserName(p.utilisateur);
        // With no password set, libpq is left to find one itself; a server that still asks then
        // yields MotDePasse.
        if (!p.motDePasse.isEmpty()) {
            db.setPassword(p.motDePasse);
        }
        db.setConnectOptions(p.optionsConnexion());
        if (!db.open()) {
            // The server's own text is preferred for sorting the failure; Qt's generic text is
            // used only when the driver gave none.
            const QString detail = db.lastError().databaseText().isEmpty() ? db.lastError().text()
                                                                           : db.lastError().databaseText();
            const Ouverture genre = genreEchec(detail);
            *erreur = texteEchec(genre, p, detail);
            // The local handle is released before removeDatabase, so no copy of this block's
            // handle is alive when the connection is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nom_);
            return genre;
        }
    }
    // Engine and state change only after a successful open. The damage, loss and disappearance
    // flags start false, and a fresh Serveur state holds no open savepoint.
    moteur_ = Moteur::Serveur;
    serveur_ = p;
    etatServeur_ = std::make_unique<Serveur>();
    endommagee_ = false;
    rompue_ = false;
    disparue_ = false;
    return Ouverture::Ok;
}

QString BaseDeDonnees::poste() const {
    // A name given through nommerPoste wins, trimmed. Otherwise the server settings' effective
    // name is used, or the computer's default name on a file.
    if (!poste_.trimmed().isEmpty()) {
        return poste_.trimmed();
    }
    return estServeur() ? serveur_.posteEffectif() : NomPosteParDefaut();
}

void BaseDeDonnees::nommerPoste(const QString& poste) {
    poste_ = poste;
    // poste_ is stored in every case. The server learns the name only while connected, and only
    // when it is not blank.
    if (!estServeur() || !estOuverte() || poste.trimmed().isEmpty()) {
        return;
    }
    serveur_.poste = poste.trimmed();
    // Putting the name in the connect options lets reconnecter, which reopens with them, keep it
    // in the session list. set_config with false changes it at once for the whole session, not
    // just the transaction.
    connexion().setConnectOptions(serveur_.optionsConnexion());
    executer(QStringLiteral("SELECT set_config('application_name', ?, false)"),
             {NomApplication(serveur_.poste)});
}

QString BaseDeDonnees::emplacement() const {
    return estServeur() ? texteServeur(serveur_) : QDir::toNativeSeparators(fichier_);
}

// Both branches return names sorted alphabetically. On the file, SQLite's own tables (names
// starting with "sqlite") are left out.
QStringList BaseDeDonnees::tables(bool avecVues) const {
    QString sql;
    if (estServeur()) {
        sql = QStringLiteral(
                  "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()") +
              (avecVues ? QString() : QStringLiteral(" AND table_type = 'BASE TABLE'")) +
              QStringLiteral(" ORDER BY table_name");
    } else {
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table'") +
              (avecVues ? QStringLiteral(", 'view'") : QString()) +
              QStringLiteral(") AND name NOT LIKE 'sqlite%' ORDER BY name");
    }
    QStringList noms;
    QSqlQuery q = executer(sql);
    while (q.next()) {
        noms << q.value(0).toString();
    }
    return noms;
}

QString BaseDeDonnees::pourMiseAJour() const {
    return estServeur() ? QStringLiteral(" FOR UPDATE") : QString();
}

void BaseDeDonnees::verrouillerEtape(int genre, qint64 cle) const {
    if (!estServeur()) {
        return;
    }
    // The step is remembered so that texteOccupation can look for the desk holding the same
    // advisory lock.
    if (etatServeur_) {
        etatServeur_->genreEtape = genre;
        // The key is masked to its low 31 bits so it fits a non-negative int. Example: 0x100000005
        // becomes 5, so two keys differing only above bit 30 share one lock.
        etatServeur_->cleEtape = cle & 0x7FFFFFFF;
    }
    // Held until the operation's commit or rollback.
    executer(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"),
             QVariantList{genre, static_cast<int>(cle & 0x7FFFFFFF)});
}

void BaseDeDonnees::annoncer(const QString& sujet) const {
    if (!estServeur()) {
        return;
    }
    // The payload is the desk name, a tab, then the subject. PostgreSQL delivers a notification
    // only when its transaction commits.
    executer(QStringLiteral("SELECT pg_notify('bolidor', ?)"), {QVariant(poste() + u'\t' + sujet)});
    // Inside an operation, the server state records that this operation announced something.
    if (profondeur_ > 0 && etatServeur_) {
        etatServeur_->annonce = true;
    }
}

bool BaseDeDonnees::connexionVivante() const {
    if (!estServeur()) {
        // A file has no link to lose: it is alive while open.
        return estOuverte();
    }
    PGconn* c = ConnexionNative(connexion());
    return c != nullptr && PQstatus(c) == CONNECTION_OK;
}

bool BaseDeDonnees::avantInstruction() const {
    // No savepoint is taken outside an operation, or after the transaction was lost, since its
    // remaining statements are rolled back anyway. None either while the server state's
    // sansReprise is set.
    if (!estServeur() || profondeur_ == 0 || rompue_ || !etatServeur_ || etatServeur_->sansReprise) {
        return false;
    }
    // The previous statement's savepoint is released in the same round trip that opens this one's:
    // one exchange with the server per statement instead of two.
    const char* sql = etatServeur_->pointOuvert ? "RELEASE SAVEPOINT instruction; SAVEPOINT instruction"
                                                : "SAVEPOINT instruction";
    // When the savepoint fails, pointOuvert turns false and the statement runs without one. The
    // next call then opens a plain SAVEPOINT, and a false return tells the caller not to call
    // apresInstruction.
    etatServeur_->pointOuvert = executerDirect(ConnexionNative(connexion()), sql);
    return etatServeur_->pointOuvert;
}

void BaseDeDonnees::apresInstruction(bool reussie) const {
    // Nothing to do after a success: the next avantInstruction releases this savepoint in its
    // combined statement.
    if (!etatServeur_ || !etatServeur_->pointOuvert || reussie) {
        return;
    }
    // Back to where the statement began; the savepoint stays for the next one to release.
    executerDirect(ConnexionNative(connexion()), "ROLLBACK TO SAVEPOINT instruction");
}

void BaseDeDonnees::constaterEchecServeur(const QSqlError& erreur) const {
    // Outside an operation, a failed statement ends nothing.
    if (profondeur_ == 0) {
        return;
    }
    PGconn* c = ConnexionNative(connexion());
    const bool perdue = c == nullptr || PQstatus(c) != CONNECTION_OK;
    const bool attente = !perdue && erreur.nativeErrorCode() == QLatin1String(kCodeAttenteVerrou);
    // Back at its savepoint, the operation goes on; anything else ended its transaction. Another desk
    // holding what it needs ends it too: every statement after would wait as long again.
    if (!perdue && !attente && PQtransactionStatus(c) == PQTRANS_INTRANS) {
        return;
    }
    if (etatServeur_) {
        etatServeur_->pointOuvert = false;
    }
    // On a live connection the broken transaction is rolled back and a new one begun, so the
    // operation's later statements are not each saved on their own.
    if (!perdue) {
        executerDirect(c, "ROLLBACK");
        // What follows runs in a transaction that is never committed, as with the file.
        executerDirect(c, "BEGIN");
    }
    // The user is told once per operation; later failures only roll back and begin again.
    if (rompue_) {
        return;
    }
    rompue_ = true;
    Invites* invites = invitesCourantes();
    // A lock wait gets its own message, naming the desk that held the lock, with an exclamation
    // icon instead of the critical one.
    if (attente && invites != nullptr) {
        invites->informer(kTitreOccupation,
                          texteOccupation(erreur) +
                              QStringLiteral("\n\nRien n'a été enregistré ; vos saisies restent à l'écran."),
                          Icone::Exclamation);
        return;
    }
    // Without Invites the operation still stops, silently.
    if (invites != nullptr) {
        const QString phrase =
            perdue
                ? QStringLiteral(
                      "La connexion au serveur %1 a été perdue : rien de cette opération n'a été "
                      "enregistré.\n\nVérifiez le réseau et que le serveur est démarré ; vos saisies restent "
                      "à l'écran : enregistrez-les de nouveau quand il sera revenu.")
                      .arg(texteServeur(serveur_))
                : QStringLiteral(
                      "L'opération s'est arrêtée : le serveur %1 l'a annulée, et rien de cette opération "
                      "n'a été enregistré. Recommencez-la.")
                      .arg(texteServeur(serveur_));
        invites->informer(QStringLiteral("Enregistrement interrompu"),
                          phrase + QStringLiteral("\n\nErreur du serveur : ") + erreur.nativeErrorCode() +
                              u' ' + erreur.databaseText().trimmed(),
                          Icone::Critique);
    }
}

BaseDeDonnees::Sondage BaseDeDonnees::sonder() const {
    if (!estServeur() || !estOuverte()) {
        // Off a server the answer is Vivante, open or not; a closed server connection is Perdue.
        return estServeur() ? Sondage::Perdue : Sondage::Vivante;
    }
    // Nothing is sent in the middle of an operation or of a read, whose exchange it would break.
    if (profondeur_ > 0 || lecturesEnCours_ > 0) {
        return Sondage::Occupee;
    }
    PGconn* c = ConnexionNative(connexion());
    if (c == nullptr || PQstatus(c) != CONNECTION_OK) {
        return Sondage::Perdue;
    }
    // Idle is the one status that lets the probe be sent. Any other known status means a
    // transaction is open or a command active, and PQTRANS_UNKNOWN means a bad connection.
    switch (PQtransactionStatus(c)) {
        case PQTRANS_IDLE:
            break;
        case PQTRANS_UNKNOWN:
            return Sondage::Perdue;
        default:
            return Sondage::Occupee;
    }
    if (executerDirect(c, "SELECT 1")) {
        return Sondage::Vivante;
    }
    // A failed SELECT 1 on a connection still reported OK counts as alive: only a lost connection
    // gives Perdue.
    return PQstatus(c) == CONNECTION_OK ? Sondage::Vivante : Sondage::Perdue;
}

QString BaseDeDonnees::texteOccupation(const QSqlError& erreur) const {
    // Only a lock timeout gets a text; any other error gives "", so callers keep their own
    // message.
    if (!estServeur() || erreur.nativeErrorCode() != QLatin1String(kCodeAttenteVerrou)) {
        return {};
    }
    // The row a statement waited for is named in the server's context line; a step by the key given
    // to verrouillerEtape. The desk holding either comes first; failing that, the desk whose open
    // transaction is the oldest.
    static const QRegularExpression relation(QStringLiteral("relation \"([^\"]+)\""));
    // captured(1) is empty when the error names no relation, and the query's relation test then
    // matches no lock.
    const QString table = relation.match(erreur.databaseText()).captured(1);
    const int genre = etatServeur_ ? etatServeur_->genreEtape : 0;
    // With no step recorded the key is -1. Lock object ids read as bigint are never negative, so
    // the advisory test then matches nothing.
    const qint64 cle = etatServeur_ ? etatServeur_->cleEtape : -1;
    QSqlQuery q(connexion());
    // rang is 0 for a session holding the advisory lock of this genre and key, or a row-level lock
    // on that relation. ORDER BY rang, xact_start therefore takes such a desk first; failing that,
    // it takes the oldest open transaction of any other session on this base.
    q.prepare(QStringLiteral(
        "SELECT a.application_name, a.xact_start, CASE WHEN EXISTS (SELECT 1 FROM pg_locks l "
        "WHERE l.pid = a.pid AND l.granted AND ((l.locktype = 'advisory' AND l.classid::bigint = ? "
        "AND l.objid::bigint = ?) OR (l.locktype = 'relation' AND lower(l.relation::regclass::text) = "
        "lower(?) AND l.mode IN ('RowShareLock', 'RowExclusiveLock')))) THEN 0 ELSE 1 END AS rang "
        "FROM pg_stat_activity a WHERE a.datname = current_database() AND a.pid <> pg_backend_pid() "
        "AND a.xact_start IS NOT NULL ORDER BY rang, a.xact_start LIMIT 1"));
    q.addBindValue(genre);
    q.addBindValue(cle);
    q.addBindValue(table);
    QString poste;
    QString depuis;
    // When the query fails or finds no session, poste stays empty and the wording without a desk
    // name is used.
    if (q.exec() && q.next()) {
        poste = PosteDeNomApplication(q.value(0).toString());
        // The start of the holder's transaction, shown in local time as hours and minutes.
        depuis = q.value(1).toDateTime().toLocalTime().toString(QStringLiteral("HH:mm"));
    }
    const QString objet =
        objetOperation_.isEmpty() ? QStringLiteral("Cette partie du tournoi") : objetOperation_;
    if (poste.isEmpty()) {
        return QStringLiteral(
                   "%1 est en cours d'enregistrement sur un autre poste ; réessayez dans un instant.")
            .arg(objet);
    }
    return QStringLiteral(
               "%1 est en cours d'enregistrement au poste « %2 » depuis %3 ; réessayez dans un "
               "instant.")
        .arg(objet, poste, depuis);
}

bool BaseDeDonnees::preparer(QSqlQuery& requete, const QString& sql) const {
    bool ok = false;
    // On a file the statement is prepared as written. On a server it is first translated by
    // SqlPourServeur, under a savepoint that a failed prepare rolls back.
    if (!estServeur()) {
        ok = requete.prepare(sql);
    } else {
        const bool point = avantInstruction();
        ok = requete.prepare(SqlPourServeur(sql, ClesDesTables()));
        if (point) {
            apresInstruction(ok);
        }
    }
    // Judged as any failed statement (on a file, a damaged one is noticed here too).
    if (!ok) {
        constaterEchec(requete.lastError());
    }
    return ok;
}

qint64 BaseDeDonnees::cleInseree(const QSqlQuery& requete) const {
    if (!estServeur()) {
        // On a file the key is the last row id, which Qt reads from SQLite.
        return requete.lastInsertId().toLongLong();
    }
    // Reading the key moves the query to its one row (RETURNING); the caller reads nothing else of it.
    auto& q = const_cast<QSqlQuery&>(requete);
    if (q.isSelect() && q.next()) {
        return q.value(0).toLongLong();
    }
    // A table whose rows have no key of their own: the row was written.
    return q.numRowsAffected() > 0 ? 1 : 0;
}

}  // namespace bolidor
