/*
 * Keeps a version on the EssaisPilote row of one pilot in one session, so that two desks saving
 * the same trial result notice each other. VersionResultatEssai reads the stored version.
 * ResultatEssaiEnregistreAilleurs compares the stored row with the version read when the entry was
 * loaded, and tells the user when ConflitVersion reports a change. MarquerResultatEssai stamps the
 * next version. All three find the row through the same table, condition and values, and
 * ResumeSaisieEssai writes an entry as one line of text.
 */
#include "core/trials/version_essai.h"

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/texte.h"
#include "core/trials/saisie_essai.h"

namespace bolidor {

namespace {

// Read through IdxEssaisPiloteSeance.
const QString kTable = QStringLiteral("EssaisPilote");
const QString kCondition = QStringLiteral("IDEssais = ? AND IDPilote = ?");

// The order follows the placeholders of kCondition: the session's IDEssais first, then numero as
// IDPilote.
QVariantList valeurs(const CleSeance& cle, long long numero) {
    return {cle.IDEssais, numero};
}

QString nombre(const QString& texte, const QString& un, const QString& plusieurs) {
    const QString t = texte.trimmed().isEmpty() ? QStringLiteral("0") : texte.trimmed();
    // A blank count reads as 0, and only values above 1 take the plural: "" gives "0 coup", "1"
    // gives "1 sortie", "12" gives "12 coups".
    return t + u' ' + (ValeurNumerique(t) > 1 ? plusieurs : un);
}

}  // namespace

VersionLigne VersionResultatEssai(const BaseDeDonnees& base, const CleSeance& cle, long long numero) {
    return LireVersionLignes(base, kTable, kCondition, valeurs(cle, numero));
}

bool ResultatEssaiEnregistreAilleurs(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                     long long numero, std::optional<long long> chargee,
                                     const QString& action) {
    if (!chargee) {
        return false;
    }
    const std::optional<VersionLigne> stockee =
        ConflitVersion(base, kTable, kCondition, valeurs(cle, numero), *chargee);
    // Version 0: the result is gone (another desk deleted it), or was never saved with a version.
    if (!stockee || stockee->version == 0) {
        return false;
    }
    invites.informer(QString(),
                     TexteConflit(QStringLiteral("Le résultat du pilote n° %1").arg(numero),
                                  QStringLiteral("le"), *stockee, action),
                     Icone::Exclamation);
    return true;
}

bool MarquerResultatEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                          long long numero) {
    // With no row the version read is 0, so the first stamp writes 1.
    const long long nouvelle = VersionResultatEssai(base, cle, numero).version + 1;
    return MarquerVersion(base, invites, kTable, kCondition, valeurs(cle, numero), nouvelle);
}

QString ResumeSaisieEssai(const SaisieEssai& s) {
    const auto chiffre = [](const QString& t) { return static_cast<int>(ValeurNumerique(t)); };
    QStringList parties{TexteTemps(chiffre(s.Minutes), chiffre(s.Secondes), chiffre(s.Dixiemes)),
                        nombre(s.Coups, QStringLiteral("coup"), QStringLiteral("coups"))};
    if (s.Pneu >= 0 && s.Pneu < EntreesPneus().size()) {
        parties << EntreesPneus().at(s.Pneu);
    }
    parties << nombre(s.Sorties, QStringLiteral("sortie"), QStringLiteral("sorties"))
            << nombre(s.Erreurs, QStringLiteral("erreur"), QStringLiteral("erreurs"));
    return parties.join(QStringLiteral(", "));
}

}  // namespace bolidor
