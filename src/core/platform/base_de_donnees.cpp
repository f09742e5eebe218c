#include "core/platform/base_de_donnees.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlRecord>

#include "core/platform/base_serveur_p.h"
#include "core/platform/dialecte.h"
#include "core/platform/espace_disque.h"
#include "core/platform/fonctions_francaises.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"
#include "core/platform/texte.h"

namespace bolidor {

namespace {

// Primary result code of a failed statement (the extended codes carry it in their low byte).
int codeSqlite(const QSqlError& erreur) {
    bool ok = false;
    const int code = erreur.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xFF) : 0;
}

// The first bytes of every SQLite database. An empty or foreign file is never written into, because
// SQLite would turn it into a new database at the first write.
const QByteArray kEnTeteSqlite("SQLite format 3\0", 16);

enum class GenreEnTete { Sqlite, Endommage, Etranger };

// A header of zeros, or a short file that begins like a database, is a database whose first page was
// lost; anything else is another program's file.
GenreEnTete GenreDEnTete(const QByteArray& debut) {
    // Unread, it is left to SQLite's own checks.
    if (debut.isEmpty() || debut == kEnTeteSqlite) {
        return GenreEnTete::Sqlite;
    }
    const qsizetype utile = debut.indexOf('\0') < 0 ? debut.size() : debut.indexOf('\0');
    if (debut.count('\0') == debut.size() || (utile > 0 && kEnTeteSqlite.startsWith(debut.left(utile)))) {
        return GenreEnTete::Endommage;
    }
    return GenreEnTete::Etranger;
}

QString texteEtranger(const QString& fichier) {
    return QStringLiteral(
               "Le fichier %1 n'est pas une base de données SQLite : ce n'est pas une base "
               "de Tournoi de Bolidor. Il n'a pas été modifié.")
        .arg(QDir::toNativeSeparators(fichier));
}

QString texteVide(const QString& fichier) {
    return QStringLiteral(
               "Le fichier %1 est vide : ce n'est pas une base de Tournoi de Bolidor. "
               "Il n'a pas été modifié.")
        .arg(QDir::toNativeSeparators(fichier));
}

// The first 16 bytes of the open file, read through SQLite's own descriptor: opening the file a second
// time and closing it would drop every lock SQLite holds on it in this process.
QByteArray lireEnTete(sqlite3* h) {
    sqlite3_file* f = nullptr;
    if (h == nullptr || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK ||
        f == nullptr || f->pMethods == nullptr) {
        return {};
    }
    char tampon[16] = {};
    const int rc = f->pMethods->xRead(f, tampon, sizeof tampon, 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) {
        return {};
    }
    return QByteArray(tampon, sizeof tampon);
}

QString descriptionErreur(const QSqlError& erreur) {
    return QStringLiteral("%1 %2").arg(erreur.nativeErrorCode(), erreur.databaseText());
}

// What a user can do about the error that ended an operation.
QString conseil(int code) {
    switch (code) {
        case SQLITE_FULL:
            return ConseilDisquePlein();
        case SQLITE_IOERR:
            return QStringLiteral(
                "Le disque n'a pas pu être lu ou écrit : vérifiez-le (clé USB retirée, "
                "lecteur réseau perdu…), puis recommencez.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral(
                "La base était occupée par un autre programme : recommencez dans un "
                "instant.");
        case SQLITE_NOMEM:
            return QStringLiteral("La mémoire a manqué : fermez d'autres programmes, puis recommencez.");
        case SQLITE_INTERRUPT:
            return QStringLiteral("L'opération a été interrompue : recommencez-la.");
        default:
            return QStringLiteral("Recommencez l'opération.");
    }
}

// The text of an "Enregistrement interrompu" message: what happened, what to do, SQLite's own words.
// plein: the failure came from a full disk, whatever code SQLite gave it.
QString TexteInterruption(const QString& phrase, const QSqlError& erreur, int code, bool plein) {
    const QString numero = erreur.nativeErrorCode().isEmpty() && code != 0 ? QString::number(code & 0xFF)
                                                                           : erreur.nativeErrorCode();
    return phrase + QStringLiteral("\n\n") + (plein ? ConseilDisquePlein() : conseil(code & 0xFF)) +
           QStringLiteral("\n\nErreur SQLite : ") + numero + u' ' + erreur.databaseText();
}

}  // namespace

