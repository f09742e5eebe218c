#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

namespace bolidor {

enum class Icone { Aucune, Information, Exclamation, Critique, Question };
enum class Reponse { Oui, Non, Annuler };

// Every message, question and file choice of the program goes through this interface, so that the
// core reports without widgets and tests answer with a script.
class Invites {
  public:
    virtual ~Invites() = default;

    // A message with an OK button. An empty title shows the program's name.
    virtual void informer(const QString& titre, const QString& texte, Icone icone) = 0;
    // A Yes / No question; true for Yes. nonParDefaut makes No the default button (questions that
    // delete something).
    virtual bool demanderOuiNon(const QString& titre, const QString& texte, Icone icone,
                                bool nonParDefaut = false) = 0;
    // A Yes / No / Cancel question, Yes by default; Cancel (or Escape) goes back to where the user was.
    // Prompts without a Cancel button ask Yes / No.
    virtual Reponse demanderOuiNonAnnuler(const QString& titre, const QString& texte, Icone icone) {
        return demanderOuiNon(titre, texte, icone) ? Reponse::Oui : Reponse::Non;
    }
    // A file to open; filtre in Qt form ("Base bdTournoiBolidor (*.db)"); "" when cancelled.
    virtual QString choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                                   const QString& nomInitial) = 0;
    // A line of text; ok false when cancelled.
    virtual QString demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                                  bool* ok) = 0;
    // Opens a produced document with the desktop's application (nothing when BOLIDOR_NO_OPEN is set).
    virtual void ouvrirDocument(const QString& chemin) = 0;
    // A password, typed in a masked box and kept by the caller in memory only; ok false when
    // cancelled. Prompts that cannot ask one safely (the console) answer cancelled.
    virtual QString demanderMotDePasse(const QString& titre, const QString& texte, bool* ok) {
        Q_UNUSED(titre);
        Q_UNUSED(texte);
        if (ok != nullptr) {
            *ok = false;
        }
        return {};
    }

    // Prompts that belong to one window (a modeless one, beside the main window): shown over it, so
    // that the focus comes back to it. nullptr when these prompts serve every window alike.
    virtual std::unique_ptr<Invites> pourFenetre(QObject* fenetre) {
        Q_UNUSED(fenetre);
        return nullptr;
    }
};

// Scripted answers and a record of every prompt, for tests.
class InvitesScriptees : public Invites {
  public:
    struct Message {
        QString titre;
        QString texte;
        Icone icone;
        QString genre;  // "informer", "ouinon", "fichier", "texte", "motdepasse"
        bool nonParDefaut = false;
    };

    void informer(const QString& titre, const QString& texte, Icone icone) override;
    bool demanderOuiNon(const QString& titre, const QString& texte, Icone icone,
                        bool nonParDefaut = false) override;
    Reponse demanderOuiNonAnnuler(const QString& titre, const QString& texte, Icone icone) override;
    QString choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                           const QString& nomInitial) override;
    QString demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                          bool* ok) override;
    void ouvrirDocument(const QString& chemin) override { documentsOuverts.append(chemin); }
    QString demanderMotDePasse(const QString& titre, const QString& texte, bool* ok) override;

    // Answers used in order; when a queue is empty: No, "" (cancel), and a cancelled text.
    std::deque<bool> reponsesOuiNon;
    // Answers of Yes / No / Cancel questions; when empty, they take the next Yes / No answer.
    std::deque<Reponse> reponsesOuiNonAnnuler;
    std::deque<QString> fichiers;
    std::deque<QString> textes;
    // Passwords typed, in order; when empty the question is cancelled.
    std::deque<QString> motsDePasse;

    std::vector<Message> messages;
    QStringList filtresDemandes;
    QStringList documentsOuverts;

    // Texts of every message, in order.
    QStringList textesAffiches() const;
    int nombre(const QString& titre) const;
};

}  // namespace bolidor
