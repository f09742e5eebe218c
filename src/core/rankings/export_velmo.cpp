/*
 * Builds the association's results table for one tournament and writes it to an .xlsx workbook.
 * LignesVelmo first loads what many rows share into a Sources: the tournament row, laps led per
 * circuit and table, race-row counts per circuit and the first two trial sessions of each pilot.
 * It then turns each row of one ordered race query into a 39-cell LigneVelmo through Ligne,
 * AjouterCourse, AjouterSeance and AjouterResultat, which must push cells in exactly the order of
 * EntetesVelmo. EcrireFeuilleVelmo streams headings then rows into a sheet, EcrireClasseurVelmo
 * writes both sheets to a temporary file and moves it into place, and ExporterVelmo chains these
 * for the current tournament and reports failures.
 */
#include "core/rankings/export_velmo.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlRecord>

#include "core/platform/base_de_donnees.h"
#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/platform/lecteur_colonnes.h"
#include "core/platform/texte.h"
#include "core/rankings/feuille_velmo.h"
#include "core/rankings/velmo_historique.h"
#include "core/shell/chemins.h"
#include "core/shell/contexte.h"
#include "core/trials/saisie_essai.h"

namespace bolidor {

namespace {

using Cle = QPair<long long, long long>;

// What the table needs of the tournament's row, as stored.
struct Tournoi {
    QString nom;
    QString annee;
    QString type;
    QString typeAutre;
};

// One trial result of a pilot on a circuit.
struct Seance {
    QVariant coups;
    QString pneus;
    double penalites = 0;
    double erreurs = 0;
    QVariant temps;
    QVariant classement;
    QString meteo;
};

// Everything read before the rows are built, so that each row costs no statement.
struct Sources {
    Tournoi tournoi;
    QHash<Cle, double> toursParTable;  // (circuit, table) -> laps led at that table
    // (circuit) -> number of Course rows on that circuit, the count the Pilotes and Tables columns
    // use.
    QHash<long long, long long> pilotesParCircuit;
    QHash<Cle, std::vector<Seance>> essais;  // (circuit, pilot) -> the first two sessions
    // Pilots per table that the Tables column divides by; 0 or less leaves that column empty.
    int piloteParTable = 0;
};

// Null stays null so its cell is left empty; any other value goes through NombreValeur.
QVariant Nombre(const QVariant& v) {
    return v.isNull() ? QVariant() : QVariant(NombreValeur(v));
}

// An empty text becomes a null QVariant, which EcrireCellule skips, so the cell stays empty rather
// than holding an empty string.
QVariant Texte(const QString& t) {
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The year and the day are numbers and dates in the sheet, as a spreadsheet takes them when typed.
QVariant Annee(const QString& annee) {
    bool ok = false;
    const int a = annee.toInt(&ok);
    // For example "2023" becomes 2023.0 and is written as a number, while "2023-24" is not a whole
    // number for toInt and stays text.
    return ok ? QVariant(static_cast<double>(a)) : Texte(annee);
}

QVariant Jour(const QString& texte) {
    // "05/03/2024" becomes a QDate written with the dd/mm/yyyy format; text in any other shape is
    // kept as text, and an empty one becomes an empty cell.
    const QDate d = QDate::fromString(texte, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : Texte(texte);
}

Sources LireSources(const BaseDeDonnees& base, long long idTournoi) {
    Sources s;
    // When no tournament has this id, the Tournoi keeps empty strings and its columns come out
    // empty.
    QSqlQuery t = base.executer(
        QStringLiteral("SELECT Nom, Annee, Type, TypeAutre FROM Tournoi WHERE IDTournoi = ?"), {idTournoi});
    if (t.next()) {
        s.tournoi = {LireTexte(t, QStringLiteral("Nom")), LireTexte(t, QStringLiteral("Annee")),
                     LireTexte(t, QStringLiteral("Type")), LireTexte(t, QStringLiteral("TypeAutre"))};
    }
    // Shared tail of the two aggregate queries: Course rows of every circuit of the tournament,
    // joined on Circuit.IDCircuit = Course.IDCourse as in the other queries of this file.
    const QString duTournoi = QStringLiteral(
        " FROM Course JOIN Circuit ON Circuit.IDCircuit = Course.IDCourse WHERE Circuit.IDTournoi = ?");
    QSqlQuery tours = base.executer(
        QStringLiteral("SELECT Course.IDCourse, Course.TableCourse, SUM(Course.NbTourEnTete) AS TotalTour") +
            duTournoi + QStringLiteral(" GROUP BY Course.IDCourse, Course.TableCourse"),
        {idTournoi});
    while (tours.next()) {
        // The key (circuit, table) matches the lookup in AjouterCourse, which builds it from the
        // row's IDCircuit and TableCourse.
        s.toursParTable.insert(
            {LireEntier(tours, QStringLiteral("IDCourse")), LireEntier(tours, QStringLiteral("TableCourse"))},
            LireNombre(tours, QStringLiteral("TotalTour")));
    }
    // count(*) counts every Course row of the circuit, with no condition on IDPilote.
    QSqlQuery pilotes = base.executer(QStringLiteral("SELECT Course.IDCourse, count(*) AS TotalPilote") +
                                          duTournoi + QStringLiteral(" GROUP BY Course.IDCourse"),
                                      {idTournoi});
    while (pilotes.next()) {
        s.pilotesParCircuit.insert(LireEntier(pilotes, QStringLiteral("IDCourse")),
                                   LireEntier(pilotes, QStringLiteral("TotalPilote")));
    }
    return s;
}

void LireEssais(const BaseDeDonnees& base, long long idTournoi, Sources* s) {
    // Sorting by session within each (circuit, pilot) makes the two rows kept below the two
    // earliest sessions; later ones are read and dropped.
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT EssaisPilote.IDCourse, EssaisPilote.IDPilote, EssaisPilote.Coups, EssaisPilote.Pneus, "
            "EssaisPilote.Penalites, EssaisPilote.Erreurs, EssaisPilote.Temps, EssaisPilote.Classement, "
            "Essais.Meteo FROM EssaisPilote JOIN Essais ON Essais.IDEssais = EssaisPilote.IDEssais "
            "JOIN Circuit ON Circuit.IDCircuit = EssaisPilote.IDCourse WHERE Circuit.IDTournoi = ? "
            "ORDER BY EssaisPilote.IDCourse, EssaisPilote.IDPilote, Essais.Seance"),
        {idTournoi});
    const LecteurColonnes l(q);
    while (q.next()) {
        // operator[] creates an empty vector on the first row of a pair, so every pair with a
        // trial row gets an entry.
        std::vector<Seance>& seances =
            s->essais[{l.entier(QStringLiteral("IDCourse")), l.entier(QStringLiteral("IDPilote"))}];
        // Only the first two sessions have columns.
        if (seances.size() < 2) {
            // Tyre and weather codes are upper-cased here so ScoreEssais and MeteoSeance compare
            // them in one case.
            seances.push_back({l.valeur(QStringLiteral("Coups")), l.texte(QStringLiteral("Pneus")).toUpper(),
                               l.nombre(QStringLiteral("Penalites")), l.nombre(QStringLiteral("Erreurs")),
                               l.valeur(QStringLiteral("Temps")), l.valeur(QStringLiteral("Classement")),
                               l.texte(QStringLiteral("Meteo")).toUpper()});
        }
    }
}

QString TypeVelmo(const Tournoi& t) {
    // Maps the stored type and its complement to the table's type letter: type "A" with TypeAutre
    // " masters " gives "M", while type "C" with TypeAutre "b" gives "A" because that test is
    // exact.
    if (t.type == QLatin1String("O")) {
        return QStringLiteral("O");
    }
    if (t.type == QLatin1String("C")) {
        return t.typeAutre == QLatin1String("B") ? QStringLiteral("B") : QStringLiteral("A");
    }
    if (t.type == QLatin1String("A")) {
        return t.typeAutre.trimmed().toUpper() == QLatin1String("MASTERS") ? QStringLiteral("M")
                                                                           : QStringLiteral("O");
    }
    // Any other type gives an empty string, which Texte turns into an empty cell.
    return {};
}

QVariant MeteoSeance(const Seance* seance) {
    if (seance == nullptr) {
        // No session at all shows "." like the session columns of AjouterSeance, while a session
        // with an unknown code gives an empty cell.
        return QStringLiteral(".");
    }
    if (seance->meteo == QLatin1String("S") || seance->meteo == QLatin1String("V")) {
        return QStringLiteral("soleil");
    }
    if (seance->meteo == QLatin1String("M") || seance->meteo == QLatin1String("P")) {
        return QStringLiteral("pluie");
    }
    return {};
}

QVariant MeteoCourse(const QString& code) {
    static const QHash<QString, QString> textes = {{QStringLiteral("S"), QStringLiteral("soleil")},
                                                   {QStringLiteral("V"), QStringLiteral("variable")},
                                                   {QStringLiteral("M"), QStringLiteral("variable mouillé")},
                                                   {QStringLiteral("P"), QStringLiteral("pluie")}};
    // The code is upper-cased before lookup; an unknown or empty code finds an empty string and so
    // an empty cell.
    return Texte(textes.value(code.toUpper()));
}

// Penalty score of a session: penalties by the tyre's factor (double on soft tyres), each error ten;
// 0 for an unknown tyre.
double ScoreEssais(const Seance& s) {
    // For example factor 2, 3 penalties and 1 error give 2 × 3 + 10 × 1 = 16; a factor of 0 or
    // less gives 0 even with errors.
    const int facteur = FacteurSortiesDuPneu(IndexPneu(s.pneus));
    return facteur > 0 ? facteur * s.penalites + 10 * s.erreurs : 0;
}

void AjouterSeance(LigneVelmo& ligne, const Seance* s) {
    if (s == nullptr) {
        // A missing session still fills its four columns with "." so every later cell stays under
        // its heading.
        ligne.insert(ligne.end(), 4, QStringLiteral("."));
        return;
    }
    ligne.push_back(Nombre(s->coups));
    ligne.push_back(ScoreEssais(*s));
    // Time divided by 100: a stored 12345 becomes 123.45.
    ligne.push_back(s->temps.isNull() ? QVariant() : QVariant(NombreValeur(s->temps) / 100));
    ligne.push_back(Nombre(s->classement));
}

QVariant Arrivee(const LecteurColonnes& q) {
    const double place = q.nombre(QStringLiteral("Classement"));
    // A place of 1 or more is written as a number; otherwise the abandon code is shown as text.
    if (place >= 1) {
        return place;
    }
    static const QHash<QString, QString> abandons = {
        {QStringLiteral("F"), QStringLiteral("P/F")}, {QStringLiteral("S"), QStringLiteral("Sortie")},
        {QStringLiteral("C"), QStringLiteral("Car")}, {QStringLiteral("M"), QStringLiteral("Mot")},
        {QStringLiteral("T"), QStringLiteral("Tdr")}, {QStringLiteral("P"), QStringLiteral("S.P")},
        {QStringLiteral("A"), QStringLiteral("Abd")}};
    // For example Classement 0 and Abandon "s" give "Sortie"; an empty or unknown code leaves the
    // cell empty.
    return Texte(abandons.value(q.texte(QStringLiteral("Abandon")).toUpper()));
}

// Columns 1 to 13: the tournament, the circuit, the weather and the size of the race.
void AjouterCourse(LigneVelmo& ligne, const LecteurColonnes& q, const Sources& s,
                   const std::vector<Seance>* essais) {
    const long long circuit = q.entier(QStringLiteral("IDCircuit"));
    const double ordre = q.nombre(QStringLiteral("OrdreCircuit"));
    ligne.push_back(Jour(q.texte(QStringLiteral("DateCircuit"))));
    ligne.push_back(Texte(s.tournoi.nom));
    ligne.push_back(Annee(s.tournoi.annee));
    // Season plus the circuit's order as hundredths: year "2023" and OrdreCircuit 3 give 2023.03.
    ligne.push_back(ValeurNumerique(s.tournoi.annee) + ordre / 100);
    ligne.push_back(Texte(TypeVelmo(s.tournoi)));
    ligne.push_back(Texte(q.texte(QStringLiteral("NomCircuit"))));
    // Only a tournament named exactly "LYON" gets "I"; every other name, an empty one included,
    // gets "U".
    ligne.push_back(s.tournoi.nom == QLatin1String("LYON") ? QStringLiteral("I") : QStringLiteral("U"));
    // Gives the i-th session or null, so a weather column shows "." for a pilot with fewer than i
    // + 1 sessions.
    const auto seance = [essais](std::size_t i) {
        return essais != nullptr && i < essais->size() ? &essais->at(i) : nullptr;
    };
    ligne.push_back(MeteoSeance(seance(0)));
    ligne.push_back(MeteoSeance(seance(1)));
    ligne.push_back(MeteoCourse(q.texte(QStringLiteral("Meteo"))));
    // QHash::value returns 0.0 for a missing (circuit, table), so this column holds 0 rather than
    // staying empty.
    ligne.push_back(s.toursParTable.value({circuit, q.entier(QStringLiteral("TableCourse"))}));
    const long long pilotes = s.pilotesParCircuit.value(circuit);
    ligne.push_back(static_cast<double>(pilotes));
    // For example 24 race rows and 4 pilots per table pass 6.0 to ArrondiPair; a non-positive
    // piloteParTable leaves the cell empty and avoids dividing by zero.
    ligne.push_back(s.piloteParTable > 0
                        ? QVariant(ArrondiPair(static_cast<double>(pilotes) / s.piloteParTable))
                        : QVariant());
}

// Columns 26 to 39: the race sheet and its points.
void AjouterResultat(LigneVelmo& ligne, const LecteurColonnes& q) {
    const double tours = q.nombre(QStringLiteral("NbTourEnTete"));
    // Zero laps led leaves the cell empty instead of writing 0.
    ligne.push_back(tours > 0 ? QVariant(tours) : QVariant());
    ligne.push_back(Arrivee(q));
    // Seven incident columns in the order of the headings Pn to St, which differs from the order
    // of the SELECT.
    for (const char* colonne : {"Pneu", "Frein", "Conso", "Moteur", "Carro", "TdR", "Stand"}) {
        ligne.push_back(Nombre(q.valeur(QString::fromLatin1(colonne))));
    }
    // Np and PtsE2 are always null here, which keeps PtsE1, PtsEssaisCumul and PtsCourse under
    // their headings.
    ligne.push_back(QVariant());  // Np
    ligne.push_back(Nombre(q.valeur(QStringLiteral("PointsEssais"))));
    ligne.push_back(QVariant());  // PtsE2
    ligne.push_back(Nombre(q.valeur(QStringLiteral("PointsEssaisCumul"))));
    ligne.push_back(Nombre(q.valeur(QStringLiteral("Points"))));
}

LigneVelmo Ligne(const LecteurColonnes& q, const Sources& s) {
    // LireEssais keys sessions by (IDCourse, IDPilote); this row looks them up by its circuit and
    // its registration id, and a row with no match gets null.
    const auto essais = s.essais.constFind(
        {q.entier(QStringLiteral("IDCircuit")), q.entier(QStringLiteral("IDInscription"))});
    const std::vector<Seance>* seances = essais == s.essais.cend() ? nullptr : &essais.value();
    LigneVelmo ligne;
    // The helpers below push 13 cells, then 4 names, then 2 × 4 session cells, then 14, which add
    // up to kColonnesVelmo.
    ligne.reserve(kColonnesVelmo);
    AjouterCourse(ligne, q, s, seances);
    for (const char* colonne : {"NomJoueur", "Prenom", "Pseudo", "NomEcurie"}) {
        ligne.push_back(Texte(q.texte(QString::fromLatin1(colonne))));
    }
    // Two session blocks are always written, each missing session as four ".".
    for (std::size_t i = 0; i < 2; ++i) {
        AjouterSeance(ligne, seances != nullptr && i < seances->size() ? &seances->at(i) : nullptr);
    }
    AjouterResultat(ligne, q);
    return ligne;
}

}  // namespace

// The order of these 39 headings must match the push order of Ligne; a change here needs the same
// change there.
QStringList EntetesVelmo() {
    return {QStringLiteral("Date"),     QStringLiteral("Epreuve"),
            QStringLiteral("Saison"),   QStringLiteral("Ordre"),
            QStringLiteral("Type"),     QStringLiteral("Circuit"),
            QStringLiteral("t_e"),      QStringLiteral("M_1"),
            QStringLiteral("M_2"),      QStringLiteral("M_Cse"),
            QStringLiteral("Tours"),    QStringLiteral("Pilotes"),
            QStringLiteral("Tables"),   QStringLiteral("Nom"),
            QStringLiteral("Prenom"),   QStringLiteral("Pseudo"),
            QStringLiteral("Ecurie"),   QStringLiteral("C_1"),
            QStringLiteral("S_1"),      QStringLiteral("T_1"),
            QStringLiteral("E_1"),      QStringLiteral("C_2"),
            QStringLiteral("S_2"),      QStringLiteral("T_2"),
            QStringLiteral("E_2"),      QStringLiteral("Tête"),
            QStringLiteral("Cse"),      QStringLiteral("Pn"),
            QStringLiteral("Fr"),       QStringLiteral("Co"),
            QStringLiteral("Mo"),       QStringLiteral("Ca"),
            QStringLiteral("Td"),       QStringLiteral("St"),
            QStringLiteral("Np"),       QStringLiteral("PtsE1"),
            QStringLiteral("PtsE2"),    QStringLiteral("PtsEssaisCumul"),
            QStringLiteral("PtsCourse")};
}

std::vector<LigneVelmo> LignesVelmo(const BaseDeDonnees& base, long long idTournoi, int piloteParTable) {
    // The Sources is complete before the race query runs: LireSources fills most of it, then the
    // pilots per table and the trials are added.
    Sources sources = LireSources(base, idTournoi);
    sources.piloteParTable = piloteParTable;
    LireEssais(base, idTournoi, &sources);
    // Every race row of a registered pilot has its line, with or without a team. The unary + keeps the
    // planner on the index of the pilot's number: a range on it would scan a race for every pilot.
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT Circuit.DateCircuit, Circuit.OrdreCircuit, Circuit.Nom AS NomCircuit, Circuit.Meteo, "
            "Circuit.IDCircuit, Joueur.Nom AS NomJoueur, Joueur.Prenom, Pilote.Pseudo, Ecurie.Nom AS "
            "NomEcurie, "
            "Course.Classement, Course.Abandon, Course.Pneu, Course.Conso, Course.Carro, Course.Frein, "
            "Course.Moteur, Course.TdR, Course.Stand, Course.PointsEssaisCumul, Course.PointsEssais, "
            "Course.Points, "
            "Course.NbTourEnTete, Course.TableCourse, Inscription.IDInscription FROM Course "
            "JOIN Circuit ON Circuit.IDCircuit = Course.IDCourse "
            "JOIN Inscription ON Inscription.IDInscription = Course.IDPilote AND Inscription.IDTournoi = "
            "Circuit.IDTournoi JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
            "LEFT JOIN Joueur ON Joueur.ID = Pilote.IDJoueur LEFT JOIN Ecurie ON Ecurie.IDEcurie = "
            "Inscription.IDEcurie "
            "WHERE Circuit.IDTournoi = ? AND +Course.IDPilote > 0 "
            "ORDER BY Circuit.OrdreCircuit, Course.TableCourse, Course.OrdreTable, Course.IDPilote"),
        {idTournoi});
    std::vector<LigneVelmo> lignes;
    // One LecteurColonnes is built for the query and reused for every row.
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        // One line per row of the query, in its order; a tournament with no matching race rows
        // gives an empty vector.
        lignes.push_back(Ligne(colonnes, sources));
    }
    return lignes;
}