BaseDeDonnees::BaseDeDonnees(QString nomConnexion) : nom_(std::move(nomConnexion)) {}

BaseDeDonnees::~BaseDeDonnees() {
    fermer();
}

BaseDeDonnees::Ouverture BaseDeDonnees::ouvrir(const QString& fichier, QString* erreur, bool creer) {
    fermer();
    QString texte;
    Ouverture resultat = creer ? Ouverture::Ok : examinerFichier(fichier, &texte);
    if (resultat == Ouverture::Ok &&
        !connecter(fichier, QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"), &texte)) {
        resultat = Ouverture::Erreur;
    }
    if (resultat == Ouverture::Ok && !creer) {
        resultat = examinerEnTete(fichier, &texte);
    }
    // Another program's database is left exactly as it is: nothing below may write into it.
    if (resultat == Ouverture::Ok && !creer && estEtrangere()) {
        texte = QStringLiteral(
                    "Le fichier %1 est une base de données d'un autre programme (la table Parametre en "
                    "est absente) : ce n'est pas une base de Tournoi de Bolidor. Il n'a pas été modifié.")
                    .arg(QDir::toNativeSeparators(fichier));
        resultat = Ouverture::PasUneBase;
    }
    if (resultat == Ouverture::Ok) {
        resultat = passerEnWal(&texte);
    }
    // A damaged file must not be shown as if sound, nor written into (the reindex below writes).
    if (resultat == Ouverture::Ok && !creer && !verifierIntegrite(&texte)) {
        resultat = Ouverture::Endommagee;
    }
    if (resultat != Ouverture::Ok) {
        fermer();
        if (erreur != nullptr) {
            *erreur = texte;
        }
        return resultat;
    }
    // An index ordered by another NOCASE than ours would mislead lookups.
    QSqlQuery(connexion()).exec(QStringLiteral("REINDEX NOCASE"));
    return Ouverture::Ok;
}

BaseDeDonnees::Ouverture BaseDeDonnees::examinerFichier(const QString& fichier, QString* texte) {
    const QFileInfo info(fichier);
    if (!info.exists() || !info.isFile()) {
        *texte = QStringLiteral("Fichier introuvable : %1").arg(fichier);
        return Ouverture::Absent;
    }
    // The journal files are written beside the database: both the file and its folder must be writable.
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable()) {
        *texte = QStringLiteral("Fichier ou dossier en lecture seule : %1").arg(fichier);
        return Ouverture::LectureSeule;
    }
    if (info.size() == 0) {
        // Emptied beside its backups, it is our base that lost its content.
        if (!ListerSauvegardes(fichier).empty()) {
            *texte = QStringLiteral("le fichier est vide");
            return Ouverture::Endommagee;
        }
        *texte = texteVide(fichier);
        return Ouverture::PasUneBase;
    }
    return Ouverture::Ok;
}

BaseDeDonnees::Ouverture BaseDeDonnees::examinerEnTete(const QString& fichier, QString* texte) const {
    switch (GenreDEnTete(lireEnTete(poignee()))) {
        case GenreEnTete::Sqlite:
            return Ouverture::Ok;
        case GenreEnTete::Endommage:
            *texte = QStringLiteral("l'en-tête du fichier est effacé");
            return Ouverture::Endommagee;
        case GenreEnTete::Etranger:
            break;
    }
    *texte = texteEtranger(fichier);
    return Ouverture::PasUneBase;
}

bool BaseDeDonnees::connecter(const QString& fichier, const QString& options, QString* erreur) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom_);
        db.setDatabaseName(fichier);
        db.setConnectOptions(options);
        if (!db.open()) {
            *erreur = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nom_);
            return false;
        }
    }
    fichier_ = fichier;
    endommagee_ = false;
    rompue_ = false;
    disparue_ = false;
    secours_.clear();
    identite_ = IdentiteDe(fichier);
    installerCollations();
    return true;
}

