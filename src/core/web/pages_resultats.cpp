/*
 * Serves the tournament's results as small HTML pages, each with a JSON twin.
 * PagesResultats::repondre checks the method and the target, and serves the fixed style sheet and
 * script. For any other path it picks one of four builders (circuits, seance, classement, course),
 * which fill a TableauPage from the base. The page is then rendered by HtmlTableau, or by
 * JsonTableau under /api/. Each HTML table names its JSON address. The script reloads that address
 * every five seconds and rebuilds the body from the same fields HtmlTableau uses, so both
 * renderings must stay in step.
 */
#include "core/web/pages_resultats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/texte.h"
#include "core/races/historique.h"
#include "core/races/validation_course.h"
#include "core/rankings/classement.h"
#include "core/trials/resultat_essai.h"
#include "core/trials/visualisation.h"

namespace bolidor {

namespace {

const QByteArray kTypeHtml = "text/html; charset=utf-8";
const QByteArray kTypeJson = "application/json; charset=utf-8";

// Errors carry a plain text body, never a page, so the caller can tell them from a 200 page by
// status alone.
ReponseHttp Erreur(int statut, const QByteArray& texte) {
    return {statut, "text/plain; charset=utf-8", texte};
}

// Served as /style.css. The classes trouve, debut and court and the ids vide and reponse are the
// ones HtmlTableau writes and the script toggles.
const char* kFeuilleStyle = R"(body{font-family:sans-serif;margin:0;padding:.5em;background:#fff;color:#111}
h1{font-size:1.2em;margin:.3em 0}nav a{margin-right:1em}nav.onglets{margin:.4em 0 .6em}
nav a[aria-current]{font-weight:bold;text-decoration:none;color:#111}
table{border-collapse:collapse;width:100%;font-size:.9em}
th,td{border-bottom:1px solid #ccc;padding:.4em .2em;text-align:left;overflow-wrap:break-word}
th{background:#eee}a{color:#04c}#reponse{font-weight:bold;font-size:1.15em}tr.trouve td{background:#ffe58a}
tr.debut td{border-top:3px solid #666}
td.court{max-width:6em;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
#vide{font-size:1.1em;margin:1em 0}
)";

// Rebuilds the list from the page's JSON every five seconds, with text nodes only.
const char* kScript = R"((function(){
var t=document.querySelector('table[data-api]');if(!t)return;var vide=document.getElementById('vide');
function vers(j){var b=document.createElement('tbody'),g=j.colonneGroupe;
if(vide){vide.hidden=j.lignes.length>0;t.hidden=!j.lignes.length;}
j.lignes.forEach(function(l,i){var r=document.createElement('tr');
if(g>=0&&i>0&&l[g]!==j.lignes[i-1][g])r.className='debut';
l.forEach(function(v,c){var d=document.createElement('td');
if(c===0&&j.liens&&j.liens[i]){var a=document.createElement('a');a.href=j.liens[i];a.textContent=v;d.appendChild(a);}
else d.textContent=v;if(c===j.colonneCourte){d.className='court';d.title=v;}r.appendChild(d);});b.appendChild(r);});
t.replaceChild(b,t.tBodies[0]);}
var p=document.getElementById('pseudo'),rep=document.getElementById('reponse');
function sansAccent(v){return v.normalize('NFD').replace(/[\u0300-\u036f]/g,'').replace(/[\u2019\u00b4]/g,"'").trim().toLowerCase();}
function cherche(){if(!p)return;var v=sansAccent(p.value),lignes=Array.prototype.slice.call(t.tBodies[0].rows);
lignes.forEach(function(r){r.classList.remove('trouve');});rep.textContent='';if(!v)return;
var nom=function(r){return r.cells[2]?sansAccent(r.cells[2].textContent):'';};
var trouve=lignes.filter(function(r){return nom(r)===v;});
if(!trouve.length){trouve=lignes.filter(function(r){return nom(r).indexOf(v)===0;});}
if(trouve.length!==1){rep.textContent=trouve.length?'Plusieurs pseudos commencent ainsi':'Pseudo introuvable';return;}
var r=trouve[0];r.classList.add('trouve');
rep.textContent=r.cells[2].textContent+' : table '+r.cells[0].textContent+', grille '+r.cells[1].textContent;}
if(p)p.addEventListener('input',cherche);
setInterval(function(){fetch(t.dataset.api).then(function(r){return r.ok?r.json():null;})
.then(function(j){if(j){vers(j);cherche();}}).catch(function(){});},5000);})();
)";

// Every text and attribute value goes through here; the attributes are written in double quotes,
// which toHtmlEscaped escapes as well.
QString Echappe(const QString& texte) {
    return texte.toHtmlEscaped();
}

// A cell of the list; the short column keeps its whole text as a tooltip.
QString Cellule(const QString& texte, const QString& lien, bool courte) {
    // A link is made only when one is given. The short cell repeats its whole text in title, since
    // the style cuts it with an ellipsis.
    const QString contenu = lien.isEmpty()
                                ? Echappe(texte)
                                : QStringLiteral("<a href=\"%1\">%2</a>").arg(Echappe(lien), Echappe(texte));
    return courte ? QStringLiteral("<td class=\"court\" title=\"%1\">%2</td>").arg(Echappe(texte), contenu)
                  : QStringLiteral("<td>%1</td>").arg(contenu);
}

// Names show the typographic apostrophe where the base keeps the acute accent; links stay as built.
void Imprimable(TableauPage& t) {
    // Runs before both renderings, so the HTML and the JSON show the same names.
    t.titre = ApostrophesTypographiques(t.titre);
    for (QStringList& ligne : t.lignes) {
        for (QString& cellule : ligne) {
            cellule = ApostrophesTypographiques(cellule);
        }
    }
    for (auto& onglet : t.onglets) {
        onglet.first = ApostrophesTypographiques(onglet.first);
    }
}

}  // namespace

QByteArray HtmlTableau(const TableauPage& tableau, const QString& api) {
    QString html = QStringLiteral(
                       "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>%1</title><link rel=\"stylesheet\" href=\"/style.css\"></head><body>"
                       "<nav><a href=\"/\">Circuits</a><a href=\"/classement?genre=pilotes\">Classement</a>"
                       "<a href=\"/classement?genre=ecuries\">Écuries</a>"
                       "<a href=\"/classement?genre=essais\">Essais</a></nav><h1>%1</h1>")
                       .arg(Echappe(tableau.titre));
    if (!tableau.onglets.empty()) {
        html += QStringLiteral("<nav class=\"onglets\">");
        for (std::size_t i = 0; i < tableau.onglets.size(); ++i) {
            const auto& [legende, lien] = tableau.onglets[i];
            // ongletActif is compared with each index, so a value outside the list marks no tab.
            html += QStringLiteral("<a href=\"%1\"%2>%3</a>")
                        .arg(Echappe(lien),
                             i == tableau.ongletActif ? QStringLiteral(" aria-current=\"page\"") : QString(),
                             Echappe(legende));
        }
        html += QStringLiteral("</nav>");
    }
    // The script's search takes cells 0, 1 and 2 as table, grid and pseudo. Only a page laid out
    // that way, as the race page is, should set recherche.
    if (tableau.recherche) {
        html += QStringLiteral(
            "<p><label>mon pseudo <input id=\"pseudo\" type=\"search\" autocomplete=\"off\"></label></p>"
            "<p id=\"reponse\" aria-live=\"polite\"></p>");
    }
    // When siVide is set, its paragraph is always written, hidden while there are lines, so the
    // script can show or hide it as lines come and go. The table is hidden in the opposite case.
    // Without siVide, there is no such paragraph and the table always shows.
    const bool vide = !tableau.siVide.isEmpty() && tableau.lignes.empty();
    if (!tableau.siVide.isEmpty()) {
        html += QStringLiteral("<p id=\"vide\"%1>%2</p>")
                    .arg(vide ? QString() : QStringLiteral(" hidden"), Echappe(tableau.siVide));
    }
    html += QStringLiteral("<table data-api=\"%1\"%2><thead><tr>")
                .arg(Echappe(api), vide ? QStringLiteral(" hidden") : QString());
    for (const QString& c : tableau.colonnes) {
        html += QStringLiteral("<th>%1</th>").arg(Echappe(c));
    }
    html += QStringLiteral("</tr></thead><tbody>");
    for (std::size_t i = 0; i < tableau.lignes.size(); ++i) {
        const QStringList& ligne = tableau.lignes[i];
        const int g = tableau.colonneGroupe;
        // A row starts a group when its group column differs from the row above; the size checks
        // skip rows too short to have that column. Tables 1, 1, 2 give the top border to the third
        // row only.
        const bool debut = g >= 0 && i > 0 && g < ligne.size() && g < tableau.lignes[i - 1].size() &&
                           ligne[g] != tableau.lignes[i - 1][g];
        html += debut ? QStringLiteral("<tr class=\"debut\">") : QStringLiteral("<tr>");
        for (qsizetype c = 0; c < ligne.size(); ++c) {
            // Links go on the first column only, taken by row index; rows past the end of liens
            // get none. cmp_less compares the unsigned index with the signed size.
            const QString lien =
                (c == 0 && std::cmp_less(i, tableau.liens.size())) ? tableau.liens[i] : QString();
            html += Cellule(ligne[c], lien, c == tableau.colonneCourte);
        }
        html += QStringLiteral("</tr>");
    }
    // The script comes last because it looks for the table as soon as it runs.
    html += QStringLiteral("</tbody></table><script src=\"/app.js\"></script></body></html>");
    return html.toUtf8();
}

// The script reads lignes, liens, colonneGroupe and colonneCourte from this object; titre and
// colonnes are sent but the title and headers are not redrawn.
QByteArray JsonTableau(const TableauPage& tableau) {
    QJsonArray lignes;
    for (const QStringList& l : tableau.lignes) {
        lignes.append(QJsonArray::fromStringList(l));
    }
    QJsonObject objet{{"titre", tableau.titre},
                      {"colonnes", QJsonArray::fromStringList(tableau.colonnes)},
                      {"lignes", lignes},
                      {"liens", QJsonArray::fromStringList(tableau.liens)},
                      {"colonneGroupe", tableau.colonneGroupe},
                      {"colonneCourte", tableau.colonneCourte}};
    return QJsonDocument(objet).toJson(QJsonDocument::Compact);
}

ReponseHttp PagesResultats::repondre(const QByteArray& methode, const QByteArray& cible) const {
    if (methode != "GET" && methode != "HEAD") {
        return Erreur(405, "Méthode non permise");
    }
    const QUrl url(QString::fromUtf8(cible));
    // Only a relative target beginning with '/' is served; anything else gets the same 404 as an
    // unknown page.
    if (!url.isValid() || !url.isRelative() || !cible.startsWith('/')) {
        return Erreur(404, "Page introuvable");
    }
    const QString chemin = url.path();
    if (chemin == QLatin1String("/style.css")) {
        return {200, "text/css; charset=utf-8", kFeuilleStyle};
    }
    if (chemin == QLatin1String("/app.js")) {
        return {200, "text/javascript; charset=utf-8", kScript};
    }
    const bool json = chemin.startsWith(QLatin1String("/api/"));
    // "/api/seance" becomes "/seance", so one builder serves both forms of a page.
    const QString page = json ? chemin.mid(4) : chemin;
    TableauPage t;
    // The query stays encoded here; the builders decode it through QUrlQuery.
    if (!tableau(page, url.query(QUrl::FullyEncoded), &t)) {
        return Erreur(404, "Page introuvable");
    }
    Imprimable(t);
    if (json) {
        return {200, kTypeJson, JsonTableau(t)};
    }
    // The JSON address repeats the page's path and query: "/seance?circuit=3&seance=1" points to
    // "/api/seance?circuit=3&seance=1".
    const QString api = QStringLiteral("/api") + page +
                        (url.hasQuery() ? QStringLiteral("?") + url.query(QUrl::FullyEncoded) : QString());
    return {200, kTypeHtml, HtmlTableau(t, api)};
}

// Any path other than these four returns false, which repondre turns into a 404.
bool PagesResultats::tableau(const QString& chemin, const QString& requete, TableauPage* t) const {
    if (chemin == QLatin1String("/")) {
        *t = circuits();
        return true;
    }
    if (chemin == QLatin1String("/seance")) {
        return seance(requete, t);
    }
    if (chemin == QLatin1String("/classement")) {
        return classement(requete, t);
    }
    if (chemin == QLatin1String("/course")) {
        return course(requete, t);
    }
    return false;
}

TableauPage PagesResultats::circuits() const {
    TableauPage t;
    t.titre = base_.valeur("SELECT Nom FROM Tournoi WHERE IDTournoi = ?", {idTournoi_}).toString().trimmed();
    t.colonnes = {QStringLiteral("Résultats"), QStringLiteral("Circuit")};
    // The join gives one line per session row in Essais, so a circuit shows only the sessions
    // already created, in circuit order, then by session.
    QSqlQuery q = base_.executer(
        "SELECT c.IDCircuit, c.Nom, e.Seance FROM Circuit c JOIN Essais e ON e.IDCircuit = c.IDCircuit "
        "WHERE c.IDTournoi = ? ORDER BY c.OrdreCircuit, c.IDCircuit, e.Seance",
        {idTournoi_});
    while (q.next()) {
        const long long idCircuit = q.value(0).toLongLong();
        const int numero = q.value(2).toInt();
        const QString circuit = q.value(1).toString().trimmed();
        t.lignes.push_back({TitreVisualisation(numero, circuit), circuit});
        t.liens.append(QStringLiteral("/seance?circuit=%1&seance=%2").arg(idCircuit).arg(numero));
    }
    // Race lines are listed after every session line, for circuits that already have a Course row
    // placed at a table. The race rows are matched through IDCourse equal to the circuit's id.
    QSqlQuery courses = base_.executer(
        "SELECT c.IDCircuit, c.Nom, c.Validee FROM Circuit c WHERE c.IDTournoi = ? AND EXISTS "
        "(SELECT 1 FROM Course WHERE Course.IDCourse = c.IDCircuit AND Course.TableCourse > 0) "
        "ORDER BY c.OrdreCircuit, c.IDCircuit",
        {idTournoi_});
    while (courses.next()) {
        const QString circuit = courses.value(1).toString().trimmed();
        const QString titre = QStringLiteral("Course du Grand prix de %1").arg(circuit);
        // A nonzero Validee adds the same suffix the race page puts in its title.
        t.lignes.push_back(
            {courses.value(2).toLongLong() != 0 ? titre + QStringLiteral(" — Course validée") : titre,
             circuit});
        t.liens.append(QStringLiteral("/course?circuit=%1").arg(courses.value(0).toLongLong()));
    }
    return t;
}

bool PagesResultats::course(const QString& requete, TableauPage* t) const {
    bool ok = false;
    // A missing or non-numeric circuit, or one NomCircuit gives no name for, makes the page
    // unknown.
    const long long idCircuit = QUrlQuery(requete).queryItemValue("circuit").toLongLong(&ok);
    const QString circuit = ok ? NomCircuit(base_, idCircuit, idTournoi_) : QString();
    if (circuit.isEmpty()) {
        return false;
    }
    t->titre = QStringLiteral("Course du Grand prix de %1").arg(circuit);
    if (CourseValidee(base_, idCircuit)) {
        t->titre += QStringLiteral(" — Course validée");
    }
    t->recherche = true;
    // Column 0, the table, starts each group. Column 3, the team, is the one cut short.
    t->colonneGroupe = 0;
    t->colonneCourte = 3;
    t->siVide = QStringLiteral("Placement pas encore fait");
    t->colonnes = {QStringLiteral("Table"),  QStringLiteral("Grille"), QStringLiteral("Pilote"),
                   QStringLiteral("Écurie"), QStringLiteral("Cl."),    QStringLiteral("Points")};
    // Table by table in grid order; places (or the retirement) and points appear once the table's
    // sheet is saved.
    QSqlQuery q = base_.executer(
        "SELECT Course.TableCourse, Course.OrdreTable, Pilote.Pseudo, Ecurie.Nom, Course.Classement, "
        "Course.Points, Course.Abandon "
        "FROM Course INNER JOIN Inscription ON Course.IDPilote = Inscription.IDInscription "
        "AND Inscription.IDTournoi = ? INNER JOIN Pilote ON Inscription.IDPseudo = Pilote.IDPseudo "
        "LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie "
        "WHERE Course.IDCourse = ? AND Course.TableCourse > 0 "
        "ORDER BY Course.TableCourse, Course.OrdreTable, Course.IDPilote",
        {idTournoi_, idCircuit});
    while (q.next()) {
        // A non-blank Abandon means a retirement. A row counts as entered when it has one or a
        // Classement above 0, so with Classement 0 and no Abandon, the place and points stay
        // blank.
        const bool abandon = !q.value(6).toString().trimmed().isEmpty();
        const bool saisie = abandon || q.value(4).toInt() > 0;
        const QString place = abandon ? TexteAbandon(q.value(6).toString()) : q.value(4).toString();
        t->lignes.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
                             q.value(3).toString().trimmed(), saisie ? place : QString(),
                             saisie ? TexteTotal(q.value(5).toDouble()) : QString()});
    }
    return true;
}

