#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

namespace bolidor {

// The parts of a Word package (a zip file), held in memory. Reading never trusts the archive: sizes
// are capped and a damaged archive is an error, not a crash.
class PaquetDocx {
  public:
    // False with a French reason when the bytes are not a readable zip archive.
    bool lire(const QByteArray& octets, QString* erreur);
    // The archive's bytes, [Content_Types].xml first; empty with a reason on failure.
    QByteArray ecrire(QString* erreur) const;

    bool contient(const QString& nom) const { return parties_.count(nom) != 0; }
    QByteArray partie(const QString& nom) const;
    void definir(const QString& nom, const QByteArray& octets);
    void retirer(const QString& nom) { parties_.erase(nom); }
    QStringList noms() const;

    // The main document part named by the package relationships ("word/document.xml" as a rule);
    // empty when there is none.
    QString partiePrincipale() const;

    // "word/document.xml" -> "word/_rels/document.xml.rels".
    static QString Relations(const QString& partie);
    // A relationship target read from the part's folder ("media/a.png" from "word/document.xml" ->
    // "word/media/a.png"); empty when it leaves the package.
    static QString Resoudre(const QString& partie, const QString& cible);

  private:
    std::map<QString, QByteArray> parties_;
};

}  // namespace bolidor
