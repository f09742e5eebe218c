/*
 * Loads the registration desk's two lists for one tournament with its cash and cheque totals,
 * formats amounts as text, and clears attendance. ChargerListeInscription runs two queries in
 * turn. The first reads every pilot with its player for the left list. The second reads this
 * tournament's registrations joined to pilot, player and, when there is one, team; each row is
 * coloured and its amount added to one total. RemettreAZeroPresence runs its single update inside
 * a Transaction.
 */
#include "core/registration/liste_inscription.h"

#include <charconv>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"

namespace bolidor {

DonneesListeInscription ChargerListeInscription(const BaseDeDonnees& base, long long idTournoi) {
    DonneesListeInscription d;
    QSqlQuery pilotes = base.executer(
        QStringLiteral("SELECT Pilote.IDPseudo, Pilote.Pseudo, Pilote.Championnat, Joueur.Nom, Joueur.Prenom "
                       "FROM Joueur, Pilote WHERE Pilote.IDJoueur = Joueur.ID ORDER BY Pilote.Pseudo"));
    while (pilotes.next()) {
        d.pilotes.push_back({pilotes.value(0).toLongLong(), TexteValeur(pilotes.value(1)),
                             TexteValeur(pilotes.value(3)), TexteValeur(pilotes.value(4)),
                             TexteValeur(pilotes.value(2))});
    }

    // The team shown is the one of this tournament's registration, read in the same pass.
    QSqlQuery inscrits = base.executer(
        QStringLiteral(
            "SELECT Pilote.IDPseudo, Pilote.Pseudo, Joueur.Nom, Joueur.Prenom, Inscription.IDInscription, "
            "Inscription.Paiment, Inscription.Somme, Inscription.Confirmation, Ecurie.Nom AS NomEcurie "
            "FROM Inscription INNER JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
            "INNER JOIN Joueur ON Joueur.ID = Pilote.IDJoueur "
            "LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie "
            "WHERE Inscription.IDTournoi = ? ORDER BY Inscription.IDInscription, Pilote.Pseudo"),
        {idTournoi});
    while (inscrits.next()) {
        LigneInscrit l;
        l.IDPseudo = inscrits.value(0).toLongLong();
        l.Pseudo = TexteValeur(inscrits.value(1));
        l.Nom = TexteValeur(inscrits.value(2));
        l.Prenom = TexteValeur(inscrits.value(3));
        const long long numero = inscrits.value(4).toLongLong();
        // An IDInscription of 0, which is also what toLongLong gives for a null, means not
        // numbered yet; it is shown as one blank rather than "0".
        l.Numero = numero == 0 ? QStringLiteral(" ") : QString::number(numero);
        const QString paiment = TexteValeur(inscrits.value(5));
        const float somme = static_cast<float>(NombreValeur(inscrits.value(6)));
        l.Ecurie = TexteValeur(inscrits.value(8));
        // Presence sets blue first and the payment test below may override it, so a present pilot
        // who has not paid is red.
        if (TexteValeur(inscrits.value(7)) == QStringLiteral("O")) {
            l.couleur = CouleurInscrit::Bleue;
        }
        // A payment code starting with 'N' adds nothing to either total; otherwise its second
        // character picks the total. For example, "OC" with Somme 15 adds 15 to the cheque total,
        // and a code matching neither counts nowhere.
        if (paiment.startsWith(u'N')) {
            l.couleur = CouleurInscrit::Rouge;
        } else if (paiment.size() >= 2 && paiment.at(1) == u'C') {
            d.cheque += somme;
        } else if (paiment.size() >= 2 && paiment.at(1) == u'L') {
            d.liquide += somme;
        }
        d.inscrits.push_back(std::move(l));
    }
    return d;
}

QString TexteMontant(float montant) {
    char tampon[64];
    // Fixed format with no precision gives the shortest digits that read back to the same float,
    // always with a point whatever the locale: 12.5f gives "12.5".
    const auto r = std::to_chars(tampon, tampon + sizeof(tampon), montant, std::chars_format::fixed);
    if (r.ec != std::errc()) {
        // When to_chars reports an error, TexteDecimalPoint formats the value instead.
        return TexteDecimalPoint(static_cast<double>(montant));
    }
    QString texte = QString::fromLatin1(tampon, r.ptr - tampon);
    // A negative zero prints as "-0" and is shown without its sign.
    if (texte == QStringLiteral("-0")) {
        texte = QStringLiteral("0");
    }
    return texte;
}

bool RemettreAZeroPresence(const BaseDeDonnees& base, Invites& invites, long long idTournoi) {
    Transaction transaction(base);
    const bool ok = PasserRequete(
        base, invites, QStringLiteral("UPDATE Inscription SET Confirmation = 'N' WHERE IDTournoi = ?"),
        {idTournoi});
    // The commit is tried even when the update failed; the result is true only when both succeed.
    const bool valide = transaction.valider();
    return ok && valide;
}

}  // namespace bolidor
