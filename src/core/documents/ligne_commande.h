#pragma once

#include <QStringList>

#include "core/platform/invites.h"

namespace bolidor {

// Runs "--fusion B D [--maquettes DIR] [--documents DIR]" (arguments: what follows --fusion). The
// folders default to the current one. Errors go to the standard error; returns the exit code: 0 done,
// 1 the merge failed, 2 the command is wrong.
int ExecuterFusionLigneCommande(const QStringList& arguments, Invites& invites);

// Prompts for a run without windows: messages go to the standard error, questions are answered No
// and nothing is opened.
class InvitesConsole : public Invites {
  public:
    void informer(const QString& titre, const QString& texte, Icone icone) override;
    bool demanderOuiNon(const QString& titre, const QString& texte, Icone icone) override;
    QString choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                           const QString& nomInitial) override;
    QString demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                          bool* ok) override;
    void ouvrirDocument(const QString& chemin) override;
};

}  // namespace bolidor