bool BaseDeDonnees::estEtrangere() const {
    QSqlQuery table(connexion());
    return table.exec(QStringLiteral(
               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Parametre' COLLATE NOCASE")) &&
           !table.next();
}

// Reading the schema here also tells a foreign file and a file locked by another program apart.
BaseDeDonnees::Ouverture BaseDeDonnees::passerEnWal(QString* texte) const {
    QSqlQuery q(connexion());
    if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        return Ouverture::Ok;
    }
    const QString code = q.lastError().nativeErrorCode();
    *texte = q.lastError().databaseText();
    if (code == QLatin1String("5") || code == QLatin1String("6")) {
        return Ouverture::Verrouille;
    }
    if (code == QLatin1String("8")) {
        return Ouverture::LectureSeule;
    }
    // The header is SQLite's (examinerEnTete): a file SQLite cannot read past it is damaged.
    if (code == QLatin1String("26") || code == QLatin1String("11")) {
        return Ouverture::Endommagee;
    }
    return Ouverture::Erreur;
}

bool BaseDeDonnees::ouvrirLecture(const QString& fichier, QString* erreur) {
    fermer();
    QString texte;
    const QFileInfo info(fichier);
    if (!info.isFile()) {
        texte = QStringLiteral("Fichier introuvable : %1").arg(fichier);
    } else if (info.size() == 0) {
        texte = texteVide(fichier);
    } else if (connecter(fichier, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000"),
                         &texte)) {
        if (GenreDEnTete(lireEnTete(poignee())) == GenreEnTete::Sqlite) {
            return true;
        }
        texte = texteEtranger(fichier);
        fermer();
    }
    if (erreur != nullptr) {
        *erreur = texte;
    }
    return false;
}

bool BaseDeDonnees::verifierIntegrite(QString* detail) const {
    // The server keeps its own files sound; what it cannot read fails the statements that read it.
    if (estServeur()) {
        return true;
    }
    QSqlQuery q(connexion());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        if (detail != nullptr) {
            *detail = descriptionErreur(q.lastError());
        }
        return false;
    }
    QStringList problemes;
    while (q.next()) {
        const QString ligne = q.value(0).toString();
        if (ligne != QLatin1String("ok")) {
            problemes << ligne;
        }
    }
    if (q.lastError().type() != QSqlError::NoError) {
        problemes << descriptionErreur(q.lastError());
    }
    if (detail != nullptr) {
        *detail = problemes.mid(0, 3).join(u'\n');
    }
    return problemes.isEmpty();
}

sqlite3* BaseDeDonnees::poignee() const {
    if (!estOuverte()) {
        return nullptr;
    }
    const QVariant handle = connexion().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.data());
}

void BaseDeDonnees::installerCollations() {
    sqlite3* h = poignee();
    if (h == nullptr) {
        return;
    }
    InstallerFonctionsFrancaises(h);
}

void BaseDeDonnees::fermer() {
    // Kept statements are let go while their connection still exists.
    oublierGardees();
    if (!QSqlDatabase::contains(nom_)) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(nom_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nom_);
    fichier_.clear();
    moteur_ = Moteur::Fichier;
    serveur_ = {};
    etatServeur_.reset();
    endommagee_ = false;
    rompue_ = false;
    disparue_ = false;
    identite_ = {};
}

bool BaseDeDonnees::estOuverte() const {
    return QSqlDatabase::contains(nom_) && QSqlDatabase::database(nom_, false).isOpen();
}

QSqlDatabase BaseDeDonnees::connexion() const {
    return QSqlDatabase::database(nom_, false);
}

QVariant ValeurLiee(const QVariant& valeur) {
    // Qt binds a null QString as NULL; every look-up compares texts with '', so an empty text is
    // written as ''. A QVariant without a value stays NULL.
    if (valeur.typeId() == QMetaType::QString && valeur.toString().isNull()) {
        return QVariant(QStringLiteral(""));
    }
    return valeur;
}

