#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace bolidor {

class BaseDeDonnees;

// An answer of the results pages: status, content type and body.
struct ReponseHttp {
    int statut = 200;
    QByteArray type;
    QByteArray corps;
};

// A list a page shows: a title, the column captions and the rows, each row with an optional link.
// The same list makes the page's first HTML and the JSON the page refreshes from.
struct TableauPage {
    QString titre;
    QStringList colonnes;
    std::vector<QStringList> lignes;
    QStringList liens;  // one per row, "" without a link
    // A seating: the page offers the "mon pseudo" box that finds the pilot's table and grid position
    // (columns 0 and 1) from the pseudonym (column 2).
    bool recherche = false;
    // Other views of the same page (caption, link), shown as tabs above the list.
    std::vector<std::pair<QString, QString>> onglets;
    std::size_t ongletActif = 0;
    // A column whose value groups the rows (a seating's table): a line marks where a group starts.
    int colonneGroupe = -1;
    // A column of long names (teams) kept to one line, cut with an ellipsis.
    int colonneCourte = -1;
    // The sentence shown instead of the list while it has no row yet ("Séance pas encore commencée");
    // the list appears once the refresh brings rows.
    QString siVide;
};

// The read-only results pages of one tournament. Only pseudonyms, teams and results leave here.
//
// Pages: "/" (circuits and sessions), "/seance?circuit=ID&seance=N" (a session's trial ranking; with
// "&vue=final", the circuit's ranking of each pilot's best result, as the live display shows both),
// "/classement?genre=pilotes|ecuries|essais" (the final, team and trial rankings), "/course?circuit=ID" (a
// race's seating table by table, with each saved sheet's places and points); each has its JSON under "/api"
// (e.g. "/api/seance?circuit=ID&seance=N"), plus "/style.css" and "/app.js".
class PagesResultats {
  public:
    PagesResultats(const BaseDeDonnees& base, long long idTournoi) : base_(base), idTournoi_(idTournoi) {}

    // The answer to a request line: 405 for a method other than GET (and HEAD), 404 for an unknown
    // path or a missing circuit.
    ReponseHttp repondre(const QByteArray& methode, const QByteArray& cible) const;

    // The lists behind the pages; false when the path names nothing.
    bool tableau(const QString& chemin, const QString& requete, TableauPage* tableau) const;

  private:
    TableauPage circuits() const;
    bool seance(const QString& requete, TableauPage* tableau) const;
    // A session number the tournament's settings provide for.
    bool seancePrevue(int seance) const;
    bool classement(const QString& requete, TableauPage* tableau) const;
    bool course(const QString& requete, TableauPage* tableau) const;

    const BaseDeDonnees& base_;
    long long idTournoi_;
};

// The page's HTML around a list, every value escaped.
QByteArray HtmlTableau(const TableauPage& tableau, const QString& api);
QByteArray JsonTableau(const TableauPage& tableau);

}  // namespace bolidor
