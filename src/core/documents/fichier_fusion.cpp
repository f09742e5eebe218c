/*
 * Builds and reads tab-separated merge data files. FichierFusion writes its header line at
 * construction and appends each record as it comes, so contenu_ is always a complete file; each
 * value becomes Windows-1252 bytes after its TABs and line ends are blanked. ecrire and
 * enregistrer only put those bytes on disk. Analyser and Lire go the other way, into a
 * DonneesFusion whose names are matched through NomNormalise.
 */
#include "core/documents/fichier_fusion.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "core/platform/cp1252.h"
#include "core/platform/invites.h"
#include "core/platform/texte.h"

namespace bolidor {

namespace {

// A TAB or a line end inside a value would shift every following value of the file.
QString ValeurPropre(QString texte) {
    for (QChar& c : texte) {
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            c = u' ';
        }
    }
    return texte;
}

// Only U+0020 blanks are trimmed, unlike QString::trimmed; a non-breaking space at either end is
// kept.
QString SansBlancs(const QString& texte) {
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte.at(debut) == u' ') {
        ++debut;
    }
    while (fin > debut && texte.at(fin - 1) == u' ') {
        --fin;
    }
    return texte.mid(debut, fin - debut);
}

}  // namespace

ValeurFusion ValeurFusion::Nombre(long long nombre) {
    // As the old runtime printed numbers: the sign takes the place of the leading blank.
    const QString chiffres = QString::number(nombre);
    // -5 gives "-5 " and 12 gives " 12 ": every number ends in a blank.
    return {nombre < 0 ? QString(chiffres + u' ') : QString(u' ' + chiffres + u' '), Tel{}};
}

ValeurFusion ValeurFusion::Chemin(const QString& chemin) {
    // The private Tel constructor skips Imprimable, so an acute accent in a path is kept as typed.
    return {chemin, Tel{}};
}

QString ValeurFusion::Imprimable(QString texte) {
    return ApostrophesTypographiques(std::move(texte));
}

QString DonneesFusion::NomNormalise(const QString& nom) {
    // "Nom_Pilote " and "nom pilote" both become "nom pilote".
    QString n = nom.trimmed().toCaseFolded();
    n.replace(u'_', u' ');
    return n;
}

int DonneesFusion::indexChamp(const QString& nom) const {
    const QString cherche = NomNormalise(nom);
    // When two field names normalise alike, the first one wins.
    for (qsizetype i = 0; i < champs.size(); ++i) {
        if (NomNormalise(champs.at(i)) == cherche) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

FichierFusion::FichierFusion(QStringList champs) : champs_(std::move(champs)) {
    // The header line is written at once, so contenu_ is a valid file even with no record; nombre_
    // counts records only.
    ajouterLigne(champs_);
}

void FichierFusion::ajouter(std::initializer_list<ValeurFusion> valeurs) {
    ajouter(std::vector<ValeurFusion>(valeurs));
}

void FichierFusion::ajouter(const std::vector<ValeurFusion>& valeurs) {
    Q_ASSERT(static_cast<qsizetype>(valeurs.size()) == champs_.size());
    QStringList ligne;
    // Where the assertion is compiled out, a short list is completed with empty values and extra
    // values are dropped, so every line keeps champs_.size() values.
    for (qsizetype i = 0; i < champs_.size(); ++i) {
        ligne.append(i < static_cast<qsizetype>(valeurs.size()) ? valeurs[size_t(i)].texte() : QString());
    }
    ajouterLigne(ligne);
    ++nombre_;
}

void FichierFusion::ajouterLigne(const QStringList& valeurs) {
    for (qsizetype i = 0; i < valeurs.size(); ++i) {
        if (i > 0) {
            contenu_.append('\t');
        }
        contenu_.append(versCp1252(ValeurPropre(valeurs.at(i))));
    }
    contenu_.append("\r\n");
}

bool FichierFusion::ecrire(const QString& chemin, QString* erreur) const {
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // an existing file as it was; a short write also counts as a failure.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu_) != contenu_.size() ||
        !fichier.commit()) {
        if (erreur != nullptr) {
            *erreur = fichier.errorString();
        }
        return false;
    }
    return true;
}

bool FichierFusion::enregistrer(const QString& dossier, const QString& base, Invites& invites) const {
    const QString chemin = QDir(dossier).filePath(base + QStringLiteral(".txt"));
    QString erreur;
    // An empty folder is refused before any writing, and the message then shows an empty reason.
    if (dossier.isEmpty() || !ecrire(chemin, &erreur)) {
        invites.informer(
            QStringLiteral("Attention"),
            QStringLiteral("Le fichier de données de la fusion ne peut pas être écrit :\n%1\n(%2)")
                .arg(QDir::toNativeSeparators(chemin), erreur),
            Icone::Exclamation);
        return false;
    }
    return true;
}

DonneesFusion FichierFusion::Analyser(const QByteArray& octets) {
    DonneesFusion donnees;
    const QString texte = decoderTexte(octets);
    bool entete = true;
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte.at(fin) != u'\r' && texte.at(fin) != u'\n') {
            ++fin;
        }
        const QString ligne = texte.mid(debut, fin - debut);
        // CR LF is one line end.
        debut =
            fin + ((fin + 1 < texte.size() && texte.at(fin) == u'\r' && texte.at(fin + 1) == u'\n') ? 2 : 1);
        // Lines of blanks only are skipped, before the header as well, so the first non-blank line
        // gives the field names.
        if (SansBlancs(ligne).isEmpty()) {
            continue;
        }
        QStringList valeurs = ligne.split(u'\t');
        for (QString& v : valeurs) {
            v = SansBlancs(v);
        }
        if (entete) {
            donnees.champs = valeurs;
            entete = false;
            continue;
        }
        // The check comes before storing, so the flag is set only when a line beyond the 50000th
        // record exists; a file of exactly 50000 records is not flagged.
        if (donnees.enregistrements.size() >= size_t(kEnregistrementsMax)) {
            donnees.tropDEnregistrements = true;
            break;
        }
        if (valeurs.size() != donnees.champs.size()) {
            ++donnees.lignesIrregulieres;
            // resize pads the line with empty strings or drops its extra values.
            valeurs.resize(donnees.champs.size());
        }
        donnees.enregistrements.push_back(std::move(valeurs));
    }
    return donnees;
}

bool FichierFusion::Lire(const QString& chemin, DonneesFusion* donnees, QString* erreur) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        if (erreur != nullptr) {
            *erreur = fichier.errorString();
        }
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded; the message rounds
    // down to whole megabytes, for example 70 Mo against 64 Mo.
    if (fichier.size() > kTailleDonneesMax) {
        if (erreur != nullptr) {
            *erreur = QStringLiteral("le fichier pèse %1 Mo, une fusion en lit au plus %2 Mo")
                          .arg(fichier.size() / (1024 * 1024))
                          .arg(kTailleDonneesMax / (1024 * 1024));
        }
        return false;
    }
    *donnees = Analyser(fichier.readAll());
    return true;
}

}  // namespace bolidor