namespace {

bool preparerEtPasser(QSqlQuery& q, const QString& sql, const QVariantList& valeurs, bool serveur) {
    // Forward only, the server's driver fetches rows one by one and loses them as soon as another
    // statement runs on the connection, as it does while a caller walks through a result.
    q.setForwardOnly(!serveur);
    // The server prepares only the statements that read or write rows, not those that define
    // tables; a statement without values needs no preparing (and saves two round trips).
    if (serveur && valeurs.isEmpty()) {
        return q.exec(sql);
    }
    if (!q.prepare(sql)) {
        return false;
    }
    for (const QVariant& v : valeurs) {
        q.addBindValue(ValeurLiee(v));
    }
    return q.exec();
}

}  // namespace

QSqlQuery BaseDeDonnees::executer(const QString& sql, const QVariantList& valeurs) const {
    const QString texte = estServeur() ? SqlPourServeur(sql, ClesDesTables()) : sql;
    QSqlQuery q(connexion());
    const bool point = avantInstruction();
    bool ok = preparerEtPasser(q, texte, valeurs, estServeur());
    if (point) {
        apresInstruction(ok);
    }
    // Outside an operation, a server that came back after a cut is reached again once.
    if (!ok && estServeur() && profondeur_ == 0 && !connexionVivante() && reconnecter()) {
        q = QSqlQuery(connexion());
        ok = preparerEtPasser(q, texte, valeurs, estServeur());
    }
    if (!ok) {
        constaterEchec(q.lastError());
    }
    return q;
}

bool BaseDeDonnees::executerPreparee(QSqlQuery& requete, const QVariantList& valeurs) const {
    for (int i = 0; i < valeurs.size(); ++i) {
        requete.bindValue(i, ValeurLiee(valeurs.at(i)));
    }
    const bool point = avantInstruction();
    const bool ok = requete.exec();
    if (point) {
        apresInstruction(ok);
    }
    if (!ok) {
        constaterEchec(requete.lastError());
    }
    return ok;
}

int BaseDeDonnees::codeErreur(const QSqlError& erreur) const {
    // The server's codes (SQLSTATE) are not SQLite's: none of SQLite's advice applies.
    if (estServeur()) {
        return 0;
    }
    if (sqlite3* h = poignee()) {
        const int etendu = sqlite3_extended_errcode(h);
        const int primaire = etendu & 0xFF;
        if (primaire != SQLITE_OK && primaire != SQLITE_ROW && primaire != SQLITE_DONE) {
            return etendu;
        }
    }
    return codeSqlite(erreur);
}

void BaseDeDonnees::constaterEchec(const QSqlError& erreur) const {
    if (estServeur()) {
        constaterEchecServeur(erreur);
        return;
    }
    const int code = codeErreur(erreur) & 0xFF;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        declarerEndommagee(descriptionErreur(erreur));
    }
    sqlite3* h = poignee();
    if (profondeur_ == 0 || h == nullptr || sqlite3_get_autocommit(h) == 0) {
        return;
    }
    // SQLite ended the operation's transaction. What follows runs in a transaction that is never
    // committed, so that no statement of the lost operation is saved on its own.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    if (rompue_) {
        return;
    }
    rompue_ = true;
    if (!endommagee_) {
        signalerInterruption(
            QStringLiteral("L'opération s'est arrêtée : la base de données l'a annulée après "
                           "une erreur d'écriture, et rien de cette opération n'a été "
                           "enregistré."),
            erreur, code);
    }
}

void BaseDeDonnees::signalerInterruption(const QString& phrase, const QSqlError& erreur, int code) const {
    if (Invites* invites = invitesCourantes()) {
        const QString texte = estServeur()
                                  ? phrase +
                                        QStringLiteral(
                                            "\n\nVérifiez que le serveur %1 répond, puis recommencez.\n\n"
                                            "Erreur du serveur : ")
                                            .arg(emplacement()) +
                                        erreur.nativeErrorCode() + u' ' + erreur.databaseText().trimmed()
                                  : TexteInterruption(phrase, erreur, code, disquePlein(code));
        invites->informer(QStringLiteral("Enregistrement interrompu"), texte, Icone::Critique);
    }
}

