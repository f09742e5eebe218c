#include "core/platform/sauvegarde.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

namespace {

const QString kFormatMoment = QStringLiteral("yyyyMMdd-HHmmss-zzz");
// Marks a copy being written; such a file is never listed.
const QString kPartiel = QStringLiteral(".partiel");

QRegularExpression motifNom(const QString& base) {
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(base) +
                              QStringLiteral("-(\\d{8}-\\d{6}-\\d{3})-T(\\d+)\\.db$"));
}

QString texteSqlite(sqlite3* h, int code) {
    return QStringLiteral("%1 %2").arg(code).arg(
        QString::fromUtf8(h != nullptr ? sqlite3_errmsg(h) : sqlite3_errstr(code)));
}

// Copies every page of one open connection into another, in one step.
int copierPages(sqlite3* destination, sqlite3* source) {
    sqlite3_backup* copie = sqlite3_backup_init(destination, "main", source, "main");
    if (copie == nullptr) {
        return sqlite3_errcode(destination);
    }
    int rc = sqlite3_backup_step(copie, -1);
    const int fin = sqlite3_backup_finish(copie);
    if (rc == SQLITE_DONE) {
        rc = fin;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Connexion {
    sqlite3* h = nullptr;
    ~Connexion() { sqlite3_close_v2(h); }
    int ouvrir(const QString& chemin, int options) {
        const int rc = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &h, options, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(h, 5000);
        }
        return rc;
    }
};

}  // namespace

QString DossierSauvegardes(const QString& fichierBase) {
    return QFileInfo(fichierBase).absoluteDir().filePath(QStringLiteral("sauvegardes"));
}

std::vector<FichierSauvegarde> ListerSauvegardes(const QString& fichierBase) {
    std::vector<FichierSauvegarde> liste;
    const QDir dossier(DossierSauvegardes(fichierBase));
    const QRegularExpression motif = motifNom(QFileInfo(fichierBase).completeBaseName());
    const QStringList noms = dossier.entryList(QDir::Files);
    for (const QString& nom : noms) {
        const QRegularExpressionMatch m = motif.match(nom);
        if (!m.hasMatch()) {
            continue;
        }
        const QDateTime moment = QDateTime::fromString(m.captured(1), kFormatMoment);
        if (moment.isValid()) {
            liste.push_back({dossier.filePath(nom), moment, m.captured(2).toLongLong()});
        }
    }
    std::sort(liste.begin(), liste.end(),
              [](const FichierSauvegarde& a, const FichierSauvegarde& b) { return a.moment > b.moment; });
    return liste;
}

QString DerniereSauvegarde(const QString& fichierBase) {
    const auto liste = ListerSauvegardes(fichierBase);
    return liste.empty() ? QString() : liste.front().chemin;
}

