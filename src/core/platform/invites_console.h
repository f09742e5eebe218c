/*
 * Console prompts leave demanderOuiNonAnnuler and demanderMotDePasse to the base class. A
 * three-way question therefore gets Non through demanderOuiNon, and a password request comes back
 * cancelled.
 */
#pragma once

#include "core/platform/invites.h"

namespace bolidor {

// Prompts of the command-line commands: messages go to the error output, questions get No.
class InvitesConsole : public Invites {
  public:
    void informer(const QString& titre, const QString& texte, Icone icone) override;
    bool demanderOuiNon(const QString& titre, const QString& texte, Icone icone,
                        bool nonParDefaut = false) override;
    QString choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                           const QString& nomInitial) override;
    QString demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                          bool* ok) override;
    void ouvrirDocument(const QString& chemin) override;

    int nombreMessages() const { return messages_; }

  private:
    // Counts informer calls, questions included; opened documents are not counted.
    int messages_ = 0;
};

}  // namespace bolidor