bool PagesResultats::seance(const QString& requete, TableauPage* t) const {
    const QUrlQuery q(requete);
    bool ok1 = false;
    bool ok2 = false;
    CleSeance cle;
    cle.IDTournoi = idTournoi_;
    cle.IDCircuit = q.queryItemValue("circuit").toLongLong(&ok1);
    cle.Seance = q.queryItemValue("seance").toInt(&ok2);
    // Both parameters must parse as numbers before the circuit is looked up.
    const QString circuit = ok1 && ok2 ? NomCircuit(base_, cle.IDCircuit, idTournoi_) : QString();
    if (circuit.isEmpty()) {
        return false;
    }
    // Until the desk opens a session the settings provide for, its page says so, and fills in once
    // the session is open.
    const QVariant idEssais = base_.valeur("SELECT IDEssais FROM Essais WHERE IDCircuit = ? AND Seance = ?",
                                           {cle.IDCircuit, cle.Seance});
    // A session with no Essais row is shown only when its number is within the settings' count;
    // session 4 of a three-session tournament is a 404.
    if (!idEssais.isValid() && !seancePrevue(cle.Seance)) {
        return false;
    }
    // vue=final picks the circuit ranking; the two tabs link both views of the same session.
    const bool final = q.queryItemValue("vue") == QLatin1String("final");
    const QString titre = TitreVisualisation(cle.Seance, circuit);
    t->titre = final ? titre + QStringLiteral(" — classement final") : titre;
    const QString lien = QStringLiteral("/seance?circuit=%1&seance=%2").arg(cle.IDCircuit).arg(cle.Seance);
    t->onglets = {{QStringLiteral("Séance"), lien},
                  {QStringLiteral("Classement final"), lien + QStringLiteral("&vue=final")}};
    t->ongletActif = final ? 1 : 0;
    t->colonnes = {QStringLiteral("Cl."), QStringLiteral("Pilote"), QStringLiteral("Total"),
                   QStringLiteral("Temps")};
    t->siVide = QStringLiteral("Séance pas encore commencée");
    // A session not yet opened answers with no lines, so the page shows siVide and the script
    // keeps polling until rows appear.
    if (!idEssais.isValid()) {
        return true;
    }
    cle.IDEssais = idEssais.toLongLong();
    const DonneesVisualisation d = ChargerVisualisation(base_, cle);
    for (const LigneVisualisation& l : final ? d.final : d.seance) {
        t->lignes.push_back({QString::number(l.Classement), l.resultat.Pseudo,
                             TexteTotalEssai(l.resultat.Total), TexteTemps(l.resultat)});
    }
    return true;
}