void BaseDeDonnees::annulerTransactionOuverte() const {
    if (estServeur()) {
        PGconn* c = ConnexionNative(connexion());
        if (c != nullptr && PQtransactionStatus(c) != PQTRANS_IDLE) {
            annuler();
        }
        return;
    }
    sqlite3* h = poignee();
    if (h != nullptr && sqlite3_get_autocommit(h) == 0) {
        annuler();
    }
}

void BaseDeDonnees::declarerEndommagee(const QString& detail) const {
    if (endommagee_) {
        return;
    }
    endommagee_ = true;
    if (sqlite3* h = poignee()) {
        sqlite3_exec(h, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    }
    if (Invites* invites = invitesCourantes()) {
        invites->informer(QStringLiteral("Base de données endommagée"), TexteBaseEndommagee(fichier_, detail),
                          Icone::Critique);
    }
}

// Within an operation, a statement with values goes through the kept ones; outside one on a
// server, the ordinary way, which finds a server that came back after a cut.
bool BaseDeDonnees::parGardees(const QVariantList& valeurs) const {
    return profondeur_ > 0 && !valeurs.isEmpty() && (!estServeur() || etatServeur_);
}

void BaseDeDonnees::oublierGardees() const {
    gardees_.clear();
}

BaseDeDonnees::Gardee* BaseDeDonnees::passerGardee(const QString& sql, const QVariantList& valeurs,
                                                   QSqlError* erreur) const {
    // Enough for every statement of a tournament day; a base that asks more starts afresh, once no
    // kept statement's rows are being read.
    constexpr std::size_t kGardees = 300;
    auto trouvee = gardees_.find(sql);
    if (trouvee == gardees_.end()) {
        auto nouvelle = std::make_unique<QSqlQuery>(connexion());
        // Forward only, the server's driver would lose the rows as soon as another statement ran.
        nouvelle->setForwardOnly(!estServeur());
        if (!preparer(*nouvelle, sql)) {
            if (erreur != nullptr) {
                *erreur = nouvelle->lastError();
            }
            return nullptr;
        }
        if (gardees_.size() >= kGardees && lecturesEnCours_ == 0) {
            gardees_.clear();
        }
        trouvee = gardees_.emplace(sql, Gardee{std::move(nouvelle)}).first;
    }
    QSqlQuery& q = *trouvee->second.requete;
    if (executerPreparee(q, valeurs)) {
        return &trouvee->second;
    }
    if (erreur != nullptr) {
        *erreur = q.lastError();
    }
    gardees_.erase(trouvee);
    return nullptr;
}

bool BaseDeDonnees::lireGardee(const QString& sql, const QVariantList& valeurs,
                               const std::function<void(QSqlQuery&)>& lire) const {
    const auto trouvee = gardees_.find(sql);
    // Outside an operation a server is read the ordinary way (see parGardees), and a statement whose
    // rows are being read runs again on its own.
    if ((estServeur() && !parGardees(valeurs)) || (trouvee != gardees_.end() && trouvee->second.enLecture)) {
        QSqlQuery q = executer(sql, valeurs);
        if (!q.isActive()) {
            return false;
        }
        lire(q);
        return true;
    }
    Gardee* gardee = passerGardee(sql, valeurs, nullptr);
    if (gardee == nullptr) {
        return false;
    }
    gardee->enLecture = true;
    ++lecturesEnCours_;
    lire(*gardee->requete);
    --lecturesEnCours_;
    gardee->enLecture = false;
    // The file's statement lets go of what it holds (SQLite keeps a read open until then).
    gardee->requete->finish();
    return true;
}

bool BaseDeDonnees::essayer(const QString& sql, const QVariantList& valeurs, QSqlError* erreur) const {
    if (parGardees(valeurs)) {
        Gardee* gardee = passerGardee(sql, valeurs, erreur);
        if (gardee != nullptr) {
            gardee->requete->finish();
        }
        return gardee != nullptr;
    }
    QSqlQuery q = executer(sql, valeurs);
    if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError) {
        if (erreur != nullptr) {
            *erreur = q.lastError();
        }
        return false;
    }
    return true;
}

