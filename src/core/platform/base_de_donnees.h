#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace bolidor {

// The program's one connection to the database file. Every statement binds its values.
class BaseDeDonnees {
  public:
    // Name of the database file in its folder.
    static QString nomFichier() { return QStringLiteral("bdTournoiBolidor.db"); }

    explicit BaseDeDonnees(QString nomConnexion = QStringLiteral("bolidor"));
    ~BaseDeDonnees();
    BaseDeDonnees(const BaseDeDonnees&) = delete;
    BaseDeDonnees& operator=(const BaseDeDonnees&) = delete;

    enum class Ouverture { Ok, Absent, PasUneBase, Verrouille, LectureSeule, Erreur };
    // Opens an existing file (never creates one): WAL journal, busy timeout, French collation.
    // With creer true, a missing file is created (only for a new, empty database).
    Ouverture ouvrir(const QString& fichier, QString* erreur = nullptr, bool creer = false);
    void fermer();
    bool estOuverte() const;
    const QString& fichier() const { return fichier_; }
    QSqlDatabase connexion() const;

    // A prepared and executed statement; check isActive() or lastError().
    QSqlQuery executer(const QString& sql, const QVariantList& valeurs = {}) const;
    // Executes and reports success; erreur receives the failure.
    bool essayer(const QString& sql, const QVariantList& valeurs = {}, QSqlError* erreur = nullptr) const;
    // An INSERT; returns the new row's key (the last inserted row id), or 0 when it failed.
    qint64 inserer(const QString& sql, const QVariantList& valeurs = {}, QSqlError* erreur = nullptr) const;
    // First column of the first row; invalid QVariant when there is no row.
    QVariant valeur(const QString& sql, const QVariantList& valeurs = {}) const;
    bool existeLigne(const QString& sql, const QVariantList& valeurs = {}) const;
    bool tableExiste(const QString& table) const;
    bool colonneExiste(const QString& table, const QString& colonne) const;

    bool commencer() const;
    bool valider() const;
    bool annuler() const;

  private:
    void installerCollations();

    QString nom_;
    QString fichier_;
};

// All-or-nothing: rolled back unless valider() was called.
class Transaction {
  public:
    explicit Transaction(const BaseDeDonnees& base);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool valider();

  private:
    const BaseDeDonnees& base_;
    bool active_ = false;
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
