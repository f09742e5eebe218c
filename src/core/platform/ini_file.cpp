/*
 * Reads and writes a settings file line by line. lignes loads and decodes the whole file, turns
 * every line end into one newline and drops the final empty item. lire returns the first matching
 * key inside a matching section. ecrire edits the line list in memory and writes all of it back
 * through QSaveFile. Nothing is cached, so every call reads the file again.
 */
#include "core/platform/ini_file.h"

#include <QFile>
#include <QSaveFile>

#include "core/platform/cp1252.h"

namespace bolidor {

namespace {

bool estSection(const QString& ligne, QString* nom) {
    const QString t = ligne.trimmed();
    if (t.startsWith(u'[')) {
        // A section needs a closing bracket after the opening one: "[]" gives an empty name, and
        // "[abc" is not a section.
        const qsizetype fin = t.indexOf(u']');
        if (fin > 0) {
            *nom = t.mid(1, fin - 1).trimmed();
            return true;
        }
    }
    return false;
}

bool estCle(const QString& ligne, const QString& cle, QString* valeur) {
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0) {
        return false;
    }
    // Only the first "=" splits the line, so a value may itself contain "=".
    if (ligne.left(egal).trimmed().compare(cle.trimmed(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    *valeur = ligne.mid(egal + 1).trimmed();
    return true;
}

}  // namespace

IniFile::IniFile(QString chemin) : chemin_(std::move(chemin)) {}

QStringList IniFile::lignes(bool* utf8) const {
    QFile f(chemin_);
    // A missing or unreadable file gives no lines, so lire returns "" and ecrire starts a new
    // file.
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray octets = f.readAll();
    if (utf8 != nullptr) {
        *utf8 = estUtf8Valide(octets);
    }
    QString texte = decoderTexte(octets);
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texte.replace(u'\r', u'\n');
    QStringList l = texte.split(u'\n');
    // split leaves an empty last item when the file ends with a newline. Dropping it keeps ecrire
    // from adding a blank line on each write.
    if (!l.isEmpty() && l.last().isEmpty()) {
        l.removeLast();
    }
    return l;
}

QString IniFile::lire(const QString& section, const QString& cle) const {
    bool dansSection = false;
    const QStringList toutes = lignes();
    for (const QString& ligne : toutes) {
        QString nom;
        if (estSection(ligne, &nom)) {
            // A section name that appears again is entered again, and the first matching key in
            // file order wins.
            dansSection = nom.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString valeur;
        if (dansSection && estCle(ligne, cle, &valeur)) {
            // Quotes around a whole value are dropped, as the platform's reader did.
            if (valeur.size() >= 2 && ((valeur.startsWith(u'"') && valeur.endsWith(u'"')) ||
                                       (valeur.startsWith(u'\'') && valeur.endsWith(u'\'')))) {
                valeur = valeur.mid(1, valeur.size() - 2);
            }
            // The value is cut at kLongueurMax characters (254) after its quotes are removed.
            return valeur.left(kLongueurMax);
        }
    }
    return {};
}

bool IniFile::ecrire(const QString& section, const QString& cle, const QString& valeur) const {
    bool utf8 = true;
    QStringList toutes = lignes(&utf8);
    const QString nouvelle = cle + u'=' + valeur;
    bool dansSection = false;
    qsizetype finSection = -1;  // index after the last line of the wanted section
    bool ecrit = false;
    for (qsizetype i = 0; i < toutes.size(); ++i) {
        QString nom;
        if (estSection(toutes[i], &nom)) {
            // Meeting another section after the wanted one ends the scan, so ecrire only edits the
            // first section of that name.
            if (dansSection) {
                break;
            }
            dansSection = nom.compare(section, Qt::CaseInsensitive) == 0;
            if (dansSection) {
                finSection = i + 1;
            }
            continue;
        }
        if (!dansSection) {
            continue;
        }
        QString ancienne;
        if (estCle(toutes[i], cle, &ancienne)) {
            toutes[i] = nouvelle;
            ecrit = true;
            break;
        }
        // finSection moves past non-blank lines only, so a new key goes after the section's last
        // entry and before its trailing blank lines. For example, a header at 0, a key at 1 and a
        // blank at 2 give an insertion at 2.
        if (!toutes[i].trimmed().isEmpty()) {
            finSection = i + 1;
        }
    }
    if (!ecrit) {
        if (finSection >= 0) {
            toutes.insert(finSection, nouvelle);
        } else {
            // A blank line separates a new section from non-blank content above it.
            if (!toutes.isEmpty() && !toutes.last().trimmed().isEmpty()) {
                toutes.append(QString());
            }
            toutes.append(u'[' + section + u']');
            toutes.append(nouvelle);
        }
    }
    QSaveFile f(chemin_);
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A file written by an older program in Windows-1252 stays in that code page.
    const QString texte = toutes.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    f.write(utf8 ? texte.toUtf8() : versCp1252(texte));
    // QSaveFile replaces the file only when commit succeeds, so a failed open or commit leaves the
    // old file unchanged and returns false.
    return f.commit();
}

}  // namespace bolidor
