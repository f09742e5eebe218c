/*
 * Translates between the dialog's ChoixTournoi and the coded text columns of a Tournoi row.
 * EncoderTournoi builds a LigneTournoi by calling one encoder per column, and each encoder appends
 * letters or numbers for the options chosen. valeurs() then lists the row for the INSERT. The
 * reverse path reads a row with LireLigneTournoi and passes it to RestaurerChoix, which starts
 * from the caller's choices, applies the kind's defaults through AppliquerDefautsGenre and
 * overwrites what the row carries, refusing values the dialog cannot show.
 */
#include "core/config/encodage_tournoi.h"

#include <QSqlQuery>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/texte.h"

namespace bolidor {

namespace {

// Appends each value after a slash: start "C" with {"10","8"} gives "C/10/8". Empty values still
// add their slash, so the number of parts stays fixed.
QString avecBarres(const QString& debut, const auto& valeurs) {
    QString texte = debut;
    for (const QString& v : valeurs) {
        texte += u'/' + v;
    }
    return texte;
}

// Zero and Un become "0" and "1", and Autre becomes the trimmed typed text. Championnat becomes
// "C" followed by the five values, so {"25","18","15","12","10"} gives "C/25/18/15/12/10". The
// final return only covers a value outside the enum.
QString encoderPoints(PointsChoix choix, const QString& autre, const std::array<QString, 5>& championnat) {
    switch (choix) {
        case PointsChoix::Zero:
            return QStringLiteral("0");
        case PointsChoix::Un:
            return QStringLiteral("1");
        case PointsChoix::Autre:
            return autre.trimmed();
        case PointsChoix::Championnat:
            return avecBarres(QStringLiteral("C"), championnat);
    }
    return {};
}

// Trims, then applies RemplacerApostrophes. Used for the name, the other type name and the other
// ranking name.
QString texteLibre(const QString& texte) {
    return RemplacerApostrophes(texte.trimmed());
}

}  // namespace

// Fifteen values. EnregistrerTournoi appends two key columns after them, so a field added here
// also needs its column and placeholder in that INSERT.
QVariantList LigneTournoi::valeurs() const {
    return {Nom,
            Annee,
            Type,
            TypeAutre,
            Coequipier,
            Tables,
            NbCircuits,
            ClassementAnnexe,
            ClassementAutre,
            Notation,
            PointPilote,
            PointEcurie,
            Essais,
            Pactole,
            DerniereModif};
}

// Autre and Aucun change nothing. RestaurerChoix calls this and then overwrites Bareme from the
// row, but it keeps the points and trial values set here.
void AppliquerDefautsGenre(ChoixTournoi* choix, GenreTournoi genre) {
    if (genre == GenreTournoi::Open) {
        choix->Bareme = BaremeChoix::T;
        choix->PointPilote = PointsChoix::Zero;
        choix->PointEcurie = PointsChoix::Zero;
        choix->EssaisChronometres = true;
        choix->Seances = SeancesChoix::Deux;
        choix->OrdreChrono = OrdreChronoChoix::CoupsPuisTemps;
    } else if (genre == GenreTournoi::Championnat) {
        choix->Bareme = BaremeChoix::C;
        choix->PointPilote = PointsChoix::Championnat;
        choix->PointEcurie = PointsChoix::Championnat;
    }
}

// A size code followed by at most one rule letter; D wins when both rule boxes are ticked.
// Example: Trois with rule T gives "3T".
QString EncoderCoequipier(const ChoixTournoi& choix) {
    QString texte;
    switch (choix.TailleEcurie) {
        case TailleEcurieChoix::Deux:
            texte = QStringLiteral("2");
            break;
        case TailleEcurieChoix::Trois:
            texte = QStringLiteral("3");
            break;
        case TailleEcurieChoix::Variable:
            texte = QStringLiteral("V");
            break;
        case TailleEcurieChoix::Autre:
            // The Autre size goes through ValeurNumerique and NombreEnTexte rather than being
            // stored as typed.
            texte = NombreEnTexte(ValeurNumerique(choix.TailleEcurieAutre)).trimmed();
            break;
    }
    if (choix.PasCoequipierMemeTable) {
        texte += u'D';
    } else if (choix.CoequipierMemeTable) {
        texte += u'T';
    }
    return texte;
}

// 13 selects the minimum/maximum form, so min "6" and max "12" give "6/12". The values 9 to 12 are
// stored as the number itself.
QString EncoderTables(const ChoixTournoi& choix) {
    if (choix.JoueursParTable == 13) {
        return choix.MinJoueurs.trimmed() + u'/' + choix.MaxJoueurs.trimmed();
    }
    return QString::number(choix.JoueursParTable);
}

// The letters come in the fixed order F, J, A; when nothing is ticked the text is empty.
QString EncoderClassementAnnexe(const ChoixTournoi& choix) {
    QString texte;
    if (choix.ClassementFeminin) {
        texte += u'F';
    }
    if (choix.ClassementJeune) {
        texte += u'J';
    }
    if (choix.ClassementAutre) {
        texte += u'A';
    }
    return texte;
}

// The first letter is picked from lettres by the enum's value, so the table must follow
// BaremeChoix order (C=0 to M=4). Scale V then appends its twelve custom values after slashes, and
// P and L follow for the bonuses, so T with both bonuses gives "TPL".
QString EncoderNotation(const ChoixTournoi& choix) {
    static const char16_t lettres[] = {u'C', u'T', u'V', u'N', u'M'};
    QString texte{QChar(lettres[static_cast<int>(choix.Bareme)])};
    if (choix.Bareme == BaremeChoix::V) {
        texte = avecBarres(texte, choix.PointsPersonnalises);
    }
    if (choix.BonusPole) {
        texte += u'P';
    }
    if (choix.BonusToursEnTete) {
        texte += u'L';
    }
    return texte;
}

QString EncoderPointPilote(const ChoixTournoi& choix) {
    return encoderPoints(choix.PointPilote, choix.PointPiloteAutre, choix.PointPiloteChampionnat);
}

// P is appended for personal team points, so Zero with that box ticked gives "0P".
QString EncoderPointEcurie(const ChoixTournoi& choix) {
    QString texte = encoderPoints(choix.PointEcurie, choix.PointEcurieAutre, choix.PointEcurieChampionnat);
    if (choix.PointsEcuriePersonnels) {
        texte += u'P';
    }
    return texte;
}

// Builds C or N, then the session count, then the trial points letter (A, D, or P with its step),
// then B for the cumulated bonus, then the order letter for the kind of trials. Example: the
// defaults (timed, two sessions, no trial points, CoupsPuisTemps) give "C2AT".
QString EncoderEssais(const ChoixTournoi& choix) {
    QString texte = choix.EssaisChronometres ? QStringLiteral("C") : QStringLiteral("N");
    switch (choix.Seances) {
        case SeancesChoix::Zero:
            texte += u'0';
            break;
        case SeancesChoix::Une:
            texte += u'1';
            break;
        case SeancesChoix::Deux:
            texte += u'2';
            break;
        case SeancesChoix::Autre:
            texte += choix.SeancesAutre.trimmed();
            break;
    }
    switch (choix.PointsEssais) {
        case PointsEssaisChoix::Aucun:
            texte += u'A';
            break;
        case PointsEssaisChoix::Degrade:
            texte += u'D';
            break;
        case PointsEssaisChoix::Personnalise:
            texte += u'P' + choix.PasPointsEssais.trimmed();
            break;
    }
    if (choix.BonusCumulEssais) {
        texte += u'B';
    }
    if (choix.EssaisChronometres) {
        switch (choix.OrdreChrono) {
            case OrdreChronoChoix::CoupsPuisTemps:
                texte += u'T';
                break;
            case OrdreChronoChoix::CoupsEtSecondes:
                texte += u'S';
                break;
            case OrdreChronoChoix::Prorata:
                texte += u'C' + choix.Prorata.trimmed();
                break;
        }
    } else {
        // Aucun appends nothing. VerifierChoix refuses that case for untimed trials before saving.
        switch (choix.OrdreNonChrono) {
            case OrdreNonChronoChoix::Aucun:
                break;
            case OrdreNonChronoChoix::Aleatoire:
                texte += u'I';
                break;
            case OrdreNonChronoChoix::Manuel:
                texte += u'M';
                break;
            case OrdreNonChronoChoix::Championnat:
                texte += u'O';
                break;
            case OrdreNonChronoChoix::InverseChampionnat:
                texte += u'Z';
                break;
            case OrdreNonChronoChoix::Enchere:
                texte += u'E' + choix.Enchere.trimmed();
                break;
        }
    }
    return texte;
}

qint64 EncoderPactole(const ChoixTournoi& choix) {
    if (!choix.Pactole) {
        return 0;
    }
    return static_cast<qint64>(ValeurNumerique(QStringLiteral("0") + choix.PactoleTexte.trimmed()));
}

// The name is trimmed, has its quotes replaced and is passed to Majuscules. A championship stores
// "A" or "B" in TypeAutre from ChampionnatTypeB, while an Open leaves TypeAutre empty. NbCircuits
// is the number of chosen circuits, and the date is written as dd/MM/yyyy.
LigneTournoi EncoderTournoi(const ChoixTournoi& choix, const QDate& jour) {
    LigneTournoi l;
    l.Nom = Majuscules(texteLibre(choix.Nom));
    l.Annee = choix.Annee.trimmed();
    switch (choix.Genre) {
        case GenreTournoi::Open:
            l.Type = QStringLiteral("O");
            break;
        case GenreTournoi::Championnat:
            l.Type = QStringLiteral("C");
            l.TypeAutre = choix.ChampionnatTypeB ? QStringLiteral("B") : QStringLiteral("A");
            break;
        case GenreTournoi::Autre:
            l.Type = QStringLiteral("A");
            l.TypeAutre = texteLibre(choix.TypeAutre);
            break;
        // With no kind, Type stays empty. EnregistrerTournoi never reaches this case because
        // VerifierChoix refuses it first.
        case GenreTournoi::Aucun:
            break;
    }
    l.Coequipier = EncoderCoequipier(choix);
    l.Tables = EncoderTables(choix);
    l.NbCircuits = QString::number(choix.Circuits.size());
    l.ClassementAnnexe = EncoderClassementAnnexe(choix);
    l.ClassementAutre = choix.ClassementAutre ? texteLibre(choix.ClassementAutreNom) : QString();
    l.Notation = EncoderNotation(choix);
    l.PointPilote = EncoderPointPilote(choix);
    l.PointEcurie = EncoderPointEcurie(choix);
    l.Essais = EncoderEssais(choix);
    l.Pactole = EncoderPactole(choix);
    l.DerniereModif = jour.toString(QStringLiteral("dd/MM/yyyy"));
    return l;
}

// ligne is written only on success, so a failed query or a missing row leaves it as it was.
bool LireLigneTournoi(const BaseDeDonnees& base, long long idTournoi, LigneTournoi* ligne) {
    QSqlQuery q = base.executer(QStringLiteral("SELECT * FROM Tournoi WHERE IDTournoi = ?"), {idTournoi});
    if (!q.isActive() || !q.next()) {
        return false;
    }
    LigneTournoi l;
    l.Nom = LireTexte(q, QStringLiteral("Nom"));
    l.Annee = LireTexte(q, QStringLiteral("Annee"));
    l.Type = LireTexte(q, QStringLiteral("Type"));
    l.TypeAutre = LireTexte(q, QStringLiteral("TypeAutre"));
    l.Coequipier = LireTexte(q, QStringLiteral("Coequipier"));
    l.Tables = LireTexte(q, QStringLiteral("Tables"));
    l.NbCircuits = LireTexte(q, QStringLiteral("NbCircuits"));
    l.ClassementAnnexe = LireTexte(q, QStringLiteral("ClassementAnnexe"));
    l.ClassementAutre = LireTexte(q, QStringLiteral("ClassementAutre"));
    l.Notation = LireTexte(q, QStringLiteral("Notation"));
    l.PointPilote = LireTexte(q, QStringLiteral("PointPilote"));
    l.PointEcurie = LireTexte(q, QStringLiteral("PointEcurie"));
    l.Essais = LireTexte(q, QStringLiteral("Essais"));
    l.Pactole = LireEntier(q, QStringLiteral("Pactole"));
    l.DerniereModif = LireTexte(q, QStringLiteral("DerniereModif"));
    *ligne = l;
    return true;
}

// Returns false for an unknown kind letter, a pilots-per-table number outside 9 to 12, a V scale
// with fewer than twelve values, or an unknown scale letter.
bool RestaurerChoix(const LigneTournoi& ligne, ChoixTournoi* choix) {
    ChoixTournoi c = *choix;
    c.Nom = ligne.Nom;

    if (ligne.Type == QLatin1String("O")) {
        c.Genre = GenreTournoi::Open;
    } else if (ligne.Type == QLatin1String("C")) {
        c.Genre = GenreTournoi::Championnat;
    } else if (ligne.Type == QLatin1String("A")) {
        c.Genre = GenreTournoi::Autre;
        c.TypeAutre = ligne.TypeAutre;
    } else {
        return false;
    }
    // The kind brings its defaults first; what the row says overrides them below.
    AppliquerDefautsGenre(&c, c.Genre);
    c.Annee = ligne.Annee;

    const QString& coequipier = ligne.Coequipier;
    // The first character picks the team size. Anything else becomes Autre and keeps only the
    // leading digits, so "4D" gives the size "4".
    const QChar premier = coequipier.isEmpty() ? QChar() : coequipier.at(0);
    if (premier == u'2') {
        c.TailleEcurie = TailleEcurieChoix::Deux;
    } else if (premier == u'3') {
        c.TailleEcurie = TailleEcurieChoix::Trois;
    } else if (premier == u'V') {
        c.TailleEcurie = TailleEcurieChoix::Variable;
    } else {
        c.TailleEcurie = TailleEcurieChoix::Autre;
        qsizetype fin = 0;
        while (fin < coequipier.size() && coequipier.at(fin).isDigit()) {
            ++fin;
        }
        c.TailleEcurieAutre = coequipier.left(fin);
    }
    // Only the last character gives the rule, matching EncoderCoequipier, which adds at most one
    // letter at the end.
    c.PasCoequipierMemeTable = coequipier.endsWith(u'D');
    c.CoequipierMemeTable = coequipier.endsWith(u'T');

    // A slash means the minimum/maximum form: "6/12" is split into "6" and "12" and stored as 13.
    // Without a slash the value must be an integer from 9 to 12.
    const qsizetype barre = ligne.Tables.indexOf(u'/');
    if (barre < 0) {
        bool ok = false;
        const int n = ligne.Tables.toInt(&ok);
        if (!ok || n < 9 || n > 12) {
            return false;
        }
        c.JoueursParTable = n;
    } else {
        c.JoueursParTable = 13;
        c.MinJoueurs = ligne.Tables.left(barre);
        c.MaxJoueurs = ligne.Tables.mid(barre + 1);
    }

    c.ClassementFeminin = ClassementFeminin(ligne.ClassementAnnexe);
    c.ClassementJeune = ClassementJeune(ligne.ClassementAnnexe);
    c.ClassementAutre = ClassementAutreAnnexe(ligne.ClassementAnnexe);
    // The other ranking's name is taken only when its letter is present in the annex text.
    if (c.ClassementAutre) {
        c.ClassementAutreNom = ligne.ClassementAutre;
    }

    const QChar bareme = LettreBareme(ligne.Notation);
    if (bareme == u'C') {
        c.Bareme = BaremeChoix::C;
    } else if (bareme == u'T') {
        c.Bareme = BaremeChoix::T;
    } else if (bareme == u'V') {
        c.Bareme = BaremeChoix::V;
        // mid(2) skips the letter V and its first slash, so the rest must split into at least
        // twelve parts.
        if (ligne.Notation.mid(2).split(u'/').size() < 12) {
            return false;
        }
        // value() gives an empty text for a missing position, and any values beyond the twelfth
        // are ignored.
        const QStringList valeurs = PointsPersonnalises(ligne.Notation);
        for (size_t i = 0; i < c.PointsPersonnalises.size(); ++i) {
            c.PointsPersonnalises[i] = valeurs.value(static_cast<qsizetype>(i));
        }
    } else if (bareme == u'N') {
        c.Bareme = BaremeChoix::N;
    } else if (bareme == u'M') {
        c.Bareme = BaremeChoix::M;
    } else {
        return false;
    }
    c.BonusPole = BonusPole(ligne.Notation);
    c.BonusToursEnTete = BonusToursEnTete(ligne.Notation);

    *choix = c;
    return true;
}

}  // namespace bolidor
