/*
 * Implements the scripted prompts used by tests. Each call records a Message tagged with its
 * genre, then takes the next answer from the matching queue, or a fixed fallback when that queue
 * is empty. textesAffiches and nombre read the record afterwards.
 */
#include "core/platform/invites.h"

namespace bolidor {

void InvitesScriptees::informer(const QString& titre, const QString& texte, Icone icone) {
    messages.push_back({titre, texte, icone, QStringLiteral("informer")});
}

bool InvitesScriptees::demanderOuiNon(const QString& titre, const QString& texte, Icone icone,
                                      bool nonParDefaut) {
    messages.push_back({titre, texte, icone, QStringLiteral("ouinon"), nonParDefaut});
    // An empty queue answers No.
    if (reponsesOuiNon.empty()) {
        return false;
    }
    const bool r = reponsesOuiNon.front();
    reponsesOuiNon.pop_front();
    return r;
}

Reponse InvitesScriptees::demanderOuiNonAnnuler(const QString& titre, const QString& texte, Icone icone) {
    // With no three-way answer scripted, the next Yes / No answer is used instead, so this path
    // never yields Annuler. The message demanderOuiNon just recorded is relabelled, so each
    // question leaves a single message.
    if (reponsesOuiNonAnnuler.empty()) {
        const bool oui = demanderOuiNon(titre, texte, icone);
        messages.back().genre = QStringLiteral("ouinonannuler");
        return oui ? Reponse::Oui : Reponse::Non;
    }
    messages.push_back({titre, texte, icone, QStringLiteral("ouinonannuler")});
    const Reponse r = reponsesOuiNonAnnuler.front();
    reponsesOuiNonAnnuler.pop_front();
    return r;
}

QString InvitesScriptees::choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                                         const QString& nomInitial) {
    // Only the filter is kept, in filtresDemandes; the folder and the initial name are not
    // recorded.
    Q_UNUSED(dossier);
    Q_UNUSED(nomInitial);
    messages.push_back({titre, QString(), Icone::Aucune, QStringLiteral("fichier")});
    filtresDemandes.append(filtre);
    if (fichiers.empty()) {
        return {};
    }
    QString f = fichiers.front();
    fichiers.pop_front();
    return f;
}

QString InvitesScriptees::demanderTexte(const QString& titre, const QString& texte,
                                        const QString& valeurInitiale, bool* ok) {
    Q_UNUSED(valeurInitiale);
    // Text questions are recorded with the Question icon.
    messages.push_back({titre, texte, Icone::Question, QStringLiteral("texte")});
    if (textes.empty()) {
        if (ok != nullptr) {
            *ok = false;
        }
        return {};
    }
    QString t = textes.front();
    textes.pop_front();
    if (ok != nullptr) {
        *ok = true;
    }
    return t;
}

QString InvitesScriptees::demanderMotDePasse(const QString& titre, const QString& texte, bool* ok) {
    messages.push_back({titre, texte, Icone::Question, QStringLiteral("motdepasse")});
    // ok is set on both paths whenever the caller passes it.
    const bool donne = !motsDePasse.empty();
    if (ok != nullptr) {
        *ok = donne;
    }
    if (!donne) {
        return {};
    }
    QString m = motsDePasse.front();
    motsDePasse.pop_front();
    return m;
}

QStringList InvitesScriptees::textesAffiches() const {
    QStringList l;
    for (const auto& m : messages) {
        l.append(m.texte);
    }
    return l;
}

// Titles are compared exactly, with case.
int InvitesScriptees::nombre(const QString& titre) const {
    int n = 0;
    for (const auto& m : messages) {
        if (m.titre == titre) {
            ++n;
        }
    }
    return n;
}

}  // namespace bolidor
