/*
 * Drives one mail merge, from the program's settings to a saved Word document. ExecuterFusion
 * checks the version code, the two folders, the template, the data file and its limits in that
 * order, and stops at the first failure with one message through Invites. It then hands the
 * template bytes and the read data to FusionnerDocx and saves what comes back. Only after a
 * successful save are the fields the data file lacks reported, and the document is opened when
 * fermer is false. The set of fields already reported lasts for the whole run and is shared by
 * every merge.
 */
#include "core/documents/fusion.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>

#include "core/documents/fichier_fusion.h"
#include "core/documents/inclusion.h"
#include "core/documents/moteur_fusion.h"
#include "core/platform/invites.h"
#include "core/shell/chemins.h"

namespace bolidor {

namespace {

// Title of every message shown here, failures and the missing-field notice alike.
const QString kTitre = QStringLiteral("Attention");

// Which missing fields the user was already told about, by template: a two-stage print merges the
// same template once per table and one message is enough.
QSet<QString>& ChampsDejaSignales() {
    // A function-local static, built on first use and kept until the program ends; no key is ever
    // removed, so a message shown once for a key is never shown again in that run.
    static QSet<QString> signales;
    return signales;
}

// An empty list of fields shows nothing.
void SignalerChampsInconnus(Invites& invites, const QString& maquette, const QString& donnees,
                            const QStringList& champs) {
    if (champs.isEmpty()) {
        return;
    }
    // The key is the template path followed by the field names, one per line, so the same template
    // with another list of missing fields, or the same fields in another order, gives a new
    // message.
    const QString cle = maquette + u'\n' + champs.join(u'\n');
    if (ChampsDejaSignales().contains(cle)) {
        return;
    }
    ChampsDejaSignales().insert(cle);
    // Each name is put in French quotes, e.g. NomPilote becomes « NomPilote », and the names are
    // joined with commas.
    QStringList noms;
    for (const QString& c : champs) {
        noms.append(QStringLiteral("« %1 »").arg(c));
    }
    // The wording follows the count: one field gives "un champ" and "Il est resté", two or more
    // give "des champs" and "Ils sont restés".
    invites.informer(
        kTitre,
        QStringLiteral("La maquette %1 utilise %2 que le fichier de données %3 n'a pas : %4.\n\n"
                       "%5 vide dans le document. Corrigez le nom dans la maquette.")
            .arg(QDir::toNativeSeparators(maquette),
                 champs.size() == 1 ? QStringLiteral("un champ") : QStringLiteral("des champs"),
                 QDir::toNativeSeparators(donnees), noms.join(QStringLiteral(", ")),
                 champs.size() == 1 ? QStringLiteral("Il est resté") : QStringLiteral("Ils sont restés")),
        Icone::Information);
}

}  // namespace

// The match ignores case, so "classement" and "CLASSEMENT" both give Lettres; a name in neither
// list, empty included, gives Aucun.
GenreFusion GenreMaquetteLivree(const QString& base) {
    static const QStringList kCatalogues = {
        QStringLiteral("EssaisFusion"), QStringLiteral("TableEssaisFusion"), QStringLiteral("CourseFusion"),
        QStringLiteral("ClassementPiloteFusion"), QStringLiteral("ClassementEcurieFusion")};
    static const QStringList kLettres = {QStringLiteral("ResultatEssais"), QStringLiteral("TableEssais"),
                                         QStringLiteral("Tables"), QStringLiteral("Classement"),
                                         QStringLiteral("ClassementEcurie")};
    if (kCatalogues.contains(base, Qt::CaseInsensitive)) {
        return GenreFusion::Catalogue;
    }
    if (kLettres.contains(base, Qt::CaseInsensitive)) {
        return GenreFusion::Lettres;
    }
    return GenreFusion::Aucun;
}

// The subfolder is only named here, never created; e.g. "C:/Club/Documents" gives
// "C:/Club/Documents/Fichiers de fusion".
QString DossierFichiersFusion(const QString& dossierDocuments) {
    return QDir(dossierDocuments).filePath(QStringLiteral("Fichiers de fusion"));
}

bool EstVersionFusion(const QString& version) {
    // The three Word versions the settings know; any other code turns merges off.
    return IndexWord(version) >= 0;
}

// The checks run in a fixed order and the first failure returns, since each later step relies on
// the earlier ones; e.g. the template is looked up only in a folder known to exist.
CompteRenduFusion ExecuterFusion(Invites& invites, const QString& cheminMaquette,
                                 const QString& cheminDocument, const QString& base, const QString& version,
                                 const QString& document, bool fermer) {
    CompteRenduFusion compte;
    // An unknown version code returns at once with reussi false, no erreur and no message, unlike
    // every other failure.
    if (!EstVersionFusion(version)) {
        return compte;
    }
    // Records the message in the outcome, shows it with the warning icon and returns a copy of the
    // outcome, so each failure path is a single return.
    auto echec = [&](const QString& message) {
        compte.erreur = message;
        invites.informer(kTitre, message, Icone::Exclamation);
        return compte;
    };
    const QDir maquettes(cheminMaquette);
    if (cheminMaquette.isEmpty() || !QFileInfo(cheminMaquette).isDir()) {
        return echec(QStringLiteral("Le dossier des maquettes est introuvable :\n%1\n\n"
                                    "Choisissez-le dans les chemins du programme.")
                         .arg(QDir::toNativeSeparators(cheminMaquette)));
    }
    if (cheminDocument.isEmpty() || !QFileInfo(cheminDocument).isDir()) {
        return echec(QStringLiteral("Le dossier des documents est introuvable :\n%1\n\n"
                                    "Choisissez-le dans les chemins du programme.")
                         .arg(QDir::toNativeSeparators(cheminDocument)));
    }
    // .dotx comes first: with both Essais.dotx and Essais.docx present, the .docx is never read.
    QString maquette = maquettes.filePath(base + QStringLiteral(".dotx"));
    if (!QFileInfo(maquette).isFile()) {
        maquette = maquettes.filePath(base + QStringLiteral(".docx"));
    }
    if (!QFileInfo(maquette).isFile()) {
        return echec(QStringLiteral("La maquette « %1 » est introuvable : il faut %1.dotx ou %1.docx dans le "
                                    "dossier des maquettes :\n%2")
                         .arg(base, QDir::toNativeSeparators(cheminMaquette)));
    }
    const QString cheminResultat = QDir(cheminDocument).filePath(document + QStringLiteral(".docx"));
    // With one folder for both, a document named like its .docx template would replace it.
    if (QFileInfo::exists(cheminResultat) && QFileInfo(cheminResultat) == QFileInfo(maquette)) {
        return echec(QStringLiteral("Le document %1 prendrait la place de la maquette du même nom.\n\n"
                                    "Choisissez un dossier des documents distinct du dossier des maquettes.")
                         .arg(QDir::toNativeSeparators(cheminResultat)));
    }
    const QString cheminDonnees = maquettes.filePath(base + QStringLiteral(".txt"));
    DonneesFusion donnees;
    QString raison;
    const QFileInfo fichierDonnees(cheminDonnees);
    // Checked before anything is read, so an oversized file is never loaded; a missing file has
    // size 0 and is caught by the next test. Sizes show in whole Mo by integer division, e.g. 300
    // 000 000 bytes shows as 286 Mo.
    if (fichierDonnees.size() > kTailleDonneesMax) {
        return echec(QStringLiteral(
                         "Le fichier de données %1 est trop grand (%2 Mo) : une fusion en lit au plus %3 Mo, "
                         "pour ne pas épuiser la mémoire de l'ordinateur.\n\n"
                         "Divisez les données en plusieurs fichiers.")
                         .arg(QDir::toNativeSeparators(cheminDonnees))
                         .arg(fichierDonnees.size() / (1024 * 1024))
                         .arg(kTailleDonneesMax / (1024 * 1024)));
    }
    // raison is filled only by FichierFusion::Lire; when it stays empty the message ends at the
    // path, otherwise the reason follows in parentheses.
    if (!fichierDonnees.isFile() || !FichierFusion::Lire(cheminDonnees, &donnees, &raison)) {
        return echec(QStringLiteral("Le fichier de données de la fusion est introuvable ou illisible :\n%1%2")
                         .arg(QDir::toNativeSeparators(cheminDonnees),
                              raison.isEmpty() ? QString() : QStringLiteral("\n(%1)").arg(raison)));
    }
    // The reader flags a data file with too many records instead of failing on it; the limit is
    // printed with French digit grouping.
    if (donnees.tropDEnregistrements) {
        return echec(
            QStringLiteral("Le fichier de données %1 compte plus de %2 enregistrements : une fusion en "
                           "accepte au plus %2, pour ne pas épuiser la mémoire de l'ordinateur.\n\n"
                           "Divisez les données en plusieurs fichiers.")
                .arg(QDir::toNativeSeparators(cheminDonnees),
                     QLocale(QLocale::French).toString(kEnregistrementsMax)));
    }
    QByteArray octets;
    // ChargerFichier also refuses a template above its own size limit, which ends in this same
    // message.
    if (!ChargerFichier(maquette, &octets)) {
        return echec(
            QStringLiteral("La maquette ne peut pas être lue :\n%1").arg(QDir::toNativeSeparators(maquette)));
    }
    OptionsFusion options;
    // Included documents are looked up relative to the documents folder, the one where merges save
    // their results.
    options.dossierInclusions = cheminDocument;
    // The shipped template's merge type, or Aucun, stands in for a template whose own settings
    // lack one.
    options.genreSansReglages = GenreMaquetteLivree(base);
    const ResultatFusion resultat = FusionnerDocx(octets, donnees, options);
    if (!resultat.reussi()) {
        return echec(QStringLiteral("La fusion de la maquette %1 n'a pas pu se faire.\n%2")
                         .arg(QDir::toNativeSeparators(maquette), resultat.erreur));
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier document as it was.
    QSaveFile fichier(cheminResultat);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(resultat.document) != resultat.document.size() ||
        !fichier.commit()) {
        return echec(QStringLiteral("Le document ne peut pas être enregistré :\n%1\n(%2)\n\n"
                                    "Fermez-le s'il est ouvert dans un traitement de texte.")
                         .arg(QDir::toNativeSeparators(cheminResultat), fichier.errorString()));
    }
    // The outcome is filled only after a successful save, so reussi never stands for a document
    // that is not on disk.
    compte.document = cheminResultat;
    compte.reussi = true;
    compte.avertissements = resultat.avertissements;
    compte.champsInconnus = resultat.champsInconnus;
    SignalerChampsInconnus(invites, maquette, cheminDonnees, resultat.champsInconnus);
    // With fermer true the document is saved and left closed.
    if (!fermer) {
        invites.ouvrirDocument(compte.document);
    }
    return compte;
}

// Same checks, messages and save as ExecuterFusion; only the success flag is kept.
bool LancerFusion(Invites& invites, const QString& cheminMaquette, const QString& cheminDocument,
                  const QString& base, const QString& version, const QString& document, bool fermer) {
    return ExecuterFusion(invites, cheminMaquette, cheminDocument, base, version, document, fermer).reussi;
}

}  // namespace bolidor
