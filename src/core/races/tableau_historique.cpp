/*
 * Turns a recorded history event into the table the history dialog shows, and decides whether a
 * version can be saved again. TableauDeVersion reads the before and after rows from the event's
 * JSON and pairs each row with the earlier row of the same pilot. It marks each box whose text
 * differs and keeps the old text beside it. Corrections go to TableauDeCorrection instead.
 * VersionRetablissable and RaisonNonRetablissable share one rule, so the reason text is empty
 * exactly when the version can be restored.
 */
#include "core/races/tableau_historique.h"

#include <QDateTime>
#include <map>

#include "core/rankings/effet_correction.h"

namespace bolidor {

namespace {

// The boxes shown for a race row and for a trial result, in the order of their windows.
const QStringList kCasesCourse = {
    QStringLiteral("OrdreTable"),   QStringLiteral("Classement"), QStringLiteral("Abandon"),
    QStringLiteral("TypePneu"),     QStringLiteral("Pneu"),       QStringLiteral("Frein"),
    QStringLiteral("Conso"),        QStringLiteral("Carro"),      QStringLiteral("Moteur"),
    QStringLiteral("TdR"),          QStringLiteral("Stand"),      QStringLiteral("Total"),
    QStringLiteral("NbTourEnTete"), QStringLiteral("PPUtilise"),  QStringLiteral("PEUtilise"),
    QStringLiteral("Points"),
};
// Used instead of kCasesCourse whenever the event carries a trial id (idEssais not 0).
const QStringList kCasesEssai = {
    QStringLiteral("Minutes"),    QStringLiteral("Secondes"), QStringLiteral("Dixiemes"),
    QStringLiteral("Coups"),      QStringLiteral("Pneus"),    QStringLiteral("Penalites"),
    QStringLiteral("Erreurs"),    QStringLiteral("Total"),    QStringLiteral("TableEssais"),
    QStringLiteral("OrdreTable"),
};

// A row with no Pseudo falls back to its number: an empty pseudo with IDPilote 12 shows "n° 12".
QString NomPilote(const LigneHistorique& l) {
    const QString pseudo = l.value(QStringLiteral("Pseudo")).toString();
    return pseudo.isEmpty() ? QStringLiteral("n° %1").arg(l.value(QStringLiteral("IDPilote")).toLongLong())
                            : pseudo;
}

}  // namespace

TableauVersion TableauDeVersion(const VersionHistorique& version) {
    // A correction lists the rankings it moved, not race rows.
    if (version.evenement.genre == kGenreCorrection) {
        return TableauDeCorrection(version);
    }
    TableauVersion t;
    const std::vector<LigneHistorique> avant = LignesDeJson(version.evenement.avant);
    std::vector<LigneHistorique> lignes = LignesDeJson(version.evenement.apres);
    // A change of the whole race (its validation) holds no row on either side: nothing was deleted.
    t.suppression = lignes.empty() && !avant.empty();
    // In a deletion the before rows are shown, and no box is marked as changed.
    if (t.suppression) {
        lignes = avant;
    }
    const QStringList& colonnes = version.evenement.idEssais != 0 ? kCasesEssai : kCasesCourse;
    t.entetes << QStringLiteral("Pilote");
    for (const QString& c : colonnes) {
        // "Abandon" keeps its raw name as the heading; every other box goes through
        // LibelleColonne.
        t.entetes << (c == QLatin1String("Abandon") ? c : LibelleColonne(c));
    }
    // If a pilot appears twice in the before rows, emplace keeps the first one. The pointers stay
    // valid because avant is not changed afterwards.
    std::map<long long, const LigneHistorique*> parPilote;
    for (const LigneHistorique& l : avant) {
        parPilote.emplace(l.value(QStringLiteral("IDPilote")).toLongLong(), &l);
    }
    for (const LigneHistorique& l : lignes) {
        const auto a = parPilote.find(l.value(QStringLiteral("IDPilote")).toLongLong());
        // A pilot with no before row is compared with the text of an empty value, so every box
        // that now holds something counts as changed.
        const LigneHistorique* ancienne = t.suppression || a == parPilote.end() ? nullptr : a->second;
        QStringList cases{NomPilote(l)};
        // The leading entries stand for the Pilote column, which is never marked, so the three
        // lists stay aligned with entetes.
        QStringList anciennes{QString()};
        std::vector<bool> changees{false};
        for (const QString& c : colonnes) {
            const QString texte = TexteCaseHistorique(c, l.value(c));
            const QString avantTexte = ancienne != nullptr ? TexteCaseHistorique(c, ancienne->value(c))
                                                           : TexteCaseHistorique(QVariant());
            const bool changee = !t.suppression && avantTexte != texte;
            cases << texte;
            anciennes << (changee ? avantTexte : QString());
            changees.push_back(changee);
        }
        t.cases.push_back(cases);
        t.avant.push_back(anciennes);
        t.changees.push_back(changees);
    }
    return t;
}

QString TexteMoment(const QString& moment) {
    // Text that does not parse as an ISO moment is returned unchanged.
    const QDateTime d = QDateTime::fromString(moment, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : moment;
}

bool VersionRetablissable(const VersionHistorique& version) {
    const QString& genre = version.evenement.genre;
    // An empty after side means the event recorded a deletion, which cannot be saved again.
    return !version.evenement.apres.isEmpty() && (genre == kGenreFeuille || genre == kGenreEssai);
}

QString RaisonNonRetablissable(const VersionHistorique& version) {
    if (VersionRetablissable(version)) {
        return {};
    }
    const QString& genre = version.evenement.genre;
    // Reached for a sheet or trial event whose after side is empty, or for a deletion event, so
    // the user is sent to the version before it. Any other genre, such as a validation, is an
    // operation with no rows; its genre goes lowercased into the message.
    if (genre == kGenreFeuille || genre == kGenreEssai || genre == kGenreSuppression) {
        return QStringLiteral(
            "Cette ligne note un effacement : choisissez plus bas la version d'avant "
            "pour la rétablir.");
    }
    return QStringLiteral(
               "Cette ligne note une opération (%1), pas une version enregistrée : il n'y a "
               "rien à rétablir.")
        .arg(genre.toLower());
}

}  // namespace bolidor