qint64 BaseDeDonnees::inserer(const QString& sql, const QVariantList& valeurs, QSqlError* erreur) const {
    if (parGardees(valeurs)) {
        Gardee* gardee = passerGardee(sql, valeurs, erreur);
        if (gardee == nullptr) {
            return 0;
        }
        const qint64 cle = cleInseree(*gardee->requete);
        gardee->requete->finish();
        return cle;
    }
    QSqlQuery q = executer(sql, valeurs);
    if (q.lastError().type() != QSqlError::NoError) {
        if (erreur != nullptr) {
            *erreur = q.lastError();
        }
        return 0;
    }
    return cleInseree(q);
}

QVariant BaseDeDonnees::valeur(const QString& sql, const QVariantList& valeurs) const {
    QSqlQuery q = executer(sql, valeurs);
    if (q.isActive() && q.next()) {
        return q.value(0);
    }
    return {};
}

bool BaseDeDonnees::existeLigne(const QString& sql, const QVariantList& valeurs) const {
    QSqlQuery q = executer(sql, valeurs);
    return q.isActive() && q.next();
}

bool BaseDeDonnees::tableExiste(const QString& table) const {
    if (estServeur()) {
        return existeLigne(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = "
                                          "current_schema() AND lower(table_name) = lower(?)"),
                           {table});
    }
    return existeLigne(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
}

bool BaseDeDonnees::colonneExiste(const QString& table, const QString& colonne) const {
    if (estServeur()) {
        return existeLigne(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = "
                                          "current_schema() AND lower(table_name) = lower(?) AND "
                                          "lower(column_name) = lower(?)"),
                           {table, colonne});
    }
    return connexion().record(table).indexOf(colonne) >= 0;
}

bool BaseDeDonnees::commencer() const {
    return connexion().transaction();
}

bool BaseDeDonnees::valider() const {
    return connexion().commit();
}

bool BaseDeDonnees::annuler() const {
    return connexion().rollback();
}

QString TexteValeur(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return {};
    }
    return v.toString().trimmed();
}

double NombreValeur(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return 0.0;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return v.toDouble();
        default:
            return ValeurNumerique(QStringLiteral("0") + v.toString());
    }
}

QString LireTexte(const QSqlQuery& q, const QString& colonne) {
    const int i = q.record().indexOf(colonne);
    return i < 0 ? QString() : TexteValeur(q.value(i));
}

double LireNombre(const QSqlQuery& q, const QString& colonne) {
    const int i = q.record().indexOf(colonne);
    return i < 0 ? 0.0 : NombreValeur(q.value(i));
}

long long LireEntier(const QSqlQuery& q, const QString& colonne) {
    return static_cast<long long>(LireNombre(q, colonne));
}

QString SqlAvecValeurs(const QString& sql, const QVariantList& valeurs) {
    QString sortie;
    qsizetype n = 0;
    bool dansTexte = false;
    for (const QChar c : sql) {
        if (c == u'\'') {
            dansTexte = !dansTexte;
        }
        if (c == u'?' && !dansTexte && n < valeurs.size()) {
            const QVariant& v = valeurs[n++];
            if (v.isNull()) {
                sortie += QStringLiteral("Null");
            } else if (v.typeId() == QMetaType::QString) {
                QString t = v.toString();
                t.replace(u'\'', QLatin1String("''"));
                sortie += u'\'' + t + u'\'';
            } else if (v.typeId() == QMetaType::Double) {
                sortie += TexteDecimalPoint(v.toDouble());
            } else {
                sortie += v.toString();
            }
            continue;
        }
        sortie += c;
    }
    return sortie;
}

}  // namespace bolidor
