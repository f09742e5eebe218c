#include "core/platform/base_de_donnees.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlRecord>

#include "core/platform/texte.h"
#include "core/platform/tri.h"

namespace bolidor {

namespace {

int comparerFrancais(void*, int n1, const void* a, int n2, const void* b) {
    return ComparerTexteFrancais(QString::fromUtf8(static_cast<const char*>(a), n1),
                                 QString::fromUtf8(static_cast<const char*>(b), n2));
}

// LIKE with % and _ that ignores case beyond ASCII, as the old engine did.
bool correspond(const QString& motif, qsizetype i, const QString& texte, qsizetype j, QChar echappement) {
    while (i < motif.size()) {
        QChar m = motif[i];
        if (m == echappement && i + 1 < motif.size()) {
            if (j >= texte.size() || motif[i + 1] != texte[j]) {
                return false;
            }
            i += 2;
            ++j;
            continue;
        }
        if (m == u'%') {
            while (i < motif.size() && motif[i] == u'%') {
                ++i;
            }
            if (i == motif.size()) {
                return true;
            }
            for (qsizetype k = j; k <= texte.size(); ++k) {
                if (correspond(motif, i, texte, k, echappement)) {
                    return true;
                }
            }
            return false;
        }
        if (j >= texte.size()) {
            return false;
        }
        if (m != u'_' && m != texte[j]) {
            return false;
        }
        ++i;
        ++j;
    }
    return j == texte.size();
}

void fonctionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* motif = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* texte = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (motif == nullptr || texte == nullptr) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar echappement(0xFFFF);
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        const QString es = QString::fromUtf8(e != nullptr ? e : "");
        if (es.size() == 1) {
            echappement = es[0];
        }
    }
    const QString m = QString::fromUtf8(motif).toCaseFolded();
    const QString t = QString::fromUtf8(texte).toCaseFolded();
    sqlite3_result_int(ctx, correspond(m, 0, t, 0, echappement) ? 1 : 0);
}

}  // namespace

BaseDeDonnees::BaseDeDonnees(QString nomConnexion) : nom_(std::move(nomConnexion)) {}

BaseDeDonnees::~BaseDeDonnees() {
    fermer();
}

BaseDeDonnees::Ouverture BaseDeDonnees::ouvrir(const QString& fichier, QString* erreur, bool creer) {
    fermer();
    auto poser = [erreur](const QString& texte) {
        if (erreur != nullptr) {
            *erreur = texte;
        }
    };
    const QFileInfo info(fichier);
    if (!creer && (!info.exists() || !info.isFile())) {
        poser(QStringLiteral("Fichier introuvable : %1").arg(fichier));
        return Ouverture::Absent;
    }
    // The journal files are written beside the database: both the file and its folder must be writable.
    if (!creer && (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())) {
        poser(QStringLiteral("Fichier ou dossier en lecture seule : %1").arg(fichier));
        return Ouverture::LectureSeule;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom_);
        db.setDatabaseName(fichier);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        if (!db.open()) {
            poser(db.lastError().text());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nom_);
            return Ouverture::Erreur;
        }
    }
    fichier_ = fichier;
    installerCollations();
    // Reading the schema tells a foreign file and a file locked by another program apart.
    QSqlQuery q(connexion());
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        const QString code = q.lastError().nativeErrorCode();
        const QString texte = q.lastError().databaseText();
        q = QSqlQuery();
        fermer();
        poser(texte);
        if (code == QLatin1String("5") || code == QLatin1String("6")) {
            return Ouverture::Verrouille;
        }
        if (code == QLatin1String("8")) {
            return Ouverture::LectureSeule;
        }
        if (code == QLatin1String("26") || code == QLatin1String("11")) {
            return Ouverture::PasUneBase;
        }
        return Ouverture::Erreur;
    }
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // An index ordered by another NOCASE than ours would mislead lookups.
    q.exec(QStringLiteral("REINDEX NOCASE"));
    return Ouverture::Ok;
}

void BaseDeDonnees::installerCollations() {
    QSqlDatabase db = connexion();
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return;
    }
    sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
    if (h == nullptr) {
        return;
    }
    sqlite3_create_collation_v2(h, "NOCASE", SQLITE_UTF8, nullptr, &comparerFrancais, nullptr);
    sqlite3_create_function_v2(h, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &fonctionLike,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &fonctionLike,
                               nullptr, nullptr, nullptr);
}

void BaseDeDonnees::fermer() {
    if (!QSqlDatabase::contains(nom_)) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(nom_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nom_);
    fichier_.clear();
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

QSqlQuery BaseDeDonnees::executer(const QString& sql, const QVariantList& valeurs) const {
    QSqlQuery q(connexion());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        return q;
    }
    for (const QVariant& v : valeurs) {
        q.addBindValue(ValeurLiee(v));
    }
    q.exec();
    return q;
}

bool BaseDeDonnees::essayer(const QString& sql, const QVariantList& valeurs, QSqlError* erreur) const {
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
    QSqlQuery q = executer(sql, valeurs);
    if (q.lastError().type() != QSqlError::NoError) {
        if (erreur != nullptr) {
            *erreur = q.lastError();
        }
        return 0;
    }
    return q.lastInsertId().toLongLong();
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
    return existeLigne(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
}

bool BaseDeDonnees::colonneExiste(const QString& table, const QString& colonne) const {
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

Transaction::Transaction(const BaseDeDonnees& base) : base_(base) {
    active_ = base_.commencer();
}

Transaction::~Transaction() {
    if (active_) {
        base_.annuler();
    }
}

bool Transaction::valider() {
    if (!active_) {
        return false;
    }
    active_ = false;
    return base_.valider();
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