QString EcrireSauvegarde(const QString& fichierBase, long long idTournoi, QString* erreur,
                         const QDateTime& moment) {
    const QString dossier = DossierSauvegardes(fichierBase);
    if (!QDir().mkpath(dossier)) {
        *erreur = QStringLiteral("Le dossier des sauvegardes %1 ne peut pas être créé.")
                      .arg(QDir::toNativeSeparators(dossier));
        return {};
    }
    const QString prefixe = QFileInfo(fichierBase).completeBaseName() + u'-';
    QDateTime quand = moment;
    QString chemin;
    // Two copies in the same millisecond get distinct names.
    do {
        chemin = QDir(dossier).filePath(prefixe + quand.toString(kFormatMoment) + QStringLiteral("-T") +
                                        QString::number(idTournoi) + QStringLiteral(".db"));
        quand = quand.addMSecs(1);
    } while (QFileInfo::exists(chemin));
    const QString partiel = chemin + kPartiel;
    QFile::remove(partiel);

    int rc = SQLITE_OK;
    {
        Connexion source;
        Connexion destination;
        rc = source.ouvrir(fichierBase, SQLITE_OPEN_READONLY);
        if (rc != SQLITE_OK) {
            *erreur = QStringLiteral("La base %1 ne peut pas être lue pour la sauvegarde : %2")
                          .arg(QDir::toNativeSeparators(fichierBase), texteSqlite(source.h, rc));
            return {};
        }
        rc = destination.ouvrir(partiel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (rc == SQLITE_OK) {
            rc = copierPages(destination.h, source.h);
        }
        // The copy is an ordinary file on its own, without a write-ahead log beside it.
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(destination.h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            *erreur = QStringLiteral("La sauvegarde de la base dans %1 a échoué : %2")
                          .arg(QDir::toNativeSeparators(dossier), texteSqlite(destination.h, rc));
        }
    }
    if (rc != SQLITE_OK) {
        QFile::remove(partiel);
        QFile::remove(partiel + QStringLiteral("-journal"));
        return {};
    }
    if (!QFile::rename(partiel, chemin)) {
        QFile::remove(partiel);
        *erreur = QStringLiteral("La sauvegarde %1 n'a pas pu être enregistrée.")
                      .arg(QDir::toNativeSeparators(chemin));
        return {};
    }
    ElaguerSauvegardes(fichierBase);
    return chemin;
}

void ElaguerSauvegardes(const QString& fichierBase, int gardees) {
    const auto liste = ListerSauvegardes(fichierBase);
    QSet<QDate> jours;
    for (size_t i = 0; i < liste.size(); ++i) {
        const QDate jour = liste[i].moment.date();
        const bool premiereDuJour = !jours.contains(jour);
        jours.insert(jour);
        if (static_cast<int>(i) >= gardees && !premiereDuJour) {
            QFile::remove(liste[i].chemin);
        }
    }
    // What an interrupted copy left behind.
    const QDir dossier(DossierSauvegardes(fichierBase));
    const QStringList restes =
        dossier.entryList({QStringLiteral("*") + kPartiel + QStringLiteral("*")}, QDir::Files);
    for (const QString& nom : restes) {
        QFile::remove(dossier.filePath(nom));
    }
}

bool RestaurerDansBase(const BaseDeDonnees& base, const QString& copie, QString* erreur) {
    sqlite3* h = base.poignee();
    if (h == nullptr || sqlite3_get_autocommit(h) == 0) {
        *erreur = QStringLiteral("La base n'est pas disponible : une opération est en cours.");
        return false;
    }
    Connexion source;
    int rc = source.ouvrir(copie, SQLITE_OPEN_READONLY);
    if (rc == SQLITE_OK) {
        // A damaged base was set to read only: the copy is what repairs it.
        sqlite3_exec(h, "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
        rc = copierPages(h, source.h);
    }
    if (rc != SQLITE_OK) {
        *erreur = QStringLiteral("La sauvegarde %1 n'a pas pu être restaurée : %2")
                      .arg(QDir::toNativeSeparators(copie), texteSqlite(source.h, rc));
        return false;
    }
    return true;
}

QString MomentLisible(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
           moment.toString(QStringLiteral("HH:mm:ss"));
}

QString TexteBaseEndommagee(const QString& fichierBase, const QString& detail, bool avecMenu) {
    QString texte = QStringLiteral(
                        "La base de données %1 est endommagée : ce qu'elle contient n'est plus sûr. "
                        "Pour ne pas l'abîmer davantage, le programme n'y écrit plus rien.")
                        .arg(QDir::toNativeSeparators(fichierBase));
    const auto liste = ListerSauvegardes(fichierBase);
    if (liste.empty()) {
        texte += QStringLiteral("\n\nAucune sauvegarde de cette base n'existe dans %1.")
                     .arg(QDir::toNativeSeparators(DossierSauvegardes(fichierBase)));
    } else {
        texte +=
            QStringLiteral("\n\nDernière sauvegarde : %1 (du %2).")
                .arg(QDir::toNativeSeparators(liste.front().chemin), MomentLisible(liste.front().moment));
        if (avecMenu) {
            texte += QStringLiteral(
                " Elle peut être restaurée par « Fichier » puis « Restaurer une sauvegarde… ».");
        }
    }
    if (!detail.isEmpty()) {
        texte += QStringLiteral("\n\nDétail (SQLite) : ") + detail;
    }
    return texte;
}

}  // namespace bolidor