bool PagesResultats::seancePrevue(int seance) const {
    const QString essais =
        base_.valeur("SELECT Essais FROM Tournoi WHERE IDTournoi = ?", {idTournoi_}).toString();
    // Sessions are numbered from 1 up to the count NombreSeances draws from the tournament's
    // Essais text.
    return seance >= 1 && seance <= NombreSeances(essais);
}

bool PagesResultats::classement(const QString& requete, TableauPage* t) const {
    const QString genre = QUrlQuery(requete).queryItemValue("genre");
    // Final is the kind for "pilotes". Any genre other than the three named is a 404.
    GenreClassement choisi = GenreClassement::Final;
    if (genre == QLatin1String("ecuries")) {
        choisi = GenreClassement::Ecurie;
        t->titre = QStringLiteral("Classement des écuries");
    } else if (genre == QLatin1String("essais")) {
        choisi = GenreClassement::Essais;
        t->titre = QStringLiteral("Classement des essais");
    } else if (genre == QLatin1String("pilotes")) {
        t->titre = QStringLiteral("Classement final");
    } else {
        return false;
    }
    const bool ecuries = choisi == GenreClassement::Ecurie;
    t->colonnes = ecuries
                      ? QStringList{QStringLiteral("Cl."), QStringLiteral("Écurie"), QStringLiteral("Points")}
                      : QStringList{QStringLiteral("Cl."), QStringLiteral("Pilote"), QStringLiteral("Écurie"),
                                    QStringLiteral("Points")};
    // Computed afresh for each answer, as the ranking window computes it, without writing a total.
    t->colonneCourte = ecuries ? -1 : 2;
    for (const LigneClassement& l : ClassementCalcule(base_, idTournoi_, choisi)) {
        // Each line holds the position and name, then the team for pilot rankings only, then the
        // points.
        QStringList ligne{QString::number(l.position), l.nom};
        if (!ecuries) {
            ligne << l.ecurie;
        }
        ligne << TexteTotal(l.points);
        t->lignes.push_back(ligne);
    }
    return true;
}

}  // namespace bolidor
