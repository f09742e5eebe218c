/*
 * Turns a stored tournament row into a ConfigTournoi and decodes the short coded texts of its
 * columns. ChargerConfigTournoi copies the row and expands the kind letter into display text. Each
 * decoder reads one flag, number or letter from a coded column: by its leading letter, by a letter
 * found anywhere, or by position. A decoder returns an empty text, 0 or a null QChar when the text
 * is too short or of another form. The decoders keep no state and can be called in any order.
 */
#include "core/config/config_tournoi.h"

#include "core/config/encodage_tournoi.h"
#include "core/platform/texte.h"

namespace bolidor {

bool ChargerConfigTournoi(const BaseDeDonnees& base, long long idTournoi, ConfigTournoi* config) {
    LigneTournoi ligne;
    // On failure *config is left untouched, because the copy is assigned only at the end.
    if (!LireLigneTournoi(base, idTournoi, &ligne)) {
        return false;
    }
    ConfigTournoi c;
    c.Nom = ligne.Nom;
    c.Annee = ligne.Annee;
    // O becomes "Open"; C becomes "Championnat" and keeps TypeAutre; A takes the other kind's own
    // name from TypeAutre. Any other letter is kept as it is. Only the C form copies TypeAutre.
    if (ligne.Type == QLatin1String("O")) {
        c.Type = QStringLiteral("Open");
    } else if (ligne.Type == QLatin1String("C")) {
        c.Type = QStringLiteral("Championnat");
        c.TypeAutre = ligne.TypeAutre;
    } else if (ligne.Type == QLatin1String("A")) {
        c.Type = ligne.TypeAutre;
    } else {
        c.Type = ligne.Type;
    }
    c.Tables = ligne.Tables;
    c.Coequipier = ligne.Coequipier;
    c.NbCircuits = ligne.NbCircuits;
    c.ClassementAnnexe = ligne.ClassementAnnexe;
    c.ClassementAutre = ligne.ClassementAutre;
    c.Notation = ligne.Notation;
    c.PointPilote = ligne.PointPilote;
    c.PointEcurie = ligne.PointEcurie;
    c.Pactole = static_cast<short>(ligne.Pactole);
    c.Essais = ligne.Essais;
    *config = c;
    return true;
}

// An unknown letter gives an empty prefix.
QString PrefixeType(const QString& type, const QString& typeAutre) {
    if (type == QLatin1String("O")) {
        return QStringLiteral("Open de ");
    }
    if (type == QLatin1String("C")) {
        return QStringLiteral("Championnat de ");
    }
    if (type == QLatin1String("A")) {
        return typeAutre + u' ';
    }
    return {};
}

int TailleEcurie(const QString& coequipier) {
    // A text starting with V gives 0 whatever follows, so callers must test EcurieVariable to tell
    // a variable size from a missing one.
    if (EcurieVariable(coequipier)) {
        return 0;
    }
    return static_cast<int>(ValeurNumerique(coequipier));
}

bool EcurieVariable(const QString& coequipier) {
    return coequipier.startsWith(u'V');
}

bool RegleCoequipierSepare(const QString& coequipier) {
    // The letters are searched anywhere in the text, so D or T in any position turns on the rule.
    return coequipier.contains(u'D');
}

bool RegleCoequipierMemeTable(const QString& coequipier) {
    return coequipier.contains(u'T');
}

int JoueursParTable(const QString& tables) {
    return static_cast<int>(ValeurNumerique(tables));
}

int JoueursParTableMax(const QString& tables) {
    // Only the part after the slash is read: "8/10" gives 10, and "8", with no slash, gives 0.
    const qsizetype barre = tables.indexOf(u'/');
    return barre < 0 ? 0 : static_cast<int>(ValeurNumerique(tables.mid(barre + 1)));
}

bool TablesMinMax(const QString& tables) {
    return tables.contains(u'/');
}

QChar LettreBareme(const QString& notation) {
    return notation.isEmpty() ? QChar() : notation.at(0);
}

QStringList PointsPersonnalises(const QString& notation) {
    QStringList valeurs;
    // Only the V form has personalised values; any other scale gives an empty list, not twelve
    // empty texts.
    if (LettreBareme(notation) != u'V') {
        return valeurs;
    }
    // mid(2) skips the V and the character after it. With "V 20/15/10/8/6/5/4/3/2/1/1/1PL", values
    // 1 to 11 are kept as typed and the twelfth becomes "1" once the bonus letters PL are cut off.
    const QStringList pieces = notation.mid(2).split(u'/');
    for (int i = 0; i < 12; ++i) {
        QString v = i < pieces.size() ? pieces[i] : QString();
        if (i == 11) {
            // The bonus letters follow the twelfth value directly; the rest of the text holds it.
            v = pieces.mid(11).join(u'/');
            qsizetype fin = 0;
            while (fin < v.size() && !v[fin].isLetter()) {
                ++fin;
            }
            v = v.left(fin);
        }
        valeurs.append(v);
    }
    return valeurs;
}

std::array<double, 12> BaremePlaces(const QString& notation) {
    // Zero-initialised, so places beyond the scale, and every place of an unknown letter, score 0.
    std::array<double, 12> p{};
    const QChar lettre = LettreBareme(notation);
    auto remplir = [&p](std::initializer_list<double> v) {
        size_t i = 0;
        for (double x : v) {
            p[i++] = x;
        }
    };
    if (lettre == u'C' || lettre == u'T') {
        // C and T score six places and N and M eight. Under C, place 1 gets 10 and place 7 gets 0.
        remplir({10, 6, 4, 3, 2, 1});
    } else if (lettre == u'N' || lettre == u'M') {
        remplir({10, 8, 6, 5, 4, 3, 2, 1});
    } else if (lettre == u'V') {
        const QStringList v = PointsPersonnalises(notation);
        for (int i = 0; i < 12 && i < v.size(); ++i) {
            p[static_cast<size_t>(i)] = ValeurNumerique(v[i]);
        }
    }
    return p;
}

bool BaremeParTables(const QString& notation) {
    const QChar lettre = LettreBareme(notation);
    return lettre == u'T' || lettre == u'M';
}

bool BonusPole(const QString& notation) {
    return notation.contains(u'P');
}

bool BonusToursEnTete(const QString& notation) {
    return notation.contains(u'L');
}

bool PointsChampionnat(const QString& points) {
    return points.startsWith(u'C');
}

QString OffrePoints(const QString& points) {
    if (PointsChampionnat(points)) {
        return {};
    }
    QString p = points;
    // The trailing P flag is not part of the offer: "12P" gives "12".
    if (p.endsWith(u'P')) {
        p.chop(1);
    }
    return p;
}

QStringList ValeursChampionnat(const QString& points) {
    if (!PointsChampionnat(points)) {
        return {};
    }
    // mid(2) skips the C and its separator. "C 5/4/3P" gives "5/4/3", which is padded to five
    // values: "5", "4", "3", "", "". Values past the fifth are dropped.
    QString corps = points.mid(2);
    if (corps.endsWith(u'P')) {
        corps.chop(1);
    }
    QStringList v = corps.split(u'/');
    while (v.size() < 5) {
        v.append(QString());
    }
    return v.mid(0, 5);
}

bool PointsEcuriePersonnels(const QString& pointEcurie) {
    return pointEcurie.endsWith(u'P');
}

bool EssaisChronometres(const QString& essais) {
    return essais.startsWith(u'C');
}

int NombreSeances(const QString& essais) {
    // Only one digit is read, so the number of sessions ranges from 0 to 9. "C3D" gives 3.
    if (essais.size() < 2 || !essais.at(1).isDigit()) {
        return 0;
    }
    return essais.at(1).digitValue();
}

QChar LettrePointsEssais(const QString& essais) {
    return essais.size() < 3 ? QChar() : essais.at(2);
}

bool PointsEssaisDegrades(const QString& essais) {
    return essais.contains(u'D');
}

namespace {

// Digits from position debut, as typed numbers follow their letter.
QString nombreA(const QString& texte, qsizetype debut) {
    qsizetype fin = debut;
    // Digits, dots and commas are taken up to the first other character; the result is empty when
    // none follow.
    while (fin < texte.size() && (texte[fin].isDigit() || texte[fin] == u'.' || texte[fin] == u',')) {
        ++fin;
    }
    return texte.mid(debut, fin - debut);
}

// Position of the order letter: after type, sessions, points part (with its step) and the B flag.
qsizetype positionOrdre(const QString& essais) {
    // Index 3 is just past the type, the session digit and the points letter. In "C2P5BT", the P
    // form's step "5" moves i to 4, the B flag moves it to 5, and the order letter there is T.
    qsizetype i = 3;
    if (LettrePointsEssais(essais) == u'P') {
        i += nombreA(essais, 3).size();
    }
    if (i < essais.size() && essais[i] == u'B') {
        ++i;
    }
    return i;
}

}  // namespace

QString PasPointsEssais(const QString& essais) {
    return LettrePointsEssais(essais) == u'P' ? nombreA(essais, 3) : QString();
}

bool BonusCumulEssais(const QString& essais) {
    return essais.contains(u'B');
}

QChar LettreOrdreEssais(const QString& essais) {
    const qsizetype i = positionOrdre(essais);
    return i < essais.size() ? essais.at(i) : QChar();
}

QString NombreOrdreEssais(const QString& essais) {
    const qsizetype i = positionOrdre(essais);
    // The number follows the order letter directly. In "C2AZ30", the points letter is A, so no
    // step is skipped, the order letter is Z and its number is "30".
    return i < essais.size() ? nombreA(essais, i + 1) : QString();
}

bool ClassementFeminin(const QString& annexe) {
    // The annex letters are found anywhere in the text, so F, J and A can be combined in any
    // order.
    return annexe.contains(u'F');
}

bool ClassementJeune(const QString& annexe) {
    return annexe.contains(u'J');
}

bool ClassementAutreAnnexe(const QString& annexe) {
    return annexe.contains(u'A');
}

}  // namespace bolidor