namespace {

lxw_error EcrireCellule(lxw_worksheet* feuille, lxw_row_t ligne, lxw_col_t colonne, const QVariant& v,
                        lxw_format* formatJour) {
    // Only Double, QDate and QString values are written; a null or any other type returns success
    // and leaves the cell empty.
    switch (v.typeId()) {
        case QMetaType::Double:
            return worksheet_write_number(feuille, ligne, colonne, v.toDouble(), nullptr);
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            // Years outside 1900 to 9999 are written as dd/MM/yyyy text instead of a date cell.
            if (d.year() >= 1900 && d.year() <= 9999) {
                // Midnight of that day, displayed through the dd/mm/yyyy format.
                lxw_datetime jour{d.year(), d.month(), d.day(), 0, 0, 0};
                return worksheet_write_datetime(feuille, ligne, colonne, &jour, formatJour);
            }
            return worksheet_write_string(feuille, ligne, colonne,
                                          d.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(),
                                          nullptr);
        }
        case QMetaType::QString:
            // Names print with the typographic apostrophe where the base keeps the acute accent.
            return worksheet_write_string(feuille, ligne, colonne,
                                          ApostrophesTypographiques(v.toString()).toUtf8().constData(),
                                          nullptr);
        default:
            return LXW_NO_ERROR;
    }
}

}  // namespace

