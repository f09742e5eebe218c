/*
 * Black-box tests of the results web server over real sockets. Each test starts from a tournament
 * seeded by the EssaisTest fixture and runs a ServeurResultats on a loopback port chosen by the
 * system. It then sends it raw HTTP, one request per connection through Demander. Statut and Corps
 * split the answer, and the fixture's get and json wrap the round trip. The seeded names carry
 * HTML markup and the player carries contact details, so every page can be checked for escaping
 * and for keeping private data out. The tests cover page contents, refused requests, connection
 * caps, line endings, page caching, phases not yet started and switching to another tournament.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include "core/web/pages_resultats.h"
#include "core/web/serveur_resultats.h"
#include "support/essais_test.h"

namespace bolidor::test {
namespace {

// The client waits by turning this thread's event loop; the server answers from its own thread. A
// client address of the loopback's other than 127.0.0.1 stands for another device of the room.
QByteArray Demander(quint16 port, const QByteArray& requete, const QHostAddress& depuis = {}) {
    QTcpSocket client;
    // Binding first fixes the client address the server sees, which is how the per-address limits
    // are reached from a single machine.
    if (!depuis.isNull()) {
        client.bind(depuis);
    }
    client.connectToHost(QHostAddress::LocalHost, port);
    QByteArray recu;
    bool ecrit = false;
    // Five seconds bound the whole exchange, so a server that never closes ends the loop and the
    // test fails on the content instead of hanging.
    const QDeadlineTimer limite(5000);
    while (!limite.hasExpired()) {
        // The socket only connects, writes and reads while this thread's event loop runs, so each
        // turn gives it up to 20 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The ecrit flag sends the request once, on the first turn that finds the connection
        // established.
        if (!ecrit && client.state() == QAbstractSocket::ConnectedState) {
            client.write(requete);
            ecrit = true;
        }
        recu += client.readAll();
        // The server closing its side marks the end of the answer; an unconnected state seen
        // before writing is ignored, since the connection may still be opening.
        if (ecrit && client.state() == QAbstractSocket::UnconnectedState) {
            break;
        }
    }
    // Bytes that arrived together with the close are collected by this last read.
    return recu + client.readAll();
}

// The code sits at offsets 9 to 11 of a status line such as "HTTP/1.1 404 Not Found"; an empty
// answer gives 0.
int Statut(const QByteArray& reponse) {
    return reponse.mid(9, 3).toInt();
}
// The body starts four bytes past the first CRLF CRLF, the blank line that ends the headers.
QByteArray Corps(const QByteArray& reponse) {
    return reponse.mid(reponse.indexOf("\r\n\r\n") + 4);
}

// The fixture adds to EssaisTest's tournament two registrations, their session 1 results and a
// half-saved race, then serves that base. Every test reaches the server through port.
class ServeurResultatsTest : public EssaisTest {
  protected:
    void SetUp() override {
        EssaisTest::SetUp();
        const long long t = contexte.IDTournoiCourant;
        // Markup in the team and pilot names lets each page be checked for escaping.
        const long long idEcurie = ecurie(QStringLiteral("<b>Rouge & Noir</b>"));
        const long long idJoueur = joueur(QStringLiteral("DUPONT"), QStringLiteral("Jean"));
        // Contact details that no page or JSON answer may contain.
        executer(
            "UPDATE Joueur SET EMail = 'jean@exemple.fr', Tel = '0601020304', Adresse1 = '3 rue Secrète' "
            "WHERE ID = ?",
            {idJoueur});
        // Registration 1 is the player's pilot, named with a script and placed in the team;
        // registration 2 is Zorro, with no team.
        inscription(t, pilote(idJoueur, QStringLiteral("<script>alert(1)</script>")), 1, idEcurie);
        piloteInscrit(t, QStringLiteral("Zorro"), 2);
        // Session 1 totals are 30 for registration 1 and 20 for Zorro.
        resultat(idSeance1, 1, 30, 1, 5, 3);
        resultat(idSeance1, 2, 20, 1, 0, 0);
        // What the desk's ranking window stored last: the pages compute their own.
        executer("UPDATE Inscription SET Points = 99 WHERE IDTournoi = ? AND IDInscription = 2", {t});
        // The race: table 1 saved, table 2 seated only.
        executer(
            "INSERT INTO Course (IDCourse, IDPilote, IDEcurie, TableCourse, OrdreTable, Classement, Total, "
            "Points) VALUES (?, 2, 0, 1, 1, 1, 15, 7), (?, 1, ?, 2, 3, 0, 0, 12)",
            {idCircuit, idCircuit, idEcurie});
        QString erreur;
        // With port 0 the system picks a free port, and port() reports the one actually bound.
        ASSERT_TRUE(serveur.demarrer(base, t, QHostAddress::LocalHost, 0, &erreur)) << qPrintable(erreur);
        port = serveur.port();
    }

    QByteArray get(const QByteArray& cible) {
        return Demander(port, "GET " + cible + " HTTP/1.1\r\nHost: x\r\n\r\n");
    }
    // Besides parsing, every JSON call checks the 200 status and the JSON content type, printing
    // the raw answer when either is wrong.
    QJsonObject json(const QByteArray& cible) {
        const QByteArray r = get(cible);
        EXPECT_EQ(Statut(r), 200) << r.constData();
        EXPECT_TRUE(r.contains("Content-Type: application/json")) << r.constData();
        return QJsonDocument::fromJson(Corps(r)).object();
    }

    ServeurResultats serveur;
    quint16 port = 0;
};

TEST_F(ServeurResultatsTest, LApostropheStockeeSAfficheEnApostropheTypographique) {
    executer("UPDATE Pilote SET Pseudo = 'D´HIVER' WHERE Pseudo = 'Zorro'");
    executer("UPDATE Ecurie SET Nom = 'L´Équipe' WHERE Nom = '<b>Rouge & Noir</b>'");
    // Ranking rows are [rank, pilot, team, points]; row 0 is the team's pilot and row 1 is the
    // renamed Zorro.
    const QJsonArray pilotes = json("/api/classement?genre=pilotes")["lignes"].toArray();
    ASSERT_EQ(pilotes.size(), 2);
    EXPECT_EQ(pilotes[0][2].toString(), QStringLiteral("L’Équipe"));
    EXPECT_EQ(pilotes[1][1].toString(), QStringLiteral("D’HIVER"));
    const QByteArray html = get("/classement?genre=pilotes");
    EXPECT_TRUE(html.contains("D’HIVER")) << html.constData();
    EXPECT_FALSE(html.contains("´"));
}

TEST_F(ServeurResultatsTest, ChaquePageEtSonJsonMontrentLesResultats) {
    const QJsonObject circuits = json("/api/");
    EXPECT_EQ(circuits["lignes"][0][0].toString(), "1ère séance d'essais du Grand prix de Monaco");
    // The first link opens session 1 of the seeded circuit.
    const QString lien = circuits["liens"][0].toString();
    EXPECT_EQ(lien, QStringLiteral("/seance?circuit=%1&seance=1").arg(idCircuit));

    // The session in its order: lowest total first.
    const QJsonArray seance = json("/api" + lien.toUtf8())["lignes"].toArray();
    ASSERT_EQ(seance.size(), 2);
    // Zorro's 20 beats the 30 of registration 1, so he ranks first; names come back unescaped in
    // JSON.
    EXPECT_EQ(seance[0].toArray().toVariantList(), (QVariantList{"1", "Zorro", "20", "1'00''00"}));
    EXPECT_EQ(seance[1][1].toString(), "<script>alert(1)</script>");

    ASSERT_EQ(circuits["lignes"].toArray().size(), 2);
    EXPECT_EQ(circuits["lignes"][1][0].toString(), "Course du Grand prix de Monaco");
    const QJsonObject course = json("/api" + circuits["liens"][1].toString().toUtf8());
    // Race columns are table, grid, pilot, team, rank and points. Table 2 is only seated, so its
    // rank of 0 and its stored 12 points show as empty strings.
    EXPECT_EQ(
        QJsonDocument(course["lignes"].toArray()).toJson(QJsonDocument::Compact),
        R"([["1","1","Zorro","","1","7"],["2","3","<script>alert(1)</script>","<b>Rouge & Noir</b>","",""]])");

    // The 12 and 7 come from the race rows, and the 99 written in SetUp appears nowhere, so the
    // ranking is rebuilt from results.
    const QJsonArray pilotes = json("/api/classement?genre=pilotes")["lignes"].toArray();
    ASSERT_EQ(pilotes.size(), 2);
    EXPECT_EQ(pilotes[0].toArray().toVariantList(),
              (QVariantList{"1", "<script>alert(1)</script>", "<b>Rouge & Noir</b>", "12"}));
    EXPECT_EQ(pilotes[1].toArray().toVariantList(), (QVariantList{"2", "Zorro", "", "7"}));
    // Only registration 1 has a team, hence one team line.
    EXPECT_EQ(json("/api/classement?genre=ecuries")["lignes"].toArray().size(), 1);
    EXPECT_EQ(json("/api/classement?genre=essais")["titre"].toString(), "Classement des essais");

    // Every HTML page plus the stylesheet and script must load, must not show the raw markup and
    // must leave out the contact details.
    for (const QByteArray& page :
         {QByteArray("/"), lien.toUtf8(), QByteArray("/classement?genre=pilotes"),
          circuits["liens"][1].toString().toUtf8(), QByteArray("/style.css"), QByteArray("/app.js")}) {
        const QByteArray r = get(page);
        EXPECT_EQ(Statut(r), 200) << page.constData();
        EXPECT_FALSE(r.contains("<script>alert")) << page.constData();
        EXPECT_FALSE(r.contains("<b>Rouge")) << page.constData();
        EXPECT_FALSE(r.contains("jean@exemple.fr") || r.contains("0601020304") || r.contains("rue Secr"));
    }
    const QByteArray html = get(lien.toUtf8());
    EXPECT_TRUE(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    // The HTML table names the JSON address its rows come from.
    EXPECT_TRUE(html.contains("data-api=\"/api/seance?circuit=")) << html.constData();
    EXPECT_FALSE(html.contains("mon pseudo"));
    // The circuit's ranking keeps each pilot's best session; the session page offers it as a tab.
    resultat(EssaisTest::seance(2), 1, 15);
    const QJsonObject final = json("/api" + lien.toUtf8() + "&vue=final");
    EXPECT_EQ(final["lignes"][0][1].toString(), "<script>alert(1)</script>");
    EXPECT_EQ(final["lignes"][0][2].toString(), "15");
    EXPECT_EQ(json("/api" + lien.toUtf8())["lignes"][0][1].toString(), "Zorro");
    EXPECT_TRUE(html.contains("vue=final\">Classement final</a>")) << html.constData();
    // The tab of the current view is marked with aria-current.
    EXPECT_TRUE(get(lien.toUtf8() + "&vue=final").contains("vue=final\" aria-current=\"page\">"));

    // The seating: the search box, and a line where table 2 starts.
    const QByteArray placement = get(circuits["liens"][1].toString().toUtf8());
    EXPECT_TRUE(placement.contains("mon pseudo"));
    EXPECT_EQ(placement.count("<tr class=\"debut\">"), 1);
    // Rows are grouped by column 0, which holds the table number.
    EXPECT_EQ(course["colonneGroupe"].toInt(), 0);
}

// Each case goes on its own connection. Writing methods get 405. Unknown pages and parameters get
// 404, as do unknown circuits, a path climbing out of the root and an absolute URL. A line that is
// not a request gets 400, and a target as long as kTailleRequeteMax gets 413.
TEST_F(ServeurResultatsTest, RefuseCeQuiNestPasUneLecture) {
    const struct {
        QByteArray requete;
        int statut;
    } cas[] = {
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", 405},
        {"DELETE /classement?genre=pilotes HTTP/1.1\r\n\r\n", 405},
        {"GET /parametres HTTP/1.1\r\n\r\n", 404},
        {"GET /../bdTournoiBolidor.db HTTP/1.1\r\n\r\n", 404},
        {"GET /classement?genre=joueurs HTTP/1.1\r\n\r\n", 404},
        {"GET /seance?circuit=999&seance=1 HTTP/1.1\r\n\r\n", 404},
        {"GET /seance?circuit=abc HTTP/1.1\r\n\r\n", 404},
        {"GET /course?circuit=999 HTTP/1.1\r\n\r\n", 404},
        {"GET http://ailleurs/ HTTP/1.1\r\n\r\n", 404},
        {"n'importe quoi\r\n\r\n", 400},
        {"GET /" + QByteArray(ServeurResultats::kTailleRequeteMax, 'a') + " HTTP/1.1\r\n\r\n", 413},
    };
    for (const auto& c : cas) {
        const QByteArray r = Demander(port, c.requete);
        // Only the first 60 bytes of the request are printed, so the oversized case stays
        // readable.
        EXPECT_EQ(Statut(r), c.statut) << c.requete.left(60).constData() << "\n" << r.constData();
    }
    // A refused method lists the allowed ones in an Allow header.
    EXPECT_TRUE(Demander(port, "PUT / HTTP/1.1\r\n\r\n").contains("Allow: GET, HEAD"));
    // Refused requests changed nothing and the server still answers.
    EXPECT_EQ(Statut(get("/")), 200);
}

// Idle connections from client addresses of the loopback, n per address from 127.0.0.(premiere) on,
// once the server has taken what it will take of them.
std::vector<std::unique_ptr<QTcpSocket>> ConnexionsMuettes(quint16 port, int nombre, int parAdresse,
                                                           const ServeurResultats& serveur, int attendues,
                                                           int premiere = 1) {
    std::vector<std::unique_ptr<QTcpSocket>> ouvertes;
    for (int i = 0; i < nombre; ++i) {
        ouvertes.push_back(std::make_unique<QTcpSocket>());
        // Socket i binds 127.0.0.(premiere + i / parAdresse). With parAdresse 4 and premiere 2,
        // sockets 0 to 3 use .2 and sockets 4 to 7 use .3.
        ouvertes.back()->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(premiere + i / parAdresse)));
        ouvertes.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    const QDeadlineTimer limite(2000);
    // Waits until the server counts attendues connections, or two seconds pass.
    while (!limite.hasExpired() && serveur.connexionsOuvertes() < attendues) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // About 200 ms more, so any connection the server accepted beyond the expected count would
    // show in connexionsOuvertes.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The sockets stay open, sending nothing, until the caller destroys them.
    return ouvertes;
}

TEST_F(ServeurResultatsTest, LesConnexionsSimultaneesSontBornees) {
    // Many devices of the room at once: the overall cap holds.
    const int parAdresse = ServeurResultats::kConnexionsParAdresseMax;
    // Each address opens exactly its per-address allowance, so only the overall cap can stop the
    // five extra connections.
    auto ouvertes = ConnexionsMuettes(port, ServeurResultats::kConnexionsMax + 5, parAdresse, serveur,
                                      ServeurResultats::kConnexionsMax, 2);
    EXPECT_EQ(serveur.connexionsOuvertes(), ServeurResultats::kConnexionsMax);
    // Destroying the sockets closes them, and the server must count none within three seconds.
    ouvertes.clear();
    const QDeadlineTimer fin(3000);
    while (!fin.hasExpired() && serveur.connexionsOuvertes() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(serveur.connexionsOuvertes(), 0);
    // Once the idle clients have gone, a phone is served again.
    EXPECT_EQ(Statut(get("/")), 200);
}

TEST_F(ServeurResultatsTest, UnAppareilNePrendPasLaPlaceDesAutres) {
    // One device opens many connections and sends nothing: it gets its share, no more.
    auto muettes = ConnexionsMuettes(port, 3 * ServeurResultats::kConnexionsParAdresseMax, 1000, serveur,
                                     ServeurResultats::kConnexionsParAdresseMax);
    EXPECT_EQ(serveur.connexionsOuvertes(), ServeurResultats::kConnexionsParAdresseMax);
    const QHostAddress autre(QStringLiteral("127.0.0.2"));
    EXPECT_EQ(Statut(Demander(port, "GET / HTTP/1.1\r\n\r\n", autre)), 200);
    // Its idle connections are dropped soon, though it keeps them open.
    const QDeadlineTimer limite(ServeurResultats::kDelaiRequeteMs + 1500);
    while (!limite.hasExpired() && serveur.connexionsOuvertes() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(serveur.connexionsOuvertes(), 0);
    const QDeadlineTimer fermeture(1000);
    // The drop must reach the client side too, not just the server's count.
    while (!fermeture.hasExpired() && muettes.front()->state() != QAbstractSocket::UnconnectedState) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(muettes.front()->state(), QAbstractSocket::UnconnectedState);
}

TEST_F(ServeurResultatsTest, LesFinsDeLigneDeChaqueClientSontComprises) {
    // The requests use full CRLF, bare LF, HTTP/1.0 with no Host header, and LF mixed with CRLF.
    for (const QByteArray& requete :
         {QByteArray("GET /api/ HTTP/1.1\r\nHost: x\r\n\r\n"), QByteArray("GET /api/ HTTP/1.1\nHost: x\n\n"),
          QByteArray("GET /api/ HTTP/1.0\n\n"), QByteArray("GET /api/ HTTP/1.1\nHost: x\r\n\r\n")}) {
        const QByteArray r = Demander(port, requete);
        EXPECT_EQ(Statut(r), 200) << requete.constData();
        // A body starting with "{" shows the headers ended where expected and the JSON followed.
        EXPECT_TRUE(Corps(r).startsWith("{")) << r.constData();
    }
}

TEST_F(ServeurResultatsTest, UnePageEstCalculeeUneFoisParChangement) {
    const QByteArray page = "/classement?genre=pilotes";
    // pagesCalculees counts page builds: five identical requests build the page once and return
    // byte-identical answers.
    const long long avant = serveur.pagesCalculees();
    const QByteArray premiere = get(page);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(get(page), premiere);
    }
    EXPECT_EQ(serveur.pagesCalculees(), avant + 1);
    // A commit of the desk shows at the next request.
    executer("UPDATE Pilote SET Pseudo = 'Zorro le Rapide' WHERE Pseudo = 'Zorro'");
    const QByteArray apres = get(page);
    EXPECT_TRUE(apres.contains("Zorro le Rapide")) << apres.constData();
    // The write to the base makes the next request rebuild the page, and the one after reuses that
    // build.
    EXPECT_EQ(serveur.pagesCalculees(), avant + 2);
    EXPECT_EQ(get(page), apres);
    EXPECT_EQ(serveur.pagesCalculees(), avant + 2);
}

TEST_F(ServeurResultatsTest, UnAbandonSeLitSurLePlacement) {
    const QByteArray page = "/api/course?circuit=" + QByteArray::number(idCircuit);
    const struct {
        QString code;
        QString texte;
    } cas[] = {{"M", "Abandon — Moteur"}, {"F", "Abandon — Pneu/Frein"},
               {"S", "Abandon — Sortie"}, {"P", "Abandon — Surplace"},
               {"A", "Abandon"},          {"", ""}};
    // Each code is set on the unranked row of registration 1 with 2 points. Column 4 shows the
    // code's text, and column 5 shows the points only when a code is set; the empty code leaves
    // both empty.
    for (const auto& c : cas) {
        executer(
            "UPDATE Course SET Abandon = ?, Classement = 0, Points = 2 WHERE IDCourse = ? AND IDPilote = 1",
            {c.code, idCircuit});
        const QJsonArray ligne = json(page)["lignes"][1].toArray();
        EXPECT_EQ(ligne[4].toString(), c.texte) << qPrintable(c.code);
        EXPECT_EQ(ligne[5].toString(), c.code.isEmpty() ? QString() : QStringLiteral("2"))
            << qPrintable(c.code);
    }
    const QJsonObject course = json(page);
    EXPECT_EQ(course["colonnes"][1].toString(), "Grille");
    // Column 3, the team, is the short one: the HTML cuts it with class court and gives the whole
    // escaped name as its title.
    EXPECT_EQ(course["colonneCourte"].toInt(), 3);
    // The team is kept to one line, whole in its tooltip; the "mon pseudo" answer names the grid.
    const QByteArray html = get("/course?circuit=" + QByteArray::number(idCircuit));
    EXPECT_TRUE(html.contains("<td class=\"court\" title=\"&lt;b&gt;Rouge &amp; Noir&lt;/b&gt;\">"))
        << html.constData();
    EXPECT_TRUE(get("/app.js").contains("', grille '"));
}

TEST_F(ServeurResultatsTest, UnePhaseQuiNaPasCommenceLeDitSousLaNavigation) {
    const QByteArray circuit = QByteArray::number(idCircuit);
    // A second circuit, Spa, that has no seating.
    const long long autre = EssaisTest::circuit(contexte.IDTournoiCourant, QStringLiteral("Spa"), 2);
    const struct {
        QByteArray page;
        int statut;
        QByteArray phrase;
    } cas[] = {
        {"/seance?circuit=" + circuit + "&seance=2", 200, "Séance pas encore commencée"},
        {"/seance?circuit=" + circuit + "&seance=2&vue=final", 200, "Séance pas encore commencée"},
        {"/course?circuit=" + QByteArray::number(autre), 200, "Placement pas encore fait"},
        {"/seance?circuit=" + circuit + "&seance=3", 404, ""},
        {"/seance?circuit=999&seance=2", 404, ""},
    };
    for (const auto& c : cas) {
        const QByteArray r = get(c.page);
        EXPECT_EQ(Statut(r), c.statut) << c.page.constData();
        // A phase with nothing yet still gets the navigation and its table, hidden but with its
        // data-api address, and shows its sentence in the paragraph with id vide.
        if (c.statut == 200) {
            EXPECT_TRUE(r.contains("<nav><a href=\"/\">Circuits</a>")) << r.constData();
            EXPECT_TRUE(r.contains(QByteArray("<p id=\"vide\">" + c.phrase + "</p>"))) << r.constData();
            EXPECT_TRUE(r.contains("<table data-api=\"/api/")) << r.constData();
            EXPECT_TRUE(r.contains("\" hidden><thead>")) << r.constData();
        }
    }
    // Once open, the same page lists its results and keeps the sentence hidden for the refresh.
    resultat(EssaisTest::seance(2), 2, 18);
    const QByteArray ouverte = get("/seance?circuit=" + circuit + "&seance=2");
    EXPECT_TRUE(ouverte.contains("<p id=\"vide\" hidden>")) << ouverte.constData();
    EXPECT_TRUE(ouverte.contains("<td>Zorro</td>")) << ouverte.constData();
}

TEST_F(ServeurResultatsTest, LesPagesSuiventLeTournoiOuvert) {
    const long long autre = tournoi(QStringLiteral("LYON"), QStringLiteral("2004"), QStringLiteral("O"),
                                    QStringLiteral("C2AT"), QStringLiteral("2D"), 2);
    // The running server is switched to the new tournament: the index takes its name as title, and
    // the old circuit's session answers 404.
    serveur.suivreTournoi(autre);
    EXPECT_EQ(json("/api/")["titre"].toString(), QStringLiteral("LYON"));
    EXPECT_EQ(Statut(get("/seance?circuit=" + QByteArray::number(idCircuit) + "&seance=1")), 404);
}

TEST_F(ServeurResultatsTest, LaConnexionDuServeurNeSaitQueLire) {
    QString erreur;
    ServeurResultats autre;
    // A first server bound to a port the system picks, which the next server then tries to take.
    ASSERT_TRUE(autre.demarrer(base, contexte.IDTournoiCourant, QHostAddress::LocalHost, 0, &erreur));
    // A second server on the same port is refused with a message.
    ServeurResultats meme;
    EXPECT_FALSE(
        meme.demarrer(base, contexte.IDTournoiCourant, QHostAddress::LocalHost, autre.port(), &erreur));
    EXPECT_TRUE(erreur.contains(QString::number(autre.port())));
    // A base path with no file behind it makes demarrer fail.
    EXPECT_FALSE(meme.demarrer(dossier() + "/absente.db", contexte.IDTournoiCourant, QHostAddress::LocalHost,
                               0, &erreur));
}

}  // namespace
}  // namespace bolidor::test