lxw_error EcrireFeuilleVelmo(lxw_workbook* classeur, const char* nom,
                             std::initializer_list<LargeurColonnes> largeurs, const QStringList& entetes,
                             const std::vector<LigneVelmo>& lignes) {
    lxw_worksheet* feuille = workbook_add_worksheet(classeur, nom);
    lxw_format* formatJour = workbook_add_format(classeur);
    // Either allocation failing ends the sheet before anything is written.
    if (feuille == nullptr || formatJour == nullptr) {
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    format_set_num_format(formatJour, "dd/mm/yyyy");
    // Set before the first row, as the constant-memory mode asks.
    for (const LargeurColonnes& l : largeurs) {
        worksheet_set_column(feuille, l.premiere, l.derniere, l.largeur, nullptr);
    }
    // Headings go on row 0 and data starts at row 1; the first failed write returns its error at
    // once.
    for (int c = 0; c < entetes.size(); ++c) {
        const lxw_error e = worksheet_write_string(feuille, 0, static_cast<lxw_col_t>(c),
                                                   entetes.at(c).toUtf8().constData(), nullptr);
        if (e != LXW_NO_ERROR) {
            return e;
        }
    }
    lxw_row_t numero = 1;
    for (const LigneVelmo& ligne : lignes) {
        // Cells go left to right and rows top to bottom, the only order constant-memory mode
        // accepts.
        for (std::size_t c = 0; c < ligne.size(); ++c) {
            const lxw_error e =
                EcrireCellule(feuille, numero, static_cast<lxw_col_t>(c), ligne[c], formatJour);
            if (e != LXW_NO_ERROR) {
                return e;
            }
        }
        ++numero;
    }
    return LXW_NO_ERROR;
}

bool EcrireClasseurVelmo(const QString& chemin, const std::vector<LigneVelmo>& lignes, QString* erreur,
                         const std::vector<LigneVelmo>& historique) {
    // Written beside the target first, so that a failure never leaves half a workbook in its place.
    const QString provisoire = chemin + QStringLiteral(".tmp");
    const QByteArray nom = QFile::encodeName(provisoire);
    lxw_workbook_options options{};
    // Constant-memory mode flushes each row to disk once a later row is started, so rows must be
    // written in increasing order.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* classeur = workbook_new_opt(nom.constData(), &options);
    if (classeur == nullptr) {
        *erreur = QStringLiteral("création impossible");
        return false;
    }
    // Wide enough for a day and for names.
    lxw_error e = EcrireFeuilleVelmo(classeur, "Feuil1", {{0, 0, 11}, {5, 5, 18}, {13, 16, 16}},
                                     EntetesVelmo(), lignes);
    // The history sheet is written only when the first sheet succeeded.
    if (e == LXW_NO_ERROR) {
        e = EcrireFeuilleHistorique(classeur, historique);
    }
    // The workbook is closed even after an error, which frees it; the close's own error counts
    // only when none came before.
    const lxw_error fermeture = workbook_close(classeur);
    if (e == LXW_NO_ERROR) {
        e = fermeture;
    }
    if (e != LXW_NO_ERROR) {
        // The temporary file is removed, so a failed export leaves only the previous workbook, if
        // there was one.
        QFile::remove(provisoire);
        *erreur = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old workbook is removed first; a
    // file held open by another program makes the removal or the rename fail.
    if ((QFileInfo::exists(chemin) && !QFile::remove(chemin)) || !QFile::rename(provisoire, chemin)) {
        QFile::remove(provisoire);
        *erreur = QStringLiteral("le fichier est peut-être ouvert dans un tableur");
        return false;
    }
    return true;
}

QString ExporterVelmo(Contexte& contexte) {
    // The documents folder is read from the ini file at each export and stored back into the
    // context.
    contexte.CheminDocument = IniFile(contexte.CheminIni).lire(kSectionChemin, QStringLiteral("Document"));
    const QString dossier = contexte.CheminDocument;
    // An empty path, or one that is not a folder, stops the export with a message and returns an
    // empty path.
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir()) {
        contexte.invites->informer(QStringLiteral("Attention"),
                                   QStringLiteral("Le dossier des documents est introuvable :\n%1\n\n"
                                                  "Choisissez-le dans les chemins du programme.")
                                       .arg(QDir::toNativeSeparators(dossier)),
                                   Icone::Exclamation);
        return {};
    }
    // After a race was opened the pilots per table are those fixed for it; before, the smallest table.
    const int parTable = JoueursParTable(contexte.TournoiCourant.Tables);
    const std::vector<LigneVelmo> lignes = LignesVelmo(contexte.base, contexte.IDTournoiCourant, parTable);
    // The file name is fixed, so each export replaces the previous Velmo.xlsx in that folder.
    const QString chemin = QDir(dossier).filePath(QStringLiteral("Velmo.xlsx"));
    QString erreur;
    // The history rows are read before the workbook is created, as an argument of this call.
    if (!EcrireClasseurVelmo(chemin, lignes, &erreur,
                             LignesHistoriqueVelmo(contexte.base, contexte.IDTournoiCourant))) {
        contexte.invites->informer(QStringLiteral("Attention"),
                                   QStringLiteral("Le classeur ne peut pas être enregistré :\n%1\n(%2)\n\n"
                                                  "Fermez-le s'il est ouvert dans un tableur.")
                                       .arg(QDir::toNativeSeparators(chemin), erreur),
                                   Icone::Exclamation);
        return {};
    }
    // Only a workbook written and moved into place is opened.
    contexte.invites->ouvrirDocument(chemin);
    return chemin;
}

}  // namespace bolidor
